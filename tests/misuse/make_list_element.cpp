// SPDX-License-Identifier: MIT
// make_list takes a range only if its values convert to int without
// narrowing: this unit builds with ELEMENT short, char or int, and must not
// build with long long, unsigned or double.
#include "lists.hpp"

#include <vector>

int main()
{
    std::vector<ELEMENT> values{1, 2};
    return lists::make_list(values) == nullptr ? 1 : 0;
}
