// SPDX-License-Identifier: MIT
// A view of a temporary owner, whose list goes at the end of the expression,
// must not build: with one of the macros below defined this unit must not
// compile; without, it does, as do views from any node, which keep only the
// pointer, as views of a named handle do.
#include "lists.hpp"

#include <utility>

int main()
{
#if defined(TEMPORARY_OWNER)
    auto values = lists::values(lists::make_list({1, 2, 3}));
#elif defined(TEMPORARY_CONST_OWNER)
    const lists::owned_list l = lists::make_list({1, 2, 3});
    auto values = lists::values(std::move(l));
#else
    lists::owned_list l = lists::make_list({1, 2, 3});
    const lists::owned_list &read_only = l;
    list *handle = l.get();
    const list *read_only_handle = handle;
    auto values = lists::values(l);
    if (lists::values(read_only).empty() || lists::values(handle).empty() ||
        lists::values(read_only_handle).empty() || lists::values(l.get()).empty() ||
        lists::values(list_find(l.get(), 3)).front() != 3 ||
        lists::values(static_cast<const list *>(l->next)).front() != 2)
        return 1;
#endif
    return values.front() == 1 ? 0 : 1;
}
