"""Prints, as a Markdown table, the fastest repetition of each whole-list
benchmark per list (a run of a short size times a batch of lists, which the
counter "lists" gives) and its ratio to std::forward_list.

usage: whole_lists_table.py RESULT.json
"""
import json
import re
import sys

ORDER = ("sort random", "sort random scattered", "sort sorted", "sort reversed", "sort few",
         "reverse", "copy", "remove_all")

fastest = {}
with open(sys.argv[1]) as file:
    for run in json.load(file)["benchmarks"]:
        if run.get("aggregate_name") != "min":
            continue
        operation, subject, size = re.match(r"(.*)/(lists|forward_list)/n:(\d+)",
                                            run["run_name"]).groups()
        fastest[(operation, int(size), subject)] = run["real_time"] / run.get("lists", 1)

print("| operation | n | lists (ns) | forward_list (ns) | lists / forward_list |")
print("|---|---:|---:|---:|---:|")
for operation in ORDER:
    for size in sorted({n for (o, n, _) in fastest if o == operation}):
        ours, theirs = fastest[(operation, size, "lists")], fastest[(operation, size, "forward_list")]
        print(f"| {operation} | {size:,} | {ours:,.1f} | {theirs:,.1f} | {ours / theirs:.2f} |")
