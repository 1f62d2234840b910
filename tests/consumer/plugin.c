/* A shared object of the consumer's own with the library linked into it. */
#include <lists.h>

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
