// SPDX-License-Identifier: MIT
#include "links.h"
#include "lists.h"

#include <cstdio>
#include <cstdlib>

namespace {

using links::link_at;
using links::unlink_node;

/*
 * Returns the address of the link that designates the first node holding e,
 * or of the final null link if no node holds e.
 */
struct list **link_to_value(struct list **l, int e)
{
    struct list **link = l;
    while (*link != nullptr && (*link)->data != e)
        link = &(*link)->next;
    return link;
}

} // namespace

unsigned list_get_version() { return LISTS_VERSION_NUMBER; }

struct list *list_append(struct list *l, int e)
{
    auto *new_node = static_cast<struct list *>(std::malloc(sizeof(struct list)));
    if (new_node == nullptr)
        return nullptr;
    new_node->next = l;
    new_node->data = e;
    return new_node;
}

size_t list_count(const struct list *l)
{
    size_t nbr_nodes = 0;
    for (const struct list *tmp = l; tmp != nullptr; tmp = tmp->next)
        nbr_nodes++;
    return nbr_nodes;
}

/* The bound is checked by the walk to the insertion point, before allocating. */
int list_insert(struct list **l, size_t index, int e)
{
    if (l == nullptr)
        return 1;
    struct list **link = link_at(l, index);
    if (link == nullptr)
        return 1;
    return links::insert_at(link, e);
}

struct list *list_get(struct list *l, size_t index)
{
    struct list **link = link_at(&l, index);
    return link == nullptr ? nullptr : *link;
}

struct list *list_find(struct list *l, int e) { return *link_to_value(&l, e); }

struct list *list_delete_at(struct list **l, size_t index)
{
    if (l == nullptr)
        return nullptr;
    struct list **link = link_at(l, index);
    if (link == nullptr || *link == nullptr)
        return nullptr;
    return unlink_node(link);
}

int list_remove(struct list **l, int e)
{
    if (l == nullptr)
        return 0;
    struct list **link = link_to_value(l, e);
    if (*link == nullptr)
        return 0;
    std::free(unlink_node(link));
    return 1;
}

void list_print(const struct list *l)
{
    for (const struct list *tmp = l; tmp != nullptr; tmp = tmp->next)
        std::printf(tmp->next != nullptr ? "%i -> " : "%i", tmp->data);
    std::putchar('\n');
}

void list_destroy(struct list *l)
{
    while (l != nullptr) {
        struct list *old = l;
        l = l->next;
        std::free(old);
    }
}
