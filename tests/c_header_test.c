// SPDX-License-Identifier: MIT
/* The header as C11: a C unit builds, edits and releases a list. */
#include "lists.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int is_odd(int e, void *ctx)
{
    (void)ctx;
    // The remainder of a negative odd value is -1, so the test is against 0 and not for 1.
    return e % 2 != 0;
}

/* From an array, appended at the last node, compared, back to an array, printed. */
static int everyday(void)
{
    const int values[] = {2, 4, 5};
    struct list *l = NULL;
    // The list is now 2, 4, 5, 6.
    if (list_from_array(values, 3, &l) != 0 || list_insert_after(list_last(l), 6) == NULL)
        return 1;
    // A value that is not found gives SIZE_MAX, since 0 is a valid position.
    if (list_index_of(l, 5) != 2 || list_index_of(l, 9) != SIZE_MAX ||
        list_find_if(l, is_odd, NULL) != list_get(l, 2))
        return 1;
    struct list *old = list_delete_after(l);
    if (old == NULL || old->data != 4 || old->next != NULL)
        return 1;
    // The removed node comes back unlinked and belongs to the caller.
    free(old);
    int array[4] = {0};
    struct list *shorter = NULL;
    // The array has room for four but gets 2, 5, 6. The shorter list 2, 5 is a prefix of the other
    // and so compares as less.
    if (list_to_array(l, array, 4) != 3 || array[2] != 6 ||
        list_from_array(array, 2, &shorter) != 0 || list_compare(shorter, l) >= 0)
        return 1;
    char line[32] = "";
    FILE *file = tmpfile();
    // The order matters: the stream must be repositioned between writing and reading.
    int written = file != NULL && list_fprint(file, l) == 0 && fseek(file, 0, SEEK_SET) == 0 &&
                  fgets(line, sizeof line, file) != NULL;
    if (file != NULL)
        fclose(file);
    list_destroy(shorter);
    list_destroy(l);
    return written && strcmp(line, "2 -> 5 -> 6\n") == 0 ? 0 : 1;
}

/* Descending order, and likeness of values that differ by at most ctx. */
static int descending(int a, int b, void *ctx)
{
    (void)ctx;
    return (a < b) - (a > b);
}

// Likeness here is not transitive: at distance 1, 5 is like 4 and 4 like 3, but 5 is not like 3.
static int close_to(int a, int b, void *ctx)
{
    int distance = *(const int *)ctx;
    return a - b <= distance && b - a <= distance;
}

// The checks run on one list, so each relies on the state that the earlier ones left.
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
    // 99, 2, 3 becomes 99, 3.
    if (list_remove(&l, 2) != 1)
        return 5;
    if (list_remove(&l, 2) != 0 || list_count(l) != 2) /* no 2 left */
        return 5;
    /* 99 -> 3, then the copy 99 -> 3 after it, sorted and reversed. */
    struct list *copy = NULL;
    if (list_copy(l, &copy) != 0 || list_copy(l, NULL) != 1)
        return 6;
    // The copy's nodes now belong to l and are released with it.
    list_get(l, 1)->next = copy;
    list_sort(&l);
    if (list_get(l, 0)->data != 3 || list_get(l, 1)->data != 3 || list_get(l, 3)->data != 99)
        return 7;
    list_reverse(&l);
    // Reversed, the list is 99, 99, 3, 3, so the removal also has to move the handle.
    if (list_remove_all(&l, 99) != 2 || list_count(l) != 2 || l->data != 3)
        return 8;
    /* 3 -> 3, then 5 -> 4 -> 1 in descending order among them: 5 4 3 3 2 1. */
    struct list *other = NULL;
    for (int e = 1; e <= 5; e += 3)
        if (list_insert_sorted_by(&other, e, descending, NULL) != 0)
            return 9;
    if (list_insert_sorted_by(&other, 5, descending, NULL) != 0)
        return 9;
    // The merge moves the nodes of other into l, so other is not released separately.
    list_merge_by(&l, other, descending, NULL);
    if (list_insert_sorted_by(&l, 2, descending, NULL) != 0 || list_count(l) != 6)
        return 10;
    list_sort_by(&l, descending, NULL);
    int distance = 1;
    // Each value is compared with the last one kept: 5 drops 4, 3 drops 3 and 2, and 1 stays.
    // Comparing neighbours would leave only 5.
    if (list_unique_by(&l, close_to, &distance) != 3 || l->data != 5 || l->next->data != 3)
        return 11;
    list_destroy(l);
    return everyday() == 0 ? 0 : 9;
}
