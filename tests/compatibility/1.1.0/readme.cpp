// SPDX-License-Identifier: MIT
// The C++ block of the README's "From C++", 1.1.0, as it gave it (its comments
// aligned as clang-format aligns them), in the function that it needs to run.
#include <lists.hpp>

#include <algorithm>

int main()
{
    lists::owned_list l = lists::make_list({3, 1, 4});
    list_insert(lists::inout(l), 0, 2); // l owns the new first node
    list_remove(lists::inout(l), 3);
    auto values = lists::values(l.get());
    std::ranges::transform(values, values.begin(), [](int e) { return e * 10; });
    list_sort(lists::inout(l));
    list_print(l.get()); // 10 -> 20 -> 40
}
