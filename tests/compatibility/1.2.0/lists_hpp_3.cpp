// SPDX-License-Identifier: MIT
// The EXAMPLES program of lists.hpp(3) 1.2.0, as the page gave it.
#include <lists.hpp>

#include <cstdio>
#include <iterator>
#include <new>

int main()
try {
    lists::owned_list l = lists::make_list({3, 1, 4, 1, 5});
    // The view is made from the owner and used again after the sort and the removal have changed
    // the first node.
    auto values = lists::values(l);
    list_sort(lists::inout(l));
    std::printf("smallest %i of %td\n", values.front(), std::ranges::distance(values));

    lists::owned_list copy = lists::make_list({9});
    if (list_copy(l.get(), lists::out(copy)) != 0)
        throw std::bad_alloc();
    list_remove_all(lists::inout(l), 1);
    // Writes through the view into l, now 3, 4, 5; the copy keeps 1, 1, 3, 4, 5.
    for (int &e : values)
        e *= 10;
    list_print(l.get());
    list_print(copy.get());
    return 0;
} catch (const std::bad_alloc &) {
    std::fputs("out of memory\n", stderr);
    return 1;
}
