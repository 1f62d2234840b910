// SPDX-License-Identifier: MIT
// A C++17 unit that uses the C header: it stays C++17.
#include <lists.h>

#include <cstdio>

static_assert(__cplusplus == 201703L, "linking lists::lists changed the C++ standard");

int main()
{
    list *l = list_append(nullptr, 17);
    if (l == nullptr)
        return 1;
    list_print(l);
    list_destroy(l);
}
