#!/usr/bin/env bash
# Fails on any source that clang-format would change (.clang-format) and on
# any clang-tidy finding (.clang-tidy) in the library, the demonstration, the
# headers and the examples. New files are found by the globs below.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s globstar nullglob

# Every C and C++ source that git knows of or would add, ignored files aside.
mapfile -t formatted < <(git ls-files --cached --others --exclude-standard \
    '*.c' '*.cpp' '*.h' '*.hpp')
clang-format --dry-run --Werror "${formatted[@]}"

# The headers are checked through the units that include them; the flags are
# those of the coverage build, which only needs configuring.
cmake --preset coverage >/dev/null
tidied=(Fundamentals/**/*.c Fundamentals/**/*.cpp examples/*.c examples/*.cpp)
# (clang-tidy counts the warnings it suppressed in system headers: not shown.)
printf '%s\n' "${tidied[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy --quiet -p build/coverage \
  2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)

# The README's install line names the packages that .ci/run installs.
readme_packages="$(grep -m1 '^apt-get install -y ' README.md | cut -d' ' -f4- | tr ' ' '\n' | sort)"
ci_packages="$(sed -n '/^packages=(/,/)/p' .ci/run | tr -d '()' | sed 's/packages=//' | tr -s ' \n' '\n' |
    grep -v '^$' | sort)"
if [[ "$readme_packages" != "$ci_packages" ]]; then
    echo "static_checks: the README's apt-get line and .ci/run name different packages:" >&2
    diff <(echo "$readme_packages") <(echo "$ci_packages") >&2
    exit 1
fi
