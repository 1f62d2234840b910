// The operations on a whole list at once: reverse, sort, copy, remove all.
#include "links.h"
#include "lists.h"

#include <bit>
#include <climits>
#include <cstdlib>

namespace {

/* Lists no longer than these are sorted by insertion, and by merges. */
constexpr std::size_t tiny_list = 8;
constexpr std::size_t short_list = 256;

/* The bits of the digit that one distribution pass sorts by, at most. */
constexpr unsigned digit_bits = 8;

/*
 * A list longer than this is first distributed by the top bits of its keys
 * into chains about this long, which stay in the cache while they are sorted.
 */
constexpr std::size_t resident_nodes = 1024;

/* The bits of that first digit, at most. */
constexpr unsigned top_digit_bits = 11;

/* The sort key of a node: keys in unsigned order are the values in signed order. */
unsigned key_of(const struct list *node)
{
    return static_cast<unsigned>(node->data) ^ (static_cast<unsigned>(INT_MAX) + 1);
}

/*
 * Chains of nodes, one per digit, each in the order its nodes were put:
 * first[digit] is the first node of a chain and last[digit] the address of
 * the link after its last node, &first[digit] while it is empty.
 */
template <unsigned bits>
struct buckets {
    struct list *first[1u << bits];
    struct list **last[1u << bits];

    void empty(unsigned count)
    {
        for (unsigned digit = 0; digit < count; digit++)
            last[digit] = &first[digit];
    }

    /* Puts each node of the chain from l, in order, after the chain of its digit. */
    void distribute(struct list *l, unsigned shift, unsigned count)
    {
        while (l != nullptr) {
            struct list *tmp = l;
            l = l->next;
            unsigned digit = (key_of(tmp) >> shift) & (count - 1);
            *last[digit] = tmp;
            last[digit] = &tmp->next;
        }
    }

    /* Links the chains one after another from *link; returns the link after the last node. */
    struct list **join(struct list **link, unsigned count)
    {
        for (unsigned digit = 0; digit < count; digit++) {
            if (last[digit] != &first[digit]) {
                *link = first[digit];
                link = last[digit];
            }
        }
        return link;
    }
};

/*
 * Sorts the chain from *link, in whose keys only the bits below bit_count
 * and in differ vary, by stable distributions on digits from the lowest up,
 * leaving out the digits that no two keys differ in. Returns the link after
 * the last node, which the caller sets.
 */
struct list **sort_low_bits(struct list **link, unsigned bit_count, unsigned differ)
{
    unsigned passes = (bit_count + digit_bits - 1) / digit_bits;
    unsigned width = passes == 0 ? 0 : (bit_count + passes - 1) / passes;
    unsigned count = 1u << width;
    buckets<digit_bits> chains;
    struct list **end = nullptr;
    for (unsigned shift = 0; shift < bit_count; shift += width) {
        if (((differ >> shift) & (count - 1)) == 0)
            continue;
        chains.empty(count);
        chains.distribute(*link, shift, count);
        end = chains.join(link, count);
        *end = nullptr;
    }
    if (end == nullptr) {
        end = link;
        while (*end != nullptr)
            end = &(*end)->next;
    }
    return end;
}

/* Sorts a tiny list: each node goes in after the nodes not greater than it. */
void insertion_sort(struct list **l)
{
    struct list *sorted = nullptr;
    struct list *next = *l;
    while (next != nullptr) {
        struct list *tmp = next;
        next = next->next;
        struct list **link = &sorted;
        while (*link != nullptr && (*link)->data <= tmp->data)
            link = &(*link)->next;
        tmp->next = *link;
        *link = tmp;
    }
    *l = sorted;
}

/* Merges the sorted chains a and b, a's nodes first among equals; returns the first node. */
struct list *merge(struct list *a, struct list *b)
{
    struct list *first = nullptr;
    struct list **link = &first;
    while (a != nullptr && b != nullptr) {
        bool from_b = b->data < a->data;
        struct list *tmp = from_b ? b : a;
        struct list *next = tmp->next;
        *link = tmp;
        link = &tmp->next;
        a = from_b ? a : next;
        b = from_b ? next : b;
    }
    *link = a != nullptr ? a : b;
    return first;
}

/*
 * Sorts a short list by merges: bin k holds null or a sorted run of 2^k
 * nodes, each bin's nodes earlier in the list than the lower bins' nodes.
 */
void merge_sort(struct list **l)
{
    struct list *bins[std::bit_width(short_list) + 1] = {};
    struct list *next = *l;
    while (next != nullptr) {
        struct list *run = next;
        next = next->next;
        run->next = nullptr;
        unsigned ind = 0;
        for (; bins[ind] != nullptr; ind++) {
            run = merge(bins[ind], run);
            bins[ind] = nullptr;
        }
        bins[ind] = run;
    }
    struct list *sorted = nullptr;
    for (struct list *run : bins)
        sorted = run == nullptr ? sorted : merge(run, sorted);
    *l = sorted;
}

} // namespace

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

/*
 * A first walk counts the nodes, finds which key bits vary and whether the
 * list is already in order. A list past the cache is then distributed by its
 * top varying bits into chains that each fit in it, and each chain sorted by
 * the bits below while its nodes are resident; any other list is sorted by
 * the varying bits directly.
 */
void list_sort(struct list **l)
{
    if (l == nullptr || *l == nullptr)
        return;
    std::size_t nbr_nodes = 0;
    bool in_order = true;
    unsigned first_key = key_of(*l);
    unsigned differ = 0;
    int previous = INT_MIN;
    for (const struct list *tmp = *l; tmp != nullptr; tmp = tmp->next) {
        in_order &= previous <= tmp->data;
        previous = tmp->data;
        differ |= key_of(tmp) ^ first_key;
        nbr_nodes++;
    }
    if (in_order)
        return;
    if (nbr_nodes <= tiny_list) {
        insertion_sort(l);
        return;
    }
    if (nbr_nodes <= short_list) {
        merge_sort(l);
        return;
    }

    auto bit_count = static_cast<unsigned>(std::bit_width(differ));
    auto top_bits = static_cast<unsigned>(std::bit_width((nbr_nodes - 1) / resident_nodes));
    if (top_bits > top_digit_bits)
        top_bits = top_digit_bits;
    if (top_bits == 0 || bit_count <= digit_bits) {
        *sort_low_bits(l, bit_count, differ) = nullptr;
        return;
    }
    if (top_bits > bit_count)
        top_bits = bit_count;
    unsigned shift = bit_count - top_bits;
    unsigned count = 1u << top_bits;
    buckets<top_digit_bits> top;
    top.empty(count);
    top.distribute(*l, shift, count);
    struct list **link = l;
    for (unsigned digit = 0; digit < count; digit++) {
        if (top.last[digit] != &top.first[digit]) {
            *top.last[digit] = nullptr;
            *link = top.first[digit];
            link = sort_low_bits(link, shift, differ);
        }
    }
    *link = nullptr;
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
