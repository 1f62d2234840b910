// SPDX-License-Identifier: MIT
// A handle lent by inout converts only as a temporary, and out only to
// list_copy: with one of the macros below defined this unit must not compile;
// without, the same calls made as documented do.
#include "lists.hpp"

int main()
{
    lists::owned_list a = lists::make_list({1, 2, 3});
#if defined(NAMED_INOUT)
    auto h = lists::inout(a); // the owner would take the handle only when h goes
    list_remove(h, 1);
#elif defined(SORT_THROUGH_OUT)
    list_sort(lists::out(a)); // out lends the empty handle
#elif defined(REMOVE_THROUGH_OUT)
    list_remove(lists::out(a), 1);
#else
    list_remove(lists::inout(a), 1);
    list_sort(lists::inout(a));
#endif
    return a.front() == 2 ? 0 : 1;
}
