#!/usr/bin/env bash
# Measures the library against std::forward_list on the release build, pinned
# to one core, with the repetitions of all benchmarks randomly interleaved so
# that drift in the machine's speed falls on both sides alike; prints the
# ratio table of the fastest repetitions and writes the plot to benchmarks/ratios.png.
# Installs gnuplot when it is missing.
#   bash benchmarks/run.sh [REPETITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions="${1:-10}"

if ! command -v gnuplot >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q --no-install-recommends gnuplot-nox
fi
cmake --preset release >/dev/null
cmake --build --preset release --target lists_benchmark >/dev/null

results=build/release/benchmark-results
mkdir -p "$results"
taskset -c "$(( $(nproc) - 1 ))" build/release/benchmarks/lists_benchmark \
  --benchmark_enable_random_interleaving=true --benchmark_repetitions="$repetitions" \
  --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/lists_benchmark.json" --benchmark_out_format=json >/dev/null 2>&1

python3 benchmarks/ratios.py "$results/ratios.dat" "$results/lists_benchmark.json"
gnuplot -e "data='$results/ratios.dat'; out='benchmarks/ratios.png'" benchmarks/ratios.gnuplot
