// SPDX-License-Identifier: MIT
// With <list> and using namespace std, `list` is ambiguous in C++ code, also
// as `struct list`; lists::node names the node record. This unit must compile.
#include "lists.hpp"

#include <list>

using namespace std; // NOLINT(google-build-using-namespace): the case under test

int main()
{
    lists::owned_list l = lists::make_list({1, 2});
    const lists::node *first = l.get();
    const lists::node *second = list_get(l.get(), 1);
    std::list<int> standard{1, 2};
    return first->data == standard.front() && second->data == standard.back() ? 0 : 1;
}
