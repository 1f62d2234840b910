// SPDX-License-Identifier: MIT
/* The header as C11: a C unit builds, edits and releases a list. */
#include "lists.h"

#include <stdlib.h>

int main(void)
{
    struct list *l = NULL;
    for (int e = 3; e >= 1; e--) {
        struct list *new_node = list_append(l, e);
        if (new_node == NULL)
            return 1;
        l = new_node;
    }
    if (list_insert(&l, 1, 99) != 0 || list_insert(&l, 9, 99) != 1 || list_count(l) != 4)
        return 2;
    if (list_get(l, 1)->data != 99 || list_find(l, 3) != list_get(l, 3))
        return 3;
    struct list *old = list_delete_at(&l, 0);
    if (old == NULL || old->data != 1 || old->next != NULL)
        return 4;
    free(old);
    if (list_remove(&l, 2) != 1)
        return 5;
    if (list_remove(&l, 2) != 0 || list_count(l) != 2) /* no 2 left */
        return 5;
    /* 99 -> 3, then the copy 99 -> 3 after it, sorted and reversed. */
    struct list *copy = NULL;
    if (list_copy(l, &copy) != 0 || list_copy(l, NULL) != 1)
        return 6;
    list_get(l, 1)->next = copy;
    list_sort(&l);
    if (list_get(l, 0)->data != 3 || list_get(l, 1)->data != 3 || list_get(l, 3)->data != 99)
        return 7;
    list_reverse(&l);
    if (list_remove_all(&l, 99) != 2 || list_count(l) != 2 || l->data != 3)
        return 8;
    list_destroy(l);
    return 0;
}
