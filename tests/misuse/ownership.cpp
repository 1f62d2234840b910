// SPDX-License-Identifier: MIT
// Ownership moves only by std::move of an owner, and only the constructor
// and reset adopt a raw list: with one of the macros below defined this unit
// must not compile; without, the same moves made as documented do.
#include "lists.hpp"

#include <utility>

int main()
{
    lists::owned_list a = lists::make_list({1, 3});
    lists::owned_list b = lists::make_list({2});
#if defined(CONCAT_NAMED)
    a.concat(b); // both would release b's nodes
#elif defined(CONCAT_RAW)
    a.concat(b.get());
#elif defined(ADOPT_IMPLICITLY)
    lists::owned_list c = b.get();
#elif defined(COPY_OWNER)
    lists::owned_list c = a;
#else
    a.merge(std::move(b));
    lists::owned_list c(list_append(nullptr, 4));
    a.concat(std::move(c));
#endif
    return a.size() == 4 ? 0 : 1;
}
