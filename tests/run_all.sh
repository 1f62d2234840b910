#!/usr/bin/env bash
# Checks the sources' format and clang-tidy findings (tests/static_checks.sh),
# then builds and runs every test, each configuration in build/<preset>:
#   default   g++ with the address and undefined-behaviour sanitizers
#   clang     the same with clang, and the fuzzer for a bounded time
#   coverage  clang with source-based coverage; fails below 100% of lines and
#             branches (tests/coverage.sh)
#   release   the optimised build: the installed package used by consumers,
#             and a smoke run of the benchmark
#   memcheck  g++ without sanitizers, every test under valgrind (ctest -T
#             memcheck: the memcheck test preset alone runs them without it)
# Warnings are errors in all of them. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

bash tests/static_checks.sh
cmake --workflow --preset default
cmake --workflow --preset clang
bash tests/coverage.sh
cmake --workflow --preset release
cmake --preset memcheck
cmake --build --preset memcheck
ctest --test-dir build/memcheck -T memcheck --label-exclude 'install|compile' --output-on-failure
