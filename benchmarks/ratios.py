# SPDX-License-Identifier: MIT
"""Reads the Google Benchmark JSON files of several runs (min and cv
aggregates; a run is a directory of the JSON files of its processes) and
writes, to OUT_DIR, for the sequential and the scattered lists and the
whole-list operations: a Markdown table (NAME.md) of the ratios of the
library to std::forward_list and to a floor, each as its range over the runs,
and the ratios to forward_list as gnuplot bars (NAME.dat); the sort's ratios
against the size (sort.dat); the nanoseconds per node of the walks for the
cost curve (walks.dat); the runs' context (context.md, caches.txt) and the
list sizes that fill each cache (caches.gnuplot).
With --readme, also replaces the text between <!-- benchmark:NAME --> and
<!-- /benchmark:NAME --> in that file with OUT_DIR/NAME.md.

Any OPERATION/lists beside OPERATION/forward_list or OPERATION/floor makes a
row, at every size that both have (the sizes of forward_list where it has any); the walks (count, find, get) are also
compared with walk/floor. An operation whose name has the word "scattered"
goes in the scattered table, one of the whole-list operations in the whole
table, one of PEERS (what peer lists offer) in the peers table, one of EVERYDAY in the everyday
table, one of PRINTING in the printing table and one of ORDERING (by a comparator, with the
template's ratio beside the library's) in the ordering table. A benchmark with the counter "lists" timed that many lists per run: its
times are divided by it, to be per list. OPERATION/together timed its subjects
in turn (register_together in benchmark_support.cpp): its counter "ns:SUBJECT"
stands for OPERATION/SUBJECT.

usage: ratios.py [--readme FILE] OUT_DIR RUN_DIR...
"""
import argparse
import json
import re
import statistics
from pathlib import Path

WALKS = {"count", "find", "get"}
WHOLE = ("sort", "reverse", "copy", "remove_all")
POSITIONS = ("0", "middle", "end")
ORDER = ("append", "count", "find", "get", "insert+delete_at at 0", "insert+delete_at at middle",
         "insert+delete_at at end", "remove+insert", "destroy", "print",
         "sort random", "sort random scattered", "sort sorted", "sort reversed", "sort few",
         "sort outliers", "sort outliers scattered", "sort clusters", "sort clusters scattered",
         "sort exponential", "sort exponential scattered", "sort mostly equal",
         "sort mostly equal scattered", "sort top bits", "sort top bits scattered", "sort low bits",
         "sort low bits scattered",
         "reverse", "copy", "remove_all")
PEERS = ("merge", "concat", "split", "unique", "remove_if", "erase_if", "insert_sorted")
EVERYDAY = ("from_array", "insert_after", "last", "index_of", "compare", "to_array", "find_if")
PRINTING = ("fprint null", "fprint file", "print null", "print file")
# The operations by a comparator, OPERATION/lists and OPERATION/template
# (lists_ordering.hpp) each against OPERATION/forward_list.
ORDERING = ("sort_by", "merge_by", "unique_by", "merge_sweep")
BLOCK = 32  # bytes of heap that malloc takes for one 16-byte node
UNITS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def aggregates(directory):
    """The context, the repetitions and {(operation, subject, n): {"min": ns, "cv": fraction}}
    of the JSON files of one run."""
    paths = sorted(Path(directory).glob("*.json"))
    if not paths:
        raise SystemExit(f"{directory}: no JSON files")
    results = []
    for path in paths:
        with open(path) as file:
            run = json.load(file)
        results += run["benchmarks"]
    found = {}
    for result in results:
        kind = result.get("aggregate_name")
        if result["run_type"] == "iteration" and result["repetitions"] == 1:
            kind = "min"  # one repetition has no aggregates
        if kind not in ("min", "cv"):
            continue
        operation, subject, *arguments = result["run_name"].split("/")
        n = int(arguments[0].removeprefix("n:"))
        for argument in arguments[1:]:
            if argument.startswith("at:"):
                operation += " at " + POSITIONS[int(argument.removeprefix("at:"))]
        if subject == "together":  # each subject's fastest run per list, in ns
            for name, value in result.items():
                if name.startswith("ns:"):
                    found.setdefault((operation, name.removeprefix("ns:"), n), {})[kind] = value
            continue
        scale = UNITS[result["time_unit"]] / result.get("lists", 1) if kind == "min" else 1
        found.setdefault((operation, subject, n), {})[kind] = result["real_time"] * scale
    return run["context"], {r["repetitions"] for r in results}, found


def order(operation):
    """The operations of this file first, in this order, then any other by name."""
    name = shown(operation)
    return (ORDER.index(name), "") if name in ORDER else (len(ORDER), name)


def table_of(operation):
    words = operation.split()
    if words[0] in WHOLE:
        return "whole"
    if words[0] in ORDERING:
        return "ordering"
    if words[0] in PEERS:
        return "peers"
    if words[0] in EVERYDAY:
        return "everyday"
    if " ".join(words[:2]) in PRINTING:
        return "printing"
    return "scattered" if "scattered" in words else "sequential"


def shown(operation):
    """The operation's name in its table: the scattered table does not repeat "scattered"."""
    if table_of(operation) == "whole":
        return operation
    return " ".join(word for word in operation.split() if word != "scattered")


def floor_of(operation):
    """The floor that an operation is compared with, when it has one."""
    words = operation.split()
    if [word for word in words if word != "scattered"] in ([w] for w in WALKS):
        return " ".join("walk" if word in WALKS else word for word in words), "floor"
    return None


def span(values):
    low, high = min(values), max(values)
    return f"{low:.2f}" if f"{low:.2f}" == f"{high:.2f}" else f"{low:.2f}–{high:.2f}"


def rows(runs):
    """{table: [(operation, n, fastest ns, ratios to forward_list, ratios to the floor,
    ratios to an earlier version's sort, "before", where the runs have it)]}"""
    first = runs[0]
    operations = sorted({op for op, subject, _ in first if subject == "lists"}, key=order)
    tables = {}
    for op in operations:
        sizes = sorted(n for o, subject, n in first if o == op and subject == "lists")
        compared = [n for n in sizes if (op, "forward_list", n) in first]
        for n in compared or sizes:
            def ratios(reference):
                if reference is None or any((*reference, n) not in run for run in runs):
                    return []
                return [run[op, "lists", n]["min"] / run[(*reference, n)]["min"] for run in runs]
            to_forward_list = ratios((op, "forward_list"))
            to_floor = ratios((op, "floor")) or ratios(floor_of(op))
            if to_forward_list or to_floor:
                fastest = min(run[op, "lists", n]["min"] for run in runs)
                tables.setdefault(table_of(op), []).append(
                    (op, n, fastest, to_forward_list, to_floor, ratios((op, "before"))))
    return tables


def markdown(table, runs):
    before = any(r[5] for r in table)
    lines = ["| operation | n | lists, fastest (ns) | lists / forward_list | lists / floor |"
             + (" lists / before |" if before else ""),
             "|---|---:|---:|---:|---:|" + ("---:|" if before else "")]
    for op, n, fastest, to_forward_list, to_floor, to_before in table:
        name = shown(op)
        lines.append(f"| {name} | {n:,} | {fastest:,.1f} | {span(to_forward_list) if to_forward_list else ''}"
                     f" | {span(to_floor) if to_floor else ''} |"
                     + (f" {span(to_before) if to_before else ''} |" if before else ""))
    lines.append("")
    if table_of(table[0][0]) == "whole":
        return "\n".join(lines + whole_summary(table, runs)) + "\n"
    worst = [(max(r[3]), r[0], r[1]) for r in table if r[3]]
    if worst:
        ratio, op, n = max(worst)
        lines.append(f"Largest lists / forward_list over {len(runs)} runs: {ratio:.2f} ({op}, n = {n:,}).")
    worst = [(max(r[4]), r[0], r[1]) for r in table if r[4] and not r[0].startswith("print")]
    if worst:
        ratio, op, n = max(worst)
        lines.append(f"Largest walk / floor over {len(runs)} runs: {ratio:.2f} ({op}, n = {n:,}).")
    front = [(r.get(("insert+delete_at at 0", "lists", 1)), r.get(("insert+delete_at at 0", "lists", 1_000_000)))
             for r in runs]
    if table_of(table[0][0]) == "sequential" and all(a and b for a, b in front):
        lines.append("lists, insert+delete_at at 0, 1,000,000 nodes / 1 node: "
                     + span([b["min"] / a["min"] for a, b in front]) + ".")
    return "\n".join(lines) + "\n"


def whole_summary(table, runs):
    """The largest ratio over the runs, to forward_list and to the floor, in each group of the
    whole-list operations."""
    def largest(rows, column):
        worst = [(max(r[column]), r[0], r[1]) for r in rows if r[column]]
        if not worst:
            return None
        ratio, op, n = max(worst)
        return f"{ratio:.2f} ({op}, n = {n:,})"
    sort = [r for r in table if r[0].startswith("sort")]
    large = (1_000_000, 10_000_000)

    def skewed(r):
        return r[1] == 10_000_000 and r[0].split()[1] not in ("random", "sorted", "reversed", "few")
    parts = [("sort random, fresh, n = 1,000,000 and 10,000,000",
              [r for r in sort if r[0] == "sort random" and r[1] in large]),
             ("sort random, scattered, n = 1,000,000 and 10,000,000",
              [r for r in sort if r[0] == "sort random scattered" and r[1] in large]),
             ("sort of skewed values, fresh, n = 10,000,000",
              [r for r in sort if skewed(r) and "scattered" not in r[0]]),
             ("sort of skewed values, scattered, n = 10,000,000",
              [r for r in sort if skewed(r) and "scattered" in r[0]]),
             ("sort, every input, n = 2 to 10,000,000", [r for r in sort if r[1] >= 2]),
             ("reverse, copy, remove_all", [r for r in table if r not in sort])]
    lines = []
    for what, rows in parts:
        found = largest(rows, 3)
        if found:
            floor = largest(rows, 4)
            before = largest(rows, 5)
            lines.append(f"Largest lists / forward_list over {len(runs)} runs, {what}: {found}"
                         + (f"; largest lists / floor: {floor}" if floor else "")
                         + (f"; largest lists / before: {before}" if before else "") + ".")
    return lines


def peers_markdown(runs):
    """The operations that peer lists offer, fresh and scattered: the library's fastest time and its
    ratio to forward_list, as ranges over the runs; for remove_if, also list_remove_if's ratio to
    lists::erase_if (erase_if/lists) in the same run."""
    lines = ["| operation | layout | n | lists, fastest (ns) | lists / forward_list"
             " | list_remove_if / lists::erase_if |", "|---|---|---:|---:|---:|---:|"]
    worst = []
    for name in PEERS:
        for where in ("fresh", "scattered"):
            op = name if where == "fresh" else f"{name} scattered"
            for n in sorted(n for o, subject, n in runs[0] if o == op and subject == "lists"):
                if any((op, side, n) not in run for run in runs for side in ("lists", "forward_list")):
                    continue
                ratios = [run[op, "lists", n]["min"] / run[op, "forward_list", n]["min"] for run in runs]
                beside = ""
                inline = op.replace("remove_if", "erase_if")
                if name == "remove_if" and all((inline, "lists", n) in run for run in runs):
                    beside = span([run[op, "lists", n]["min"] / run[inline, "lists", n]["min"] for run in runs])
                elif name != "remove_if":
                    worst.append((max(ratios), op, n))
                fastest = min(run[op, "lists", n]["min"] for run in runs)
                lines.append(f"| {name} | {where} | {n:,} | {fastest:,.1f} | {span(ratios)} | {beside} |")
    lines.append("")
    if worst:
        ratio, op, n = max(worst)
        lines.append(f"Largest lists / forward_list over {len(runs)} runs, every operation but "
                     f"remove_if: {ratio:.2f} ({op}, n = {n:,}).")
    return "\n".join(lines) + "\n"


def everyday_markdown(runs):
    """The operations at a node, to and from arrays, comparing and searching, fresh and
    scattered: the library's fastest time and its ratios to forward_list and to the floor, as
    ranges over the runs."""
    lines = ["| operation | layout | n | lists, fastest (ns) | lists / forward_list | lists / floor |",
             "|---|---|---:|---:|---:|---:|"]
    worst = {}
    for name in EVERYDAY:
        for where in ("fresh", "scattered"):
            op = name if where == "fresh" else f"{name} scattered"
            for n in sorted(n for o, subject, n in runs[0] if o == op and subject == "lists"):
                cells = []
                for side in ("forward_list", "floor"):
                    if all((op, side, n) in run and (op, "lists", n) in run for run in runs):
                        ratios = [run[op, "lists", n]["min"] / run[op, side, n]["min"] for run in runs]
                        cells.append(span(ratios))
                        worst.setdefault(side, []).append((max(ratios), op, n))
                    else:
                        cells.append("")
                fastest = min(run[op, "lists", n]["min"] for run in runs)
                lines.append(f"| {name} | {where} | {n:,} | {fastest:,.1f} | {cells[0]} | {cells[1]} |")
    lines.append("")
    for side in ("forward_list", "floor"):
        for calls, label in ((False, "every operation but find_if"), (True, "find_if")):
            found = [w for w in worst.get(side, []) if w[1].startswith("find_if") == calls]
            if found:
                ratio, op, n = max(found)
                lines.append(f"Largest lists / {side} over {len(runs)} runs, {label}: {ratio:.2f} ({op}, n = {n:,}).")
    return "\n".join(lines) + "\n"


def printing_markdown(runs):
    """list_fprint and list_print against the floor that formats the same bytes with to_chars and
    writes them with one fwrite to the same stream."""
    lines = ["| operation | stream | n | lists, fastest (ns) | lists / floor |", "|---|---|---:|---:|---:|"]
    worst = []
    for name in PRINTING:
        function, stream = name.split()
        for n in sorted(n for o, subject, n in runs[0] if o == name and subject == "lists"):
            if any((name, side, n) not in run for run in runs for side in ("lists", "floor")):
                continue
            ratios = [run[name, "lists", n]["min"] / run[name, "floor", n]["min"] for run in runs]
            worst.append((max(ratios), name, n))
            fastest = min(run[name, "lists", n]["min"] for run in runs)
            shown_stream = "/dev/null" if stream == "null" else "a file"
            lines.append(f"| list_{function} | {shown_stream} | {n:,} | {fastest:,.1f} | {span(ratios)} |")
    lines.append("")
    if worst:
        ratio, op, n = max(worst)
        lines.append(f"Largest lists / floor over {len(runs)} runs: {ratio:.2f} ({op}, n = {n:,}).")
    return "\n".join(lines) + "\n"


def ordering_markdown(runs):
    """The operations by a comparator, fresh and scattered: the library's fastest time, and its
    ratio and its template's to forward_list, as ranges over the runs."""
    lines = ["| operation | layout | n | lists, fastest (ns) | lists / forward_list"
             " | template / forward_list |", "|---|---|---:|---:|---:|---:|"]
    for name in ORDERING:
        for where in ("fresh", "scattered"):
            op = name if where == "fresh" else f"{name} scattered"
            for n in sorted(n for o, subject, n in runs[0] if o == op and subject == "lists"):
                if any((op, side, n) not in run for run in runs for side in ("lists", "forward_list")):
                    continue
                def ratios(subject):
                    if any((op, subject, n) not in run for run in runs):
                        return ""
                    return span([run[op, subject, n]["min"] / run[op, "forward_list", n]["min"]
                                 for run in runs])
                fastest = min(run[op, "lists", n]["min"] for run in runs)
                lines.append(f"| {name} | {where} | {n:,} | {fastest:,.1f} | {ratios('lists')}"
                             f" | {ratios('template')} |")
    return "\n".join(lines) + "\n"


def sort_curve(table):
    """The sort's ratios to forward_list against the size: median, lowest, highest, fresh and scattered."""
    series = ("sort random", "sort random scattered")
    by_size = {}
    for op, n, _, ratios, *_ in table:
        if op in series and ratios:
            by_size.setdefault(n, {})[op] = ratios
    lines = ["n " + " ".join(f'"{op}" low high' for op in series)]
    for n in sorted(by_size):
        cells = []
        for op in series:
            ratios = by_size[n].get(op)
            cells += ([statistics.median(ratios), min(ratios), max(ratios)] if ratios else ["NaN"] * 3)
        lines.append(f"{n} " + " ".join(str(c) for c in cells))
    return "\n".join(lines) + "\n"


def bars(table):
    """Rows of operations, columns of sizes: median, lowest, highest ratio to forward_list."""
    table = [r for r in table if r[3]]
    sizes = sorted({r[1] for r in table if sum(s[1] == r[1] for s in table) > 1}) \
        or sorted({r[1] for r in table})
    by_operation = {}
    for op, n, _, ratios, *_ in table:
        name = shown(op)
        by_operation.setdefault(name, {})[n] = ratios
    lines = ["operation " + " ".join(f'"n={n:,}" low high' for n in sizes)]
    for name, by_size in by_operation.items():
        cells = []
        for n in sizes:
            ratios = by_size.get(n)
            cells += ([statistics.median(ratios), min(ratios), max(ratios)] if ratios else ["NaN"] * 3)
        lines.append(f'"{name}" ' + " ".join(str(c) for c in cells))
    return "\n".join(lines) + "\n"


def walks(runs):
    """Nanoseconds per node, the fastest over the runs, of the floor, count and find."""
    series = [(f"{layout}{op}", subject) for layout in ("", "scattered ")
              for op, subject in (("walk", "floor"), ("count", "lists"), ("find", "lists"))]
    sizes = sorted({n for op, subject, n in runs[0] if (op, subject) in series})
    lines = ["n " + " ".join(f'"{op}/{subject}"' for op, subject in series)]
    for n in sizes:
        cells = []
        for op, subject in series:
            times = [run[op, subject, n]["min"] for run in runs if (op, subject, n) in run]
            cells.append(str(min(times) / n) if len(times) == len(runs) else "NaN")
        lines.append(f"{n} " + " ".join(cells))
    return "\n".join(lines) + "\n"


def caches(context):
    described = []
    for cache in context.get("caches", []):
        if cache["type"] == "Instruction":
            continue
        size = cache["size"]
        text = f"{size // 2**20} MiB" if size >= 2**20 else f"{size // 2**10} KiB"
        shared = "per core" if cache["num_sharing"] <= 1 else f"shared by {cache['num_sharing']} cores"
        described.append(f"L{cache['level']} {text} ({shared})")
    return ", ".join(described)


def cache_marks(context):
    """gnuplot lines marking the size of list that fills each data cache."""
    marks = []
    for cache in context.get("caches", []):
        if cache["type"] != "Instruction":
            nodes = cache["size"] // BLOCK
            marks.append(f"set arrow from {nodes}, graph 0 to {nodes}, graph 1 nohead dashtype 3 lc rgb 'gray40'\n"
                         f"set label 'L{cache['level']} full' at {nodes}, graph 0.04 right offset -0.5, 0 tc rgb 'gray40'\n")
    return "".join(marks)


def replace_blocks(path, blocks):
    text = Path(path).read_text()
    for name, body in blocks.items():
        pattern = re.compile(rf"(<!-- benchmark:{name} -->\n).*?(<!-- /benchmark:{name} -->)", re.S)
        if not pattern.search(text):
            raise SystemExit(f"{path}: no <!-- benchmark:{name} --> block")
        text = pattern.sub(lambda m: m.group(1) + body + m.group(2), text)
    Path(path).write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--readme")
    parser.add_argument("out_dir", type=Path)
    parser.add_argument("runs", nargs="+")
    arguments = parser.parse_args()
    loaded = [aggregates(directory) for directory in arguments.runs]
    context, repetitions, runs = loaded[0][0], loaded[0][1], [found for _, _, found in loaded]
    blocks = {"context": f"{len(runs)} runs of fresh processes, {'/'.join(map(str, sorted(repetitions)))}"
                         f" repetitions of every benchmark in each; caches: {caches(context)}.\n"}
    for name, table in rows(runs).items():
        special = {"peers": peers_markdown, "everyday": everyday_markdown,
                   "printing": printing_markdown, "ordering": ordering_markdown}
        blocks[name] = special[name](runs) if name in special else markdown(table, runs)
        if any(r[3] for r in table):
            (arguments.out_dir / f"{name}.dat").write_text(bars(table))
        if name == "whole":
            (arguments.out_dir / "sort.dat").write_text(sort_curve(table))
    if any(op.endswith("walk") for op, _, _ in runs[0]):
        (arguments.out_dir / "walks.dat").write_text(walks(runs))
    (arguments.out_dir / "caches.txt").write_text(caches(context))
    (arguments.out_dir / "caches.gnuplot").write_text(cache_marks(context))
    for name, body in blocks.items():
        (arguments.out_dir / f"{name}.md").write_text(body)
        print(body)
    if arguments.readme:
        replace_blocks(arguments.readme, blocks)


if __name__ == "__main__":
    main()
