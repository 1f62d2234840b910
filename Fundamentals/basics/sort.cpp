// SPDX-License-Identifier: MIT
// list_sort: a stable sort that relinks the nodes, allocates nothing and
// keeps its whole call chain within a few KiB of stack.
#include "links.h"
#include "lists.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

/* Keeps a function's frame out of its caller's, so that short cases never set it up. */
#if defined(__GNUC__)
#define LISTS_NOINLINE __attribute__((noinline))
#else
#define LISTS_NOINLINE
#endif

namespace {

/* The keys are 32-bit; a short list packs a key and a position in 64 bits. */
static_assert(std::numeric_limits<unsigned>::digits == 32, "keys are 32 bits wide");
static_assert(sizeof(int) == sizeof(unsigned), "a key holds one value");

/* Lists no longer than this are sorted in arrays on the stack. */
constexpr std::size_t short_list = 256;

/* Lists no longer than this are sorted in arrays of this size, a small frame. */
constexpr std::size_t tiny_list = 16;

static_assert(short_list <= std::uint64_t{1} << 32, "a position fits in the low half");

/* A chain no longer than this fits in the cache while its digits are sorted. */
constexpr std::size_t resident_nodes = 1024;

/* A split makes chains no shorter than this for the sake of fewer digits below. */
constexpr std::size_t shortest_chain = 256;

/* The bits of a split of a long chain into chains, at most. */
constexpr unsigned split_bits = 8;

/* The chains that one loop distributes together, at most, and the bits of their digit. */
constexpr unsigned group_chains = 8;
constexpr unsigned group_bits = 3;

/* The bits of the digit that one distribution pass sorts by, at most. */
constexpr unsigned digit_bits = 7;

/* The sort key of a node: keys in unsigned order are the values in signed order. */
unsigned key_of(const struct list *node)
{
    return static_cast<unsigned>(node->data) ^ (static_cast<unsigned>(INT_MAX) + 1);
}

/* The bits below bit_count of differ. */
unsigned bits_below(unsigned differ, unsigned bit_count)
{
    return bit_count == 0 ? 0 : differ & (UINT_MAX >> (32 - bit_count));
}

/*
 * Chains of nodes, one per digit: first[digit] is the first node of a chain,
 * null while it is empty, and last[digit] the address of the link after its
 * last node.
 */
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

    /*
     * Puts each node of the chain from l in front of the chain of its digit,
     * so that each chain holds its nodes in the opposite of their order in l.
     */
    void distribute_in_front(struct list *l, unsigned shift, unsigned count)
    {
        while (l != nullptr) {
            struct list *tmp = l;
            l = l->next;
            unsigned digit = (key_of(tmp) >> shift) & (count - 1);
            if (first[digit] == nullptr)
                last[digit] = &tmp->next;
            tmp->next = first[digit];
            first[digit] = tmp;
        }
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
    struct list *first[1U << digit_bits];
    struct list **last[1U << digit_bits];
};

/*
 * Sorts the chain from *link, in whose keys only the bits in differ below
 * bit_count vary, by stable distributions on digits from the lowest up,
 * leaving out the digits that no two keys differ in. A chain held in the
 * opposite of its order (reversed) is turned back by its first distribution.
 * Returns the link after the last node, which the caller sets.
 */
LISTS_NOINLINE struct list **sort_digits(struct list **link, bool reversed, unsigned bit_count,
                                         unsigned differ)
{
    unsigned passes = (bit_count + digit_bits - 1) / digit_bits;
    unsigned width = passes == 0 ? 0 : (bit_count + passes - 1) / passes;
    unsigned count = 1U << width;
    buckets chains;
    struct list **end = nullptr;
    for (unsigned shift = 0; shift < bit_count; shift += width) {
        if (((differ >> shift) & (count - 1)) == 0)
            continue;
        chains.empty(count);
        if (reversed)
            chains.distribute_in_front(*link, shift, count);
        else
            chains.distribute(*link, shift, count);
        reversed = false;
        end = chains.join(link, count);
        *end = nullptr;
    }
    // (end is the link of a node: join never returns one of chains' own links.)
    if (end != nullptr)
        return end; // NOLINT(clang-analyzer-core.StackAddressEscape)
    if (reversed) { // every key equal: the first node becomes the last
        struct list *first = *link;
        list_reverse(link);
        return &first->next;
    }
    return links::end_link(link);
}

/*
 * The bits of a split of nbr_nodes nodes whose keys vary below bit_count:
 * enough for chains of about resident_nodes, and as many more as leave the
 * fewest digits below while the chains stay longer than shortest_chain.
 */
unsigned split_bits_of(std::size_t nbr_nodes, unsigned bit_count)
{
    auto top_bits =
        std::min({static_cast<unsigned>(std::bit_width((nbr_nodes - 1) / resident_nodes)),
                  split_bits, bit_count});
    if (bit_count <= split_bits)
        return top_bits;
    unsigned passes = (bit_count - split_bits + digit_bits - 1) / digit_bits;
    unsigned fewest_digits = bit_count - std::min(bit_count, passes * digit_bits);
    auto longest_chains = static_cast<unsigned>(std::bit_width((nbr_nodes - 1) / shortest_chain));
    return std::max(top_bits, std::min(fewest_digits, longest_chains));
}

/*
 * Puts each node of the chain from l in front of the chain in heads of its
 * digit at shift, so that each chain holds its nodes in the opposite of their
 * order in l.
 */
void split_in_front(struct list *l, struct list **heads, unsigned shift, unsigned count)
{
    std::fill_n(heads, count, nullptr);
    while (l != nullptr) {
        struct list *tmp = l;
        l = l->next;
        unsigned digit = (key_of(tmp) >> shift) & (count - 1);
        tmp->next = heads[digit];
        heads[digit] = tmp;
    }
}

/*
 * Sorts a long chain from *link, held in order, of nbr_nodes nodes, by a split
 * on its top split_bits_of bits below bit_count, each piece then sorted by its
 * digits. Returns the link after the last node, which the caller sets.
 */
struct list **split(struct list **link, std::size_t nbr_nodes, unsigned bit_count, unsigned differ)
{
    unsigned top_bits = split_bits_of(nbr_nodes, bit_count);
    unsigned shift = bit_count - top_bits;
    unsigned count = 1U << top_bits;
    struct list *heads[1U << split_bits];
    split_in_front(*link, heads, shift, count);
    unsigned low = bits_below(differ, shift);
    for (unsigned digit = 0; digit < count; digit++) {
        if (heads[digit] != nullptr) {
            *link = heads[digit];
            link = sort_digits(link, true, shift, low);
        }
    }
    return link;
}

/*
 * Sorts a chain from *link, held in order, of nbr_nodes nodes whose keys vary
 * only in the bits in differ below bit_count: one longer than twice
 * resident_nodes is split once more. Returns the link after the last node,
 * which the caller sets.
 */
LISTS_NOINLINE struct list **sort_chain(struct list **link, std::size_t nbr_nodes,
                                        unsigned bit_count, unsigned differ)
{
    bit_count = static_cast<unsigned>(std::bit_width(bits_below(differ, bit_count)));
    if (nbr_nodes <= 2 * resident_nodes || bit_count <= digit_bits)
        return sort_digits(link, false, bit_count, differ);
    return split(link, nbr_nodes, bit_count, differ);
}

/*
 * Sorts the chains (some empty) of a group, each held in the opposite of its
 * order, and relinks them in turn from *link: each is split by up to
 * group_bits more bits below bit_count, pushing in front again, which
 * restores the order of its pieces, and each piece is sorted by sort_chain,
 * by the bits that vary in its chain (keys whose top bits are unevenly spread
 * leave chains far longer than others, with fewer bits that vary). One loop
 * walks all the chains, so that their cache misses overlap.
 * Returns the link after the last node, which the caller sets.
 */
LISTS_NOINLINE struct list **sort_group(struct list **link, struct list *const *chains,
                                        unsigned nbr_chains, std::size_t share, unsigned bit_count)
{
    auto width = std::min(
        {group_bits, bit_count, static_cast<unsigned>(std::bit_width(share / shortest_chain))});
    unsigned shift = bit_count - width;
    unsigned count = 1U << width;
    struct list *cursors[group_chains];
    unsigned first_keys[group_chains];
    unsigned differs[group_chains];
    struct list *heads[group_chains][1U << group_bits];
    std::uint32_t lengths[group_chains][1U << group_bits];
    unsigned left = 0;
    for (unsigned chain = 0; chain < nbr_chains; chain++) {
        cursors[chain] = chains[chain];
        left += static_cast<unsigned>(chains[chain] != nullptr);
        first_keys[chain] = chains[chain] == nullptr ? 0 : key_of(chains[chain]);
        differs[chain] = 0;
        std::fill_n(heads[chain], count, nullptr);
        std::fill_n(lengths[chain], count, 0);
    }
    while (left > 0) {
        // All the loads of a round before its stores: a load queued behind a
        // store to a node still being fetched would wait for that miss.
        struct list *nexts[group_chains] = {};
        unsigned keys[group_chains] = {};
        for (unsigned chain = 0; chain < nbr_chains; chain++) {
            if (cursors[chain] != nullptr) {
                nexts[chain] = cursors[chain]->next;
                keys[chain] = key_of(cursors[chain]);
            }
        }
        for (unsigned chain = 0; chain < nbr_chains; chain++) {
            struct list *tmp = cursors[chain];
            if (tmp != nullptr) {
                unsigned digit = (keys[chain] >> shift) & (count - 1);
                std::uint32_t &length = lengths[chain][digit];
                length += static_cast<std::uint32_t>(length != UINT32_MAX); // or longer
                differs[chain] |= keys[chain] ^ first_keys[chain];
                tmp->next = heads[chain][digit];
                heads[chain][digit] = tmp;
                cursors[chain] = nexts[chain];
                left -= static_cast<unsigned>(nexts[chain] == nullptr);
            }
        }
    }
    for (unsigned chain = 0; chain < nbr_chains; chain++) {
        for (unsigned digit = 0; digit < count; digit++) {
            if (heads[chain][digit] != nullptr) {
                *link = heads[chain][digit];
                link = sort_chain(link, lengths[chain][digit], shift, differs[chain]);
            }
        }
    }
    return link;
}

/*
 * Sorts a list past the cache: split into chains by its top varying bits,
 * which are then split further and sorted group_chains at a time.
 */
LISTS_NOINLINE void sort_long(struct list **l, std::size_t nbr_nodes, unsigned bit_count)
{
    unsigned top_bits = split_bits_of(nbr_nodes, bit_count);
    unsigned shift = bit_count - top_bits;
    unsigned count = 1U << top_bits;
    struct list *heads[1U << split_bits];
    split_in_front(*l, heads, shift, count);
    struct list **link = l;
    for (unsigned digit = 0; digit < count; digit += group_chains)
        link = sort_group(link, heads + digit, std::min(group_chains, count - digit),
                          nbr_nodes >> top_bits, shift);
    *link = nullptr;
}

/*
 * Sorts a list of at most capacity nodes in arrays: each node's key in the
 * high half of a 64-bit number and its position in the low half, so that no
 * two numbers are equal and their sort, whatever its method, is stable.
 */
template <std::size_t capacity>
LISTS_NOINLINE void sort_short(struct list **l)
{
    std::uint64_t keys[capacity];
    struct list *nodes[capacity];
    std::size_t nbr_nodes = 0;
    for (struct list *tmp = *l; tmp != nullptr; tmp = tmp->next) {
        nodes[nbr_nodes] = tmp;
        keys[nbr_nodes] = std::uint64_t{key_of(tmp)} << 32U | nbr_nodes;
        nbr_nodes++;
    }
    std::sort(keys, keys + nbr_nodes);
    struct list **link = l;
    for (std::size_t ind = 0; ind < nbr_nodes; ind++) {
        struct list *node = nodes[keys[ind] & UINT32_MAX];
        *link = node;
        link = &node->next;
    }
    *link = nullptr;
}

} // namespace

/*
 * A first walk counts the nodes, finds which key bits vary and whether the
 * list is already in order. A short list is then sorted in arrays, a list
 * that fits in the cache or whose keys vary in one digit by distributions on
 * its digits, and a longer one by sort_long.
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
    if (nbr_nodes <= tiny_list) {
        sort_short<tiny_list>(l);
        return;
    }
    if (nbr_nodes <= short_list) {
        sort_short<short_list>(l);
        return;
    }
    auto bit_count = static_cast<unsigned>(std::bit_width(differ));
    if (nbr_nodes <= resident_nodes || bit_count <= digit_bits)
        *sort_digits(l, false, bit_count, differ) = nullptr;
    else
        sort_long(l, nbr_nodes, bit_count);
}
