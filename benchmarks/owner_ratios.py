# SPDX-License-Identifier: MIT
"""The table of owned_list_benchmark.cpp: for each operation, layout and size,
the fastest run of lists::owned_list per list, and its ratios to the C calls
and to std::forward_list<int> timed in turn with it, as ranges over the runs
(one JSON file of google benchmark's, or a directory of them, per run): the
ratio of the fastest runs (the counters "ns:SUBJECT" of "owner
OPERATION/together") and the paired ratio (the median over the repetitions of
the counter "paired:SUBJECT", itself a median over the iterations of the
ratio of runs timed in the same iteration).

    python3 benchmarks/owner_ratios.py RUN...
"""
import json
import sys
from pathlib import Path

ORDER = ["push_front", "insert_after", "iterate", "size", "sort", "merge", "copy", "equal"]


def fastest(run):
    """{(operation, layout, subject, n): fastest ns per list} and {(operation, layout,
    subject, n): paired ratio} of one run: a JSON file, or a directory of them, whose later
    files (by name) replace the earlier ones' rows."""
    paths = sorted(Path(run).glob("*.json")) if Path(run).is_dir() else [Path(run)]
    found, paired = {}, {}
    for path in paths:
        with open(path) as file:
            results = json.load(file)["benchmarks"]
        file_found, file_paired = {}, {}
        for result in results:
            aggregate = result.get("aggregate_name")
            name, _, n, *_ = result["run_name"].split("/")
            words = name.split()[1:]  # "owner OPERATION [scattered]"
            layout = "scattered" if "scattered" in words else "fresh"
            for counter, value in result.items():
                subject = counter.partition(":")[2]
                key = words[0], layout, subject, int(n.removeprefix("n:"))
                if aggregate == "min" and counter.startswith("ns:"):
                    file_found[key] = value
                elif aggregate == "median" and counter.startswith("paired:"):
                    file_paired[key] = value
        for key in file_found:
            paired.pop(key, None)
        found.update(file_found)
        paired.update(file_paired)
    return found, paired


def span(values):
    low, high = f"{min(values):.2f}", f"{max(values):.2f}"
    return low if low == high else f"{low}–{high}"


def main(paths):
    runs = [fastest(path) for path in paths]
    keys = sorted({(op, layout, n) for op, layout, _, n in runs[0][0]},
                  key=lambda k: (ORDER.index(k[0]), k[1], k[2]))
    print("| operation | nodes | n | owned_list, fastest (ns) | owned_list / C, fastest | paired "
          "| owned_list / forward_list, fastest | paired |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    worst = {}
    for op, layout, n in keys:
        cells = []
        for reference in ("c", "forward_list"):
            ratios = [found[op, layout, "owned_list", n] / found[op, layout, reference, n]
                      for found, _ in runs]
            pairs = [paired.get((op, layout, reference, n)) for _, paired in runs]
            cells += [span(ratios), span(pairs) if None not in pairs else "–"]
            for statistic, values in (("fastest", ratios), ("paired", pairs)):
                if None not in values:
                    worst[reference, statistic] = max(worst.get((reference, statistic), 0), *values)
        best = min(found[op, layout, "owned_list", n] for found, _ in runs)
        print(f"| {op} | {layout} | {n:,} | {best:,.1f} | " + " | ".join(cells) + " |")
    print(f"\nLargest over {len(runs)} runs: " + "; ".join(
        f"owned_list / {'C' if reference == 'c' else reference}, {statistic}: {value:.2f}"
        for (reference, statistic), value in sorted(worst.items())) + ".")


if __name__ == "__main__":
    main(sys.argv[1:])
