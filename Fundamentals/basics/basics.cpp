// SPDX-License-Identifier: MIT
#include "links.h"
#include "lists.h"

#include <array>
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

/* "00", "01", ... "99": the digits of a value are written two at a time. */
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (size_t ind = 0; ind < 100; ind++) {
        pairs[2 * ind] = static_cast<char>('0' + ind / 10);
        pairs[2 * ind + 1] = static_cast<char>('0' + ind % 10);
    }
    return pairs;
}();

/*
 * Writes e at text in decimal, as "%i" does, and returns the end: at most 11
 * characters. (std::to_chars would do, but its table is an object of the C++
 * headers that a shared library would export.)
 */
char *format_decimal(char *text, int e)
{
    if (e < 0)
        *text++ = '-';
    unsigned magnitude = e < 0 ? 0U - static_cast<unsigned>(e) : static_cast<unsigned>(e);
    char digits[10];
    char *first = digits + sizeof digits;
    for (; magnitude >= 100; magnitude /= 100) {
        first -= 2;
        std::memcpy(first, &digit_pairs[size_t{magnitude % 100} * 2], 2);
    }
    if (magnitude >= 10) {
        first -= 2;
        std::memcpy(first, &digit_pairs[size_t{magnitude} * 2], 2);
    } else {
        *--first = static_cast<char>('0' + magnitude);
    }
    auto length = static_cast<size_t>(digits + sizeof digits - first);
    std::memcpy(text, first, length);
    return text + length;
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
        end = format_decimal(end, tmp->data);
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
