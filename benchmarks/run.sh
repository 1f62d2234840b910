#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the library against std::forward_list and the floor on the release
# build: RUNS runs pinned to one core, each of REPETITIONS of every benchmark
# randomly interleaved, so that drift in the machine's speed falls on both
# sides alike. A run is two fresh processes: the whole-list operations and the
# others that build and free lists for each timed run (their sides timed in
# turn in every iteration, register_together in benchmark_support.cpp), apart
# from the walks, whose lists are built once while the heap is fresh. Writes the JSON of each run, the ratio tables
# (the fastest repetition of each run, as ranges over the runs) and the plots
# to OUT (default build/release/benchmark-results); with --update, also
# replaces benchmarks/*.png and the figures between the <!-- benchmark:NAME -->
# markers of benchmarks/README.md. Arguments after -- go to the benchmark executable;
# a --benchmark_filter among them runs one process of what it selects instead
# of the two (give one that selects from one of them, e.g. '^sort').
# Installs nothing: a missing tool is named with its Debian package.
#   bash benchmarks/run.sh [--update] [--runs N] [--repetitions N] [--out DIR] [-- ARGS]
# The core is LISTS_BENCH_CPU, by default the last one.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,/^set/{/^#/s/^# \{0,1\}//p}' "$0"; }

update=false runs=3 repetitions=5 out=build/release/benchmark-results
while (($#)); do
  case "$1" in
    --update) update=true ;;
    --runs) runs="$2"; shift ;;
    --repetitions) repetitions="$2"; shift ;;
    --out) out="$2"; shift ;;
    --) shift; break ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done

missing=false
for tool in cmake:cmake ninja:ninja-build python3:python3 gnuplot:gnuplot-nox taskset:util-linux; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "run.sh: ${tool%%:*} is missing; install the Debian package ${tool#*:}" >&2
    missing=true
  fi
done
"$missing" && exit 1
cpu="${LISTS_BENCH_CPU:-$(( $(getconf _NPROCESSORS_ONLN) - 1 ))}"

cmake --preset release >/dev/null
cmake --build --preset release --target lists_benchmark >/dev/null

mkdir -p "$out"
rm -rf "$out"/run-* "$out"/*.dat "$out"/*.md "$out"/*.png
whole='^(sort|reverse|copy|remove_all|merge|concat|split|unique|remove_if|erase_if|insert_sorted|from_array|insert_after|last|index_of|compare|to_array|find_if|fprint|print (null|file)|sort_by|merge_by|unique_by|merge_sweep)[ /]'
for ((run = 1; run <= runs; run++)); do
  echo "run.sh: run $run of $runs, core $cpu" >&2
  mkdir -p "$out/run-$run"
  parts=(walks whole)
  for argument in "$@"; do
    [[ "$argument" == --benchmark_filter=* ]] && parts=(selected)
  done
  for part in "${parts[@]}"; do
    filter="$whole"
    # (owned_list_benchmark.cpp's rows, "owner ...", have a command of their own.)
    # (A benchmark timed together takes its minimum time over all its sides,
    # building and all.)
    min_time=0.5
    [[ "$part" == walks ]] && filter="-$whole|^owner " min_time=0.1
    taskset -c "$cpu" build/release/benchmarks/lists_benchmark --benchmark_filter="$filter" \
      --benchmark_enable_random_interleaving=true --benchmark_repetitions="$repetitions" \
      --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true \
      --benchmark_out="$out/run-$run/$part.json" --benchmark_out_format=json "$@" >/dev/null
  done
done

readme=()
"$update" && readme=(--readme benchmarks/README.md)
python3 benchmarks/ratios.py "${readme[@]}" "$out" "$out"/run-*/
caches="$(cat "$out/caches.txt")"
plot() {
  [[ -e "$out/$1.dat" ]] || return 0
  gnuplot -e "data='$out/$1.dat'; marks='$out/caches.gnuplot'; heading='$2'; out='$out/$3.png'; ${5:-}" \
    "benchmarks/$4.gnuplot"
}
plot sequential "lists / std::forward_list, sequential nodes (lower is faster; bars: median, whiskers: range over $runs runs)" ratios ratios
plot scattered "lists / std::forward_list, scattered nodes (lower is faster; bars: median, whiskers: range over $runs runs)" scattered ratios
plot whole "lists / std::forward_list, whole-list operations (lower is faster; bars: median, whiskers: range over $runs runs)" whole ratios limit=1.05
plot sort "list_sort / std::forward_list::sort on random values (lower is faster; median and range over $runs runs)" sort sort
plot walks "ns per node of the walks, fastest of $runs runs; caches: $caches" walks walks
if "$update"; then
  cp "$out"/ratios.png "$out"/scattered.png "$out"/whole.png "$out"/sort.png "$out"/walks.png benchmarks/
fi
