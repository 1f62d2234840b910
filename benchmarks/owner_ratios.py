# SPDX-License-Identifier: MIT
"""The table of owned_list_benchmark.cpp: for each operation, layout and size,
the fastest run of lists::owned_list per list, and its ratios to the C calls
and to std::forward_list<int> timed in turn with it (the counters "ns:SUBJECT"
of "owner OPERATION/together"), as ranges over the runs (one JSON file of
google benchmark's, or a directory of them, per run).

    python3 benchmarks/owner_ratios.py RUN...
"""
import json
import sys
from pathlib import Path

ORDER = ["push_front", "insert_after", "iterate", "size", "sort", "merge", "copy", "equal"]


def fastest(run):
    """{(operation, layout, subject, n): fastest ns per list} of one run: a JSON file, or a
    directory of them, whose later files (by name) replace the earlier ones' rows."""
    paths = sorted(Path(run).glob("*.json")) if Path(run).is_dir() else [Path(run)]
    results = []
    for path in paths:
        with open(path) as file:
            results += json.load(file)["benchmarks"]
    found = {}
    for result in results:
        if result.get("aggregate_name") != "min":
            continue
        name, _, n, *_ = result["run_name"].split("/")
        words = name.split()[1:]  # "owner OPERATION [scattered]"
        layout = "scattered" if "scattered" in words else "fresh"
        for counter, value in result.items():
            if counter.startswith("ns:"):
                found[words[0], layout, counter.removeprefix("ns:"), int(n.removeprefix("n:"))] = value
    return found


def span(values):
    low, high = f"{min(values):.2f}", f"{max(values):.2f}"
    return low if low == high else f"{low}–{high}"


def main(paths):
    runs = [fastest(path) for path in paths]
    keys = sorted({(op, layout, n) for op, layout, _, n in runs[0]},
                  key=lambda k: (ORDER.index(k[0]), k[1], k[2]))
    print("| operation | nodes | n | owned_list, fastest (ns) | owned_list / C | owned_list / forward_list |")
    print("|---|---|---:|---:|---:|---:|")
    worst = {"c": 0, "forward_list": 0}
    for op, layout, n in keys:
        ratios = {}
        for reference in ("c", "forward_list"):
            ratios[reference] = [run[op, layout, "owned_list", n] / run[op, layout, reference, n]
                                 for run in runs]
            worst[reference] = max(worst[reference], *ratios[reference])
        best = min(run[op, layout, "owned_list", n] for run in runs)
        print(f"| {op} | {layout} | {n:,} | {best:,.1f} | {span(ratios['c'])} | "
              f"{span(ratios['forward_list'])} |")
    print(f"\nLargest owned_list / C over {len(runs)} runs: {worst['c']:.2f}; "
          f"largest owned_list / forward_list: {worst['forward_list']:.2f}.")


if __name__ == "__main__":
    main(sys.argv[1:])
