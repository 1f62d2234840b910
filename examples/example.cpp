// SPDX-License-Identifier: MIT
// Builds a list from values, changes it through its members and a standard
// algorithm, reads it back and prints it sorted.
#include <lists.hpp>

#include <algorithm>
#include <cstdio>
#include <new>
#include <numeric>

int main()
try {
    lists::owned_list l = lists::make_list({3, 1, 4});
    l.push_front(2); // throws std::bad_alloc without memory, l unchanged
    l.remove(3);

    std::ranges::transform(l, l.begin(), [](int e) { return e * 10; });
    std::printf("%zu values, sum %i, largest %i\n", l.size(),
                std::accumulate(l.begin(), l.end(), 0), std::ranges::max(l));
    l.sort();
    list_print(l.get());
    return 0;
} catch (const std::bad_alloc &) {
    std::fputs("example_cpp: out of memory\n", stderr);
    return 1;
}
