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


def cells_of(run):
    """{(operation, layout, n): ({subject: fastest ns per list}, {subject: paired ratio})}
    of one run: a JSON file, or a directory of them, whose later files (by name) replace
    the earlier ones' cells."""
    paths = sorted(Path(run).glob("*.json")) if Path(run).is_dir() else [Path(run)]
    cells = {}
    for path in paths:
        with open(path) as file:
            results = json.load(file)["benchmarks"]
        file_cells = {}
        for result in results:
            aggregate = result.get("aggregate_name")
            if aggregate not in ("min", "median"):
                continue
            name, _, n, *_ = result["run_name"].split("/")
            words = name.split()[1:]  # "owner OPERATION [scattered]"
            layout = "scattered" if "scattered" in words else "fresh"
            fastest, paired = file_cells.setdefault(
                (words[0], layout, int(n.removeprefix("n:"))), ({}, {}))
            for counter, value in result.items():
                kind, _, subject = counter.partition(":")
                if aggregate == "min" and kind == "ns":
                    fastest[subject] = value
                elif aggregate == "median" and kind == "paired":
                    paired[subject] = value
        cells.update(file_cells)
    return cells


def span(values):
    low, high = f"{min(values):.2f}", f"{max(values):.2f}"
    return low if low == high else f"{low}–{high}"


def main(paths):
    runs = [cells_of(path) for path in paths]
    keys = sorted(runs[0], key=lambda k: (ORDER.index(k[0]), k[1], k[2]))
    print("| operation | nodes | n | owned_list, fastest (ns) | owned_list / C, fastest | paired "
          "| owned_list / forward_list, fastest | paired |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    worst = {}
    for key in keys:
        op, layout, n = key
        cells = []
        for reference in ("c", "forward_list"):
            ratios = [run[key][0]["owned_list"] / run[key][0][reference] for run in runs]
            pairs = [run[key][1].get(reference) for run in runs]
            cells += [span(ratios), span(pairs) if None not in pairs else "–"]
            for statistic, values in (("fastest", ratios), ("paired", pairs)):
                if None not in values:
                    worst[reference, statistic] = max(worst.get((reference, statistic), 0), *values)
        best = min(run[key][0]["owned_list"] for run in runs)
        print(f"| {op} | {layout} | {n:,} | {best:,.1f} | " + " | ".join(cells) + " |")
    print(f"\nLargest over {len(runs)} runs: " + "; ".join(
        f"owned_list / {'C' if reference == 'c' else reference}, {statistic}: {value:.2f}"
        for (reference, statistic), value in sorted(worst.items())) + ".")


if __name__ == "__main__":
    main(sys.argv[1:])
