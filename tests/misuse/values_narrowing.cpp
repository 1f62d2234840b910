// SPDX-License-Identifier: MIT
// The members of owned_list that take a value refuse one that narrows, as
// make_list does: with one of the macros below defined, this unit builds with
// VALUE short, char or int, and must not build with long long, unsigned or
// double. erase, which took an int up to 1.2.0, builds with all six.
#include "lists.hpp"

int main()
{
    lists::owned_list l = lists::make_list({1, 2});
    VALUE e = 2;
#if defined(ERASE)
    lists::erase(l, e);
#elif defined(REMOVE)
    l.remove(e);
#elif defined(INSERT)
    static_cast<void>(l.insert(0, e, std::nothrow));
#elif defined(PUSH_FRONT)
    l.push_front(e);
#endif
    return l.front() == 1 ? 0 : 1;
}
