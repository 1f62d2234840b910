#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails on any source that clang-format would change (.clang-format) and on
# any clang-tidy finding: with every check of .clang-tidy in the library, the
# demonstration, its headers (links.h among them), the public headers and the
# examples; with the reduced set below in the tests, the fuzzer and the
# benchmarks. New files are found by the globs below. JOBS clang-tidy
# processes run at once (the number of processors if unset).
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s globstar nullglob
jobs="${JOBS:-$(nproc)}"

# Every C and C++ source that git knows of or would add, ignored files aside.
mapfile -t formatted < <(git ls-files --cached --others --exclude-standard \
    '*.c' '*.cpp' '*.h' '*.hpp')
clang-format --dry-run --Werror "${formatted[@]}"

# The headers are checked through the units that include them (HeaderFilterRegex).
# The compile commands are those of a configure of the clang preset with the
# benchmarks, in build/tidy, which is only configured.
cmake --preset clang -B build/tidy -DLISTS_BENCHMARKS=ON >/dev/null
tidy() {
    # (clang-tidy counts the warnings it suppressed in system headers: not shown.)
    xargs -P "$jobs" -n 1 clang-tidy --quiet -p build/tidy "$@" \
        2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
}
printf '%s\n' Fundamentals/**/*.c Fundamentals/**/*.cpp examples/*.c examples/*.cpp | tidy

# The tests, the fuzzer and the benchmarks: the checks that find faults in
# code of any kind. Disabled, and why:
#  easily-swappable-parameters, narrowing-conversions, implicit-widening-*
#                     test code indexes, sizes and counts freely
#  reserved-identifier   the allocation wrappers must be __wrap_malloc and the like
#  exception-escape   a test or benchmark that throws should stop
#  sizeof-expression  the layout checks compare sizeof with sizeof(list *)
#  no-int-to-ptr      the stack tests paint and read raw addresses
#  inefficient-string-concatenation  reports, not hot paths
#  non-private-member-variables-in-classes  test fixtures and cases are open records
#  no-recursion       the stack tests recurse on purpose
#  deadcode.DeadStores, cplusplus.NewDeleteLeaks
#                     Google Benchmark's loop variable and registration macros
#  cplusplus.Move     the tests read moved-from owners on purpose, to check that
#                     they are empty (bugprone-use-after-move still runs: those
#                     lines say NOLINT)
checks='-*,
    clang-analyzer-*,-clang-analyzer-deadcode.DeadStores,-clang-analyzer-cplusplus.NewDeleteLeaks,
    -clang-analyzer-cplusplus.Move,
    bugprone-*,-bugprone-easily-swappable-parameters,-bugprone-narrowing-conversions,
    -bugprone-implicit-widening-of-multiplication-result,-bugprone-reserved-identifier,
    -bugprone-exception-escape,-bugprone-sizeof-expression,
    performance-*,-performance-no-int-to-ptr,-performance-inefficient-string-concatenation,
    misc-*,-misc-non-private-member-variables-in-classes,-misc-no-recursion'
checks="$(tr -d ' \n' <<<"$checks")"
git ls-files --cached --others --exclude-standard 'tests/*.c' 'tests/*.cpp' 'fuzzing/*.cpp' \
    'benchmarks/*.cpp' | grep -v '^tests/\(misuse\|consumer\)/' | tidy "--checks=$checks"

# The README's install line names the packages that .ci/run installs.
readme_packages="$(grep -m1 '^apt-get install -y ' README.md | cut -d' ' -f4- | tr ' ' '\n' | sort)"
ci_packages="$(sed -n '/^packages=(/,/)/p' .ci/run | tr -d '()' | sed 's/packages=//' | tr -s ' \n' '\n' |
    grep -v '^$' | sort)"
if [[ "$readme_packages" != "$ci_packages" ]]; then
    echo "static_checks: the README's apt-get line and .ci/run name different packages:" >&2
    diff <(echo "$readme_packages") <(echo "$ci_packages") >&2
    exit 1
fi

# Every source, header, script and manual page carries its licence as an SPDX
# identifier in its first two lines (after a #! line).
mapfile -t licensed < <(git ls-files --cached --others --exclude-standard '*.c' '*.cpp' '*.h' \
    '*.hpp' '*.cmake' '*.in' '*CMakeLists.txt' '*.sh' '*.py' '*.gnuplot' '*.3' .ci/run)
unlicensed=()
for file in "${licensed[@]}"; do
    head -n 2 "$file" | grep -q 'SPDX-License-Identifier: MIT' || unlicensed+=("$file")
done
if ((${#unlicensed[@]})); then
    echo "static_checks: no SPDX-License-Identifier in the first lines of:" >&2
    printf '  %s\n' "${unlicensed[@]}" >&2
    exit 1
fi
