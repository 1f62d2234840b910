"""Reads a Google Benchmark JSON file of min and cv aggregates and prints,
as a Markdown table, the ratios of the library to std::forward_list and, for
the walks, to the bare p = p->next floor; writes the ratios to forward_list
as a gnuplot data file.

usage: ratios.py DATA_FILE RESULT.json
"""
import json
import sys

WALKS = {"count", "find", "get"}
POSITIONS = ("0", "middle", "end")
SIZES = ("1000", "100000", "1000000")
ORDER = ("append", "count", "find", "get", "insert+delete_at at 0", "insert+delete_at at middle",
         "insert+delete_at at end", "remove+insert", "destroy")


def aggregates(path):
    """{(operation, subject, size): {"min": ns, "cv": fraction}}"""
    found = {}
    with open(path) as file:
        for run in json.load(file)["benchmarks"]:
            kind = run.get("aggregate_name")
            if kind not in ("min", "cv"):
                continue
            operation, subject, *arguments = run["run_name"].split("/")
            size = arguments[0].removeprefix("n:")
            if len(arguments) > 1:  # at:0, at:1 or at:2
                operation += " at " + POSITIONS[int(arguments[1].removeprefix("at:"))]
            found.setdefault((operation, subject, size), {})[kind] = run["real_time"]
    return found


def main():
    data_path, path = sys.argv[1:]
    runs = aggregates(path)
    operations = sorted({op for op, subject, _ in runs if subject == "lists"}, key=ORDER.index)
    print("| operation | n | lists, fastest (ns) | cv | forward_list, fastest (ns) | cv"
          " | lists / forward_list"
          " | lists / floor |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    plot = {}
    for op in operations:
        for size in sorted({s for o, subject, s in runs if o == op}, key=int):
            ours = runs[op, "lists", size]
            theirs = runs.get((op, "forward_list", size))
            floor = runs.get(("walk", "floor", size)) if op in WALKS else None
            ratio = ours["min"] / theirs["min"]
            plot.setdefault(op, {})[size] = ratio
            to_floor = f"{ours['min'] / floor['min']:.2f}" if floor else ""
            print(f"| {op} | {int(size):,} | {ours['min']:,.1f} | {ours['cv']:.0%}"
                  f" | {theirs['min']:,.1f} | {theirs['cv']:.0%} | {ratio:.2f} | {to_floor} |")
    front = runs.get(("insert+delete_at at 0", "lists", "1")), \
        runs.get(("insert+delete_at at 0", "lists", "1000000"))
    if all(front):
        print(f"\nlists, insert+delete_at at 0, 1,000,000 nodes / 1 node: "
              f"{front[1]['min'] / front[0]['min']:.2f}")

    with open(data_path, "w") as file:
        file.write("operation " + " ".join(f"n={int(s):,}" for s in SIZES) + "\n")
        for op, by_size in plot.items():
            file.write(f'"{op}" ' + " ".join(str(by_size.get(s, "NaN")) for s in SIZES) + "\n")


if __name__ == "__main__":
    main()
