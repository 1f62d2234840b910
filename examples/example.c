// SPDX-License-Identifier: MIT
/*
 * Builds 10, 20, 30, takes the middle node out and prints what is left, puts
 * the node back in front, then prints the list sorted and reversed.
 */
#include <lists.h>

#include <stdio.h>

int main(void)
{
    struct list *l = NULL;
    for (int e = 30; e >= 10; e -= 10) {
        struct list *new_node = list_append(l, e);
        if (new_node == NULL) {
            list_destroy(l);
            fputs("example_c: out of memory\n", stderr);
            return 1;
        }
        l = new_node;
    }

    struct list *old = list_delete_at(&l, 1);
    printf("took %i out of %zu nodes\n", old->data, list_count(l) + 1);
    list_print(l);

    old->next = l;
    l = old;
    list_sort(&l);
    list_print(l);
    list_reverse(&l);
    list_print(l);
    list_destroy(l);
    return 0;
}
