// SPDX-License-Identifier: MIT
/*
 * A shared object of the consumer's own with the library linked into it. Its
 * one function is exported even where the object is built with hidden
 * visibility.
 */
#include <lists.h>

#if defined(__GNUC__)
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define PLUGIN_EXPORT
#endif

PLUGIN_EXPORT int plugin_count(int n);

int plugin_count(int n)
{
    struct list *l = NULL;
    for (int e = 0; e < n; e++) {
        struct list *new_node = list_append(l, e);
        if (new_node == NULL)
            break;
        l = new_node;
    }
    int count = (int)list_count(l);
    list_destroy(l);
    return count;
}
