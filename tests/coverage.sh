#!/usr/bin/env bash
# Source-based coverage of every source under Fundamentals/ (the library and
# the demonstration) and of the C++ headers utils/lists.hpp and
# utils/lists_ordering.hpp: builds the coverage preset, runs
# its tests with each instrumented program writing a profile, prints the
# per-file report and fails unless every line and every branch of each of
# those files ran.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s globstar nullglob

build=build/coverage
rm -rf "$build/profiles"
cmake --workflow --preset coverage
llvm-profdata-14 merge -sparse -o "$build/lists.profdata" "$build"/profiles/*.profraw

sources=(Fundamentals/**/*.c Fundamentals/**/*.cpp utils/lists.hpp utils/lists_ordering.hpp)
# The test executable, and the demonstration's two builds that it runs as processes.
objects=("$build/tests/lists_tests" -object="$build/basics" -object="$build/tests/basics_failing_malloc")
report() {
    llvm-cov-14 report -show-branch-summary -instr-profile="$build/lists.profdata" "${objects[@]}" "$@"
}

report "${sources[@]}"
# Per file, the TOTAL row: lines, missed lines, branches, missed branches.
failed=0
for source in "${sources[@]}"; do
    read -r lines missed_lines branches missed_branches < <(report "$source" |
        awk '$1 == "TOTAL" { print $8, $9, $11, $12 }')
    if ((lines == 0 || missed_lines != 0 || missed_branches != 0)); then
        echo "coverage: $source: $missed_lines of $lines lines and $missed_branches of $branches branches not run" >&2
        failed=1
    fi
done
exit "$failed"
