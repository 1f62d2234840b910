// SPDX-License-Identifier: MIT
// The operations on whole lists: reverse, copy, remove all, concat, split,
// merge, unique, remove if and insert in order (the sort has its own source).
#include "links.h"
#include "lists.h"
#include "lists_ordering.hpp"

#include <cstdlib>

void list_reverse(struct list **l)
{
    if (l == nullptr)
        return;
    struct list *reversed = nullptr;
    struct list *next = *l;
    while (next != nullptr) {
        struct list *tmp = next;
        next = next->next;
        tmp->next = reversed;
        reversed = tmp;
    }
    *l = reversed;
}

int list_copy(const struct list *l, struct list **copy)
{
    if (copy == nullptr)
        return 1;
    struct list *first = nullptr;
    struct list **link = &first;
    for (const struct list *tmp = l; tmp != nullptr;) {
        // (Read before the allocation, which the compiler cannot move it past:
        // the two cache misses of a scattered list then overlap.)
        const struct list *next = tmp->next;
        struct list *new_node = links::allocate_node(nullptr, tmp->data);
        if (new_node == nullptr) {
            list_destroy(first);
            return 1;
        }
        *link = new_node;
        link = &new_node->next;
        tmp = next;
    }
    *copy = first;
    return 0;
}

size_t list_remove_all(struct list **l, int e)
{
    if (l == nullptr)
        return 0;
    return links::remove_matching(l, [e](int data) { return data == e; });
}

void list_concat(struct list **l, struct list *other)
{
    if (l == nullptr || other == *l)
        return;
    *links::end_link(l) = other;
}

struct list *list_split(struct list **l, size_t index)
{
    if (l == nullptr)
        return nullptr;
    struct list **link = links::link_at(l, index);
    if (link == nullptr)
        return nullptr;
    struct list *tail = *link;
    *link = nullptr;
    return tail;
}

void list_merge(struct list **l, struct list *other)
{
    lists::ordering::merge(l, other, [](int a, int b) { return a < b; });
}

size_t list_unique(struct list **l)
{
    return lists::ordering::unique(l, [](int kept, int e) { return kept == e; });
}

size_t list_remove_if(struct list **l, int (*pred)(int e, void *ctx), void *ctx)
{
    if (l == nullptr || pred == nullptr)
        return 0;
    return links::remove_matching(l, [pred, ctx](int data) { return pred(data, ctx) != 0; });
}

int list_insert_sorted(struct list **l, int e)
{
    if (l == nullptr)
        return 1;
    return links::insert_in_order(l, e, [](int a, int b) { return a < b; });
}
