// SPDX-License-Identifier: MIT
// The EXAMPLES program of lists(3) 1.1.0, as the page gave it.
#include <lists.h>

#include <stdio.h>
#include <stdlib.h>

// Appending puts values in front, so the list starts as 3, 2, 1, and inserting at the count adds 4
// at the end. Removing 2 and taking 3 leaves 1, 4.
int main(void)
{
    struct list *l = NULL, *old;
    for (int e = 1; e <= 3; e++) {
        struct list *new_node = list_append(l, e);
        if (new_node == NULL)
            goto out_of_memory;
        l = new_node;
    }
    if (list_insert(&l, list_count(l), 4) != 0)
        goto out_of_memory;
    list_print(l);

    if (list_remove(&l, 2))
        printf("removed 2, %zu nodes left\n", list_count(l));

    old = list_delete_at(&l, 0);
    printf("took %i; position 1 holds %i\n", old->data, list_get(l, 1)->data);
    free(old);

    list_find(l, 4)->data = 40;
    list_print(l);
    list_destroy(l);
    return 0;

// Reached from either failed addition; l still holds the earlier nodes.
out_of_memory:
    list_destroy(l);
    fputs("out of memory\n", stderr);
    return 1;
}
