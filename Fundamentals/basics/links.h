// links.h - steps on the links of a list, shared by the library's sources.
// Not installed: no part of the interface.
#ifndef LISTS_LINKS_H
#define LISTS_LINKS_H

#include "lists.h"

namespace links {

/* Unlinks the node that *link designates (not null) and returns it detached. */
inline struct list *unlink_node(struct list **link)
{
    struct list *old = *link;
    *link = old->next;
    old->next = nullptr;
    return old;
}

} // namespace links

#endif
