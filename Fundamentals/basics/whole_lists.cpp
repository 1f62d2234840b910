// The operations on a whole list at once: reverse, sort, copy, remove all.
#include "links.h"
#include "lists.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

/* Lists no longer than this are sorted in arrays on the stack. */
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
 * first[digit] is the first node of a chain, null while it is empty, and
 * last[digit] the address of the link after its last node.
 */
template <unsigned bits>
class buckets {
public:
    void empty(unsigned count)
    {
        for (unsigned digit = 0; digit < count; digit++) {
            first[digit] = nullptr;
            last[digit] = &first[digit];
        }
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

    /* Ends the chain of digit and returns its first node, null if it is empty. */
    struct list *take(unsigned digit)
    {
        *last[digit] = nullptr;
        return first[digit];
    }

    /* Links the chains one after another from *link; returns the link after the last node. */
    struct list **join(struct list **link, unsigned count)
    {
        for (unsigned digit = 0; digit < count; digit++) {
            if (first[digit] != nullptr) {
                *link = first[digit];
                link = last[digit];
            }
        }
        return link;
    }

private:
    struct list *first[1U << bits];
    struct list **last[1U << bits];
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
    unsigned count = 1U << width;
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

/*
 * Sorts a short list in arrays: each node's key in the high half of a 64-bit
 * number and its position in the low half, so that no two numbers are equal
 * and their sort, whatever its method, is stable.
 */
void sort_short(struct list **l, std::size_t nbr_nodes)
{
    std::uint64_t keys[short_list];
    struct list *nodes[short_list];
    std::size_t ind = 0;
    for (struct list *tmp = *l; tmp != nullptr; tmp = tmp->next) {
        nodes[ind] = tmp;
        keys[ind] = std::uint64_t{key_of(tmp)} << 32U | ind;
        ind++;
    }
    std::sort(keys, keys + nbr_nodes);
    struct list **link = l;
    for (ind = 0; ind < nbr_nodes; ind++) {
        struct list *node = nodes[keys[ind] & UINT32_MAX];
        *link = node;
        link = &node->next;
    }
    *link = nullptr;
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
 * list is already in order. A short list is then sorted in arrays. A list
 * past the cache is distributed by its top varying bits into chains that each
 * fit in it, and each chain sorted by the bits below while its nodes are
 * resident; any other list is sorted by the varying bits directly.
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
    if (nbr_nodes == 2) { // out of order: sorted is reversed
        list_reverse(l);
        return;
    }
    if (nbr_nodes <= short_list) {
        sort_short(l, nbr_nodes);
        return;
    }

    auto bit_count = static_cast<unsigned>(std::bit_width(differ));
    unsigned top_bits =
        std::min({static_cast<unsigned>(std::bit_width((nbr_nodes - 1) / resident_nodes)),
                  top_digit_bits, bit_count});
    if (top_bits == 0 || bit_count <= digit_bits) {
        *sort_low_bits(l, bit_count, differ) = nullptr;
        return;
    }
    unsigned shift = bit_count - top_bits;
    unsigned count = 1U << top_bits;
    buckets<top_digit_bits> top;
    top.empty(count);
    top.distribute(*l, shift, count);
    struct list **link = l;
    for (unsigned digit = 0; digit < count; digit++) {
        struct list *chain = top.take(digit);
        if (chain != nullptr) {
            *link = chain;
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
    return links::remove_matching(l, [e](int data) { return data == e; });
}

void list_concat(struct list **l, struct list *other)
{
    if (l == nullptr)
        return;
    struct list **link = l;
    while (*link != nullptr)
        link = &(*link)->next;
    *link = other;
}

struct list *list_split(struct list **l, size_t index)
{
    if (l == nullptr)
        return nullptr;
    struct list **link = l;
    for (size_t ind = 0; ind < index && *link != nullptr; ind++)
        link = &(*link)->next;
    struct list *tail = *link;
    *link = nullptr;
    return tail;
}

/*
 * One walk along *l: each node of other goes in before the first node of *l
 * holding a greater value, so that equal values of *l stay in front; what is
 * left of other when *l ends follows its last node.
 */
void list_merge(struct list **l, struct list *other)
{
    if (l == nullptr)
        return;
    struct list **link = l;
    while (other != nullptr && *link != nullptr) {
        if (other->data < (*link)->data) {
            struct list *tmp = other;
            other = other->next;
            tmp->next = *link;
            *link = tmp;
        }
        link = &(*link)->next;
    }
    if (other != nullptr)
        *link = other;
}

size_t list_unique(struct list **l)
{
    if (l == nullptr || *l == nullptr)
        return 0;
    size_t nbr_removed = 0;
    struct list *tmp = *l;
    while (tmp->next != nullptr) {
        if (tmp->next->data == tmp->data) {
            std::free(links::unlink_node(&tmp->next));
            nbr_removed++;
        } else {
            tmp = tmp->next;
        }
    }
    return nbr_removed;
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
    struct list **link = l;
    while (*link != nullptr && (*link)->data <= e)
        link = &(*link)->next;
    struct list *new_node = list_append(*link, e);
    if (new_node == nullptr)
        return 1;
    *link = new_node;
    return 0;
}
