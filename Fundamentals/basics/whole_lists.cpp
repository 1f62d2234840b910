// The operations on a whole list at once: reverse, copy, remove all (the
// sort has its own source).
#include "links.h"
#include "lists.h"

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
    for (const struct list *tmp = l; tmp != nullptr; tmp = tmp->next) {
        struct list *new_node = list_append(nullptr, tmp->data);
        if (new_node == nullptr) {
            list_destroy(first);
            return 1;
        }
        *link = new_node;
        link = &new_node->next;
    }
    *copy = first;
    return 0;
}

size_t list_remove_all(struct list **l, int e)
{
    if (l == nullptr)
        return 0;
    size_t nbr_removed = 0;
    struct list **link = l;
    while (*link != nullptr) {
        if ((*link)->data == e) {
            std::free(links::unlink_node(link));
            nbr_removed++;
        } else {
            link = &(*link)->next;
        }
    }
    return nbr_removed;
}
