#!/usr/bin/env bash
# Builds and runs every test, each configuration in build/<preset>:
#   default   g++ with the address and undefined-behaviour sanitizers
#   clang     the same with clang, and the fuzzer for a bounded time
#   memcheck  g++ without sanitizers, every test under valgrind
#   release   the optimised build: the installed package used by consumers,
#             and a smoke run of the benchmark
# Warnings are errors in all of them. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

cmake --workflow --preset default
cmake --workflow --preset clang
cmake --workflow --preset release
cmake --preset memcheck
cmake --build --preset memcheck
ctest --test-dir build/memcheck -T memcheck --label-exclude install --output-on-failure
