// SPDX-License-Identifier: MIT
// The installed lists_ordering.hpp in a unit built without exceptions: sorts
// descending and drops the repeats.
#include <lists_ordering.hpp>

#include <cstdio>

int main()
{
    list *l = nullptr;
    for (int e : {3, 1, 2, 1}) {
        list *new_node = list_append(l, e);
        if (new_node == nullptr) {
            list_destroy(l);
            return 1;
        }
        l = new_node;
    }
    lists::ordering::sort(&l, [](int a, int b) { return a > b; });
    std::size_t removed = lists::ordering::unique(&l, [](int a, int b) { return a == b; });
    list_print(l);
    std::printf("%zu removed\n", removed);
    list_destroy(l);
    return 0;
}
