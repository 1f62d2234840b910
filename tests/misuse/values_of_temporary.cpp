// SPDX-License-Identifier: MIT
// A view of a list that nothing keeps alive must not build: with one of the
// macros below defined this unit must not compile; without, it does.
#include "lists.hpp"

#include <utility>

int main()
{
#if defined(TEMPORARY_OWNER)
    auto values = lists::values(lists::make_list({1, 2, 3}));
#elif defined(TEMPORARY_CONST_OWNER)
    const lists::owned_list l = lists::make_list({1, 2, 3});
    auto values = lists::values(std::move(l));
#elif defined(HANDLE_OF_TEMPORARY)
    auto values = lists::values(lists::make_list({1, 2, 3}).get());
#elif defined(READ_ONLY_HANDLE_OF_TEMPORARY)
    auto values = lists::values(static_cast<const list *>(lists::make_list({1, 2, 3}).get()));
#else
    lists::owned_list l = lists::make_list({1, 2, 3});
    const lists::owned_list &read_only = l;
    list *handle = l.get();
    const list *read_only_handle = handle;
    auto values = lists::values(l);
    if (lists::values(read_only).empty() || lists::values(handle).empty() ||
        lists::values(read_only_handle).empty())
        return 1;
#endif
    return values.front() == 1 ? 0 : 1;
}
