// SPDX-License-Identifier: MIT
/*
 * lists.h on Windows, as clang's MSVC-compatible mode sees it, in C and in
 * C++ (this unit is both): the side of the library's DLL defines a function
 * (LISTS_BUILDING_SHARED), the side of a program calls one; DROP_RESULT drops
 * a result that must be kept. It includes nothing else, for there are no
 * Windows headers here.
 */
#include <lists.h>

#ifdef LISTS_BUILDING_SHARED
unsigned list_get_version(void) { return LISTS_VERSION_NUMBER; }
#else
int count_node(struct list *node)
{
#ifdef DROP_RESULT
    list_append(node, 1);
#endif
    return (int)list_count(node);
}
#endif
