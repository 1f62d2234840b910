#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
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
# The test executable, and the object of the demonstration's main.cpp, whose
# two builds (basics and basics_failing_malloc) the tests run as processes;
# their runs' counts of the library's functions count through lists_tests.
# (Not the demonstration's executables: they hold only part of the library,
# and an inline function of links.h that their part leaves unused is
# recorded there with an empty hash, which then mismatches its data.)
objects=("$build/tests/lists_tests" -object="$build/CMakeFiles/basics.dir/Fundamentals/basics/main.cpp.o")
# Fails on any warning of llvm-cov (such as "functions have mismatched data").
report() {
    local warnings
    warnings="$(mktemp)"
    llvm-cov-14 report -show-branch-summary -instr-profile="$build/lists.profdata" "${objects[@]}" "$@" \
        2>"$warnings"
    if [[ -s "$warnings" ]]; then
        echo "coverage: llvm-cov-14 warns:" >&2
        cat "$warnings" >&2
        rm -f "$warnings"
        return 1
    fi
    rm -f "$warnings"
}

report "${sources[@]}"
# Per file, the TOTAL row: lines, missed lines, branches, missed branches.
failed=0
for source in "${sources[@]}"; do
    totals="$(report "$source" | awk '$1 == "TOTAL" { print $8, $9, $11, $12 }')"
    read -r lines missed_lines branches missed_branches <<<"$totals"
    if ((lines == 0 || missed_lines != 0 || missed_branches != 0)); then
        echo "coverage: $source: $missed_lines of $lines lines and $missed_branches of $branches branches not run" >&2
        failed=1
    fi
done
exit "$failed"
