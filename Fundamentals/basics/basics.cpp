// SPDX-License-Identifier: MIT
#include "links.h"
#include "lists.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

struct list *list_append(struct list *l, int e) { return links::allocate_node(l, e); }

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

/*
 * The line is formatted into a buffer on the stack and written whenever the
 * buffer might not take one more value, its separator and the newline.
 */
int list_fprint(FILE *stream, const struct list *l)
{
    if (stream == nullptr)
        return EOF;
    constexpr size_t longest_piece = sizeof "-2147483648 -> \n" - 1;
    char text[4096];
    char *end = text;
    for (const struct list *tmp = l; tmp != nullptr; tmp = tmp->next) {
        if (static_cast<size_t>(text + sizeof text - end) < longest_piece) {
            auto length = static_cast<size_t>(end - text);
            if (std::fwrite(text, 1, length, stream) != length)
                return EOF;
            end = text;
        }
        end = std::to_chars(end, text + sizeof text, tmp->data).ptr;
        if (tmp->next != nullptr) {
            std::memcpy(end, " -> ", 4);
            end += 4;
        }
    }
    *end++ = '\n';
    auto length = static_cast<size_t>(end - text);
    return std::fwrite(text, 1, length, stream) == length ? 0 : EOF;
}

void list_print(const struct list *l) { list_fprint(stdout, l); }

void list_destroy(struct list *l)
{
    while (l != nullptr) {
        struct list *old = l;
        l = l->next;
        std::free(old);
    }
}
