// SPDX-License-Identifier: MIT
// The program of the README's "A first program", 1.2.0, as it gave it.
#include <lists.h>
#include <stdio.h>

int main(void)
{
    int values[] = {4, 1, 3, 1, 2};
    struct list *l = NULL, *rest;
    for (size_t ind = 0; ind < sizeof values / sizeof values[0]; ind++) {
        struct list *new_node = list_append(l, values[ind]); /* in front */
        if (new_node == NULL)
            goto out_of_memory;
        l = new_node;
    }
    list_print(l);
    list_sort(&l);
    printf("repeats dropped: %zu\n", list_unique(&l));
    if (list_insert_sorted(&l, 3) != 0)
        goto out_of_memory;
    list_print(l);
    rest = list_split(&l, 2);
    list_print(l);
    list_print(rest);
    list_destroy(rest);
    list_destroy(l);
    return 0;
out_of_memory:
    list_destroy(l);
    return 1;
}
