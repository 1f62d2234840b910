// SPDX-License-Identifier: MIT
// list_copy stores through its argument without reading it: lent by inout, an
// owner would lose its list. With INOUT defined this unit must not compile;
// without, lent by out, it does.
#include "lists.hpp"

int main()
{
    lists::owned_list source = lists::make_list({1, 2, 3});
    lists::owned_list copy = lists::make_list({9});
#if defined(INOUT)
    int status = list_copy(source.get(), lists::inout(copy));
#else
    int status = list_copy(source.get(), lists::out(copy));
#endif
    return status == 0 && copy->data == 1 ? 0 : 1;
}
