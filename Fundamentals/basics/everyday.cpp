// SPDX-License-Identifier: MIT
// The operations at a given node, the last node, search by position and by
// predicate, comparison, and lists to and from arrays.
#include "links.h"
#include "lists.h"

#include <cstdint>

struct list *list_insert_after(struct list *node, int e)
{
    if (node == nullptr || links::insert_at(&node->next, e) != 0)
        return nullptr;
    return node->next;
}

struct list *list_delete_after(struct list *node)
{
    if (node == nullptr || node->next == nullptr)
        return nullptr;
    return links::unlink_node(&node->next);
}

struct list *list_last(struct list *l)
{
    if (l == nullptr)
        return nullptr;
    struct list *tmp = l;
    while (tmp->next != nullptr)
        tmp = tmp->next;
    return tmp;
}

size_t list_index_of(const struct list *l, int e)
{
    size_t ind = 0;
    for (const struct list *tmp = l; tmp != nullptr; tmp = tmp->next, ind++)
        if (tmp->data == e)
            return ind;
    return SIZE_MAX;
}

/*
 * pred does not change the list, so each next node is read before pred's
 * call on the node before it: the walk's loads need not wait for pred to
 * return. Four nodes a turn: the jump back, on top of each call and return,
 * made the walk half as slow again as one that inlines its test, and a
 * quarter of them costs nearly nothing.
 */
struct list *list_find_if(struct list *l, int (*pred)(int e, void *ctx), void *ctx)
{
    if (pred == nullptr)
        return nullptr;
    struct list *tmp = l;
    while (tmp != nullptr) {
        struct list *second = tmp->next;
        if (pred(tmp->data, ctx) != 0)
            return tmp;
        if (second == nullptr)
            break;
        struct list *third = second->next;
        if (pred(second->data, ctx) != 0)
            return second;
        if (third == nullptr)
            break;
        struct list *fourth = third->next;
        if (pred(third->data, ctx) != 0)
            return third;
        if (fourth == nullptr)
            break;
        tmp = fourth->next;
        if (pred(fourth->data, ctx) != 0)
            return fourth;
    }
    return nullptr;
}

int list_compare(const struct list *a, const struct list *b)
{
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next)
        if (a->data != b->data)
            return a->data < b->data ? -1 : 1;
    if (a == b)
        return 0;
    return a == nullptr ? -1 : 1;
}

int list_from_array(const int *values, size_t n, struct list **l)
{
    if (l == nullptr || (values == nullptr && n > 0))
        return 1;
    struct list *first = nullptr;
    struct list **link = &first;
    for (size_t ind = 0; ind < n; ind++) {
        if (links::insert_at(link, values[ind]) != 0) {
            list_destroy(first);
            return 1;
        }
        link = &(*link)->next;
    }
    *l = first;
    return 0;
}

/* The values that fit, then a count of the rest. */
size_t list_to_array(const struct list *l, int *values, size_t capacity)
{
    size_t ind = 0;
    const struct list *tmp = l;
    for (; tmp != nullptr && ind < capacity; tmp = tmp->next)
        values[ind++] = tmp->data;
    return ind + list_count(tmp);
}
