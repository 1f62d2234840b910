// SPDX-License-Identifier: MIT
// Builds a list from values, changes it through the operations and a
// standard algorithm, reads it back and prints it sorted.
#include <lists.hpp>

#include <algorithm>
#include <cstdio>
#include <new>
#include <numeric>

int main()
try {
    lists::owned_list l = lists::make_list({3, 1, 4});
    auto values = lists::values(l); // follows l through the changes below

    if (list_insert(lists::inout(l), 0, 2) != 0) // at 0, only for lack of memory
        throw std::bad_alloc();
    list_remove(lists::inout(l), 3);

    std::ranges::transform(values, values.begin(), [](int e) { return e * 10; });
    std::printf("%td values, sum %i, largest %i\n", std::ranges::distance(values),
                std::accumulate(values.begin(), values.end(), 0), std::ranges::max(values));
    list_sort(lists::inout(l));
    list_print(l.get());
    return 0;
} catch (const std::bad_alloc &) {
    std::fputs("example_cpp: out of memory\n", stderr);
    return 1;
}
