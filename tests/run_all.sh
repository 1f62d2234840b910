#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the sources' format and clang-tidy findings (tests/static_checks.sh),
# then builds and runs every test, each configuration in build/<preset>:
#   default   g++ with the address and undefined-behaviour sanitizers
#   clang     the same with clang, and the fuzzer for a bounded time
#   coverage  clang with source-based coverage; fails below 100% of lines and
#             branches (tests/coverage.sh)
#   release   the optimised build: the installed package used by consumers,
#             and a smoke run of the benchmark
#   memcheck  g++ without sanitizers, every test of our programs under
#             valgrind (ctest -T memcheck: the memcheck test preset alone runs
#             them without it)
# Warnings are errors in all of them. Stops at the first failure, and ends
# with one line: "run_all: passed" or "run_all: FAILED in <configuration>".
#
# JOBS sets how many compilers, tests and clang-tidy processes run at once
# (the number of processors if unset); CMAKE_BUILD_PARALLEL_LEVEL and
# CTEST_PARALLEL_LEVEL, where set, take precedence for the builds and the
# tests.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$jobs}"

stage=none
finish() {
    local status=$?
    if ((status == 0)); then
        echo "run_all: passed (static checks, default, clang, coverage, release, memcheck)"
    else
        echo "run_all: FAILED in $stage (exit status $status)"
    fi
    echo "run_all: the builds are in build/ (about 200 MB); rm -rf build removes them"
}
trap finish EXIT

stage="static checks (tests/static_checks.sh)"
bash tests/static_checks.sh
for preset in default clang; do
    stage="$preset (cmake --workflow --preset $preset)"
    cmake --workflow --preset "$preset"
done
stage="coverage (tests/coverage.sh)"
bash tests/coverage.sh
stage="release (cmake --workflow --preset release)"
cmake --workflow --preset release
stage="memcheck (ctest --test-dir build/memcheck -T memcheck)"
cmake --preset memcheck
cmake --build --preset memcheck
# (The manual's lint, synopsis and install checks are CMake scripts, not the
# library's code: valgrind has nothing of ours to check in them.)
ctest --test-dir build/memcheck -T memcheck --label-exclude 'install|compile' \
    --exclude-regex '^manual_(lint|synopsis|installed)' --output-on-failure
