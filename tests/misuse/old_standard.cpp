// SPDX-License-Identifier: MIT
// lists.hpp under a standard older than C++20 gives one error that says so,
// and nothing else: the C interface that it includes is still declared.
#include "lists.hpp"

int main()
{
    list *l = list_append(nullptr, 1);
    list_destroy(l);
}
