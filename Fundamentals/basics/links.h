// links.h - steps on the links of a list, shared by the library's sources.
// Not installed: no part of the interface.
#ifndef LISTS_LINKS_H
#define LISTS_LINKS_H

#include "lists.h"

#include <cstddef>
#include <cstdlib>

namespace links {

/* Unlinks the node that *link designates (not null) and returns it detached. */
inline struct list *unlink_node(struct list **link)
{
    struct list *old = *link;
    *link = old->next;
    old->next = nullptr;
    return old;
}

/*
 * Unlinks and releases every node of the chain from *link whose data match
 * accepts, called once per node in order, and returns how many went.
 */
template <class Match>
std::size_t remove_matching(struct list **link, Match match)
{
    std::size_t nbr_removed = 0;
    while (*link != nullptr) {
        if (match((*link)->data)) {
            std::free(unlink_node(link));
            nbr_removed++;
        } else {
            link = &(*link)->next;
        }
    }
    return nbr_removed;
}

} // namespace links

#endif
