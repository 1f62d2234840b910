// list_sort: a stable sort that relinks the nodes, allocates nothing and
// keeps its whole call chain within 8 KiB of stack.
//
// The method. A first walk counts the nodes, collects the key bits that vary
// (a key is the value with its sign bit flipped, so that unsigned order is
// signed order) and sees whether the list is already in order, where it stops.
// Then one of three tiers:
//
// - Up to 256 nodes, arrays on the stack: each node's key in the high half of
//   a 64-bit number and its position in the low half, sorted by std::sort and
//   the nodes relinked in that order. Cheapest for short lists, and stable
//   because no two numbers are equal.
// - Up to resident_nodes nodes, or keys that vary in one digit: stable
//   distributions on digits of up to 7 bits, from the lowest up, leaving out
//   the digits in which no two keys differ (sort_digits). Such a list stays in
//   the cache from one pass to the next.
// - Longer lists, whose passes go to memory: splits on the top varying bits
//   into pieces, and splits of pieces longer than the cache holds, until the
//   pieces fit in it (split_chains); then the digits of each piece
//   (sort_digits). Every pass walks up to max_chains chains together, one
//   node of each per round, all of a round's loads before its stores
//   (walk_together): the misses of a chain one node at a time are the time of
//   a pass over memory, and eight of them overlap in about the time of one. A
//   split chooses its bits from those that vary in the chain it splits,
//   counted as it splits, so that a chain that a split of skewed keys leaves
//   long is split again by its own bits.
//
// Stability. Every distribution takes each chain's nodes in their order and
// either appends each node to its bucket, which keeps their order, or pushes
// it in front, which needs no tail and turns each bucket's order round. A
// chain is marked forward (its nodes in the order that the sort keeps for
// equal keys) or reversed; a split, which only pushes in front, leaves its
// pieces in the orientation opposite to its input; the first pass on a
// piece's digits pushes in front if the piece is reversed and appends if not,
// so that the buckets and the piece come out forward. A split sends a node to
// the piece of its top digit, and pieces are linked in the order of their
// digits, so equal keys never cross pieces.
//
// Links. A step that sorts nodes from *link stores the first of them
// through link and returns the address of the link after the last of them,
// leaving that link for its caller to set (to the next piece or to null).
//
// Stack. Each step with an array has a frame of its own (not inlined), so
// that short lists set up none of them: sort_short 4 KiB at most, and on the
// long path up to split_depth splits of about 1.5 KiB (chain heads and piece
// lengths) and one sort by digits of about 1 KiB (bucket heads and tails):
// about 6 KiB at the deepest, with list_sort's own frame.
#include "links.h"
#include "lists.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <numeric>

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

/* Chains that a split walked together and left no longer than this in all
 * are still in the cache: their first distributions need no overlap. */
constexpr std::size_t cached_nodes = 8 * resident_nodes;

/* A split aims at pieces of about this many nodes, or fewer, whose digits are
 * then sorted in the nearest cache; a longer piece is split again. */
constexpr std::size_t piece_nodes = 256;
constexpr std::size_t longest_piece = 2 * piece_nodes;

/* The chains that one loop walks together, at most. */
constexpr unsigned max_chains = 8;

/* The pieces of one split, shared out among the chains that it splits. */
constexpr unsigned split_slots = 128;

/* The buckets of a sort by digits, shared out among its chains, at most. */
constexpr unsigned list_buckets = 128;

/* Splits nested at most: pieces still long below them are sorted by digits. */
constexpr unsigned split_depth = 3;

/* A chain whose keys vary in no more bits than this is sorted by digits. */
constexpr unsigned few_bits = 6;

/* A piece's length, or more: counting stops at the largest. */
using length_type = std::uint16_t;
constexpr length_type longest = std::numeric_limits<length_type>::max();

/* A list of this many nodes or more is split by all the slots of a split. */
constexpr std::size_t long_list = std::size_t{split_slots} * longest_piece;
static_assert(long_list - 1 <= longest, "a long list's length is counted");

/* How a chain holds its nodes: in the order that the sort keeps, or the opposite. */
enum class order { forward, reversed };

order opposite(order o) { return o == order::forward ? order::reversed : order::forward; }

/* The sort key of a node: keys in unsigned order are the values in signed order. */
unsigned key_of(const struct list *node)
{
    return static_cast<unsigned>(node->data) ^ (static_cast<unsigned>(INT_MAX) + 1);
}

/* The bits below bit_count of differ. */
unsigned bits_below(unsigned differ, unsigned bit_count)
{
    return static_cast<unsigned>(differ & ((std::uint64_t{1} << bit_count) - 1));
}

/* Chains that are sorted together, all in one order, each not empty. */
struct chains {
    struct list *heads[max_chains];
    length_type lengths[max_chains];
    unsigned differs[max_chains]; // the key bits that may vary in the chain
    unsigned nbr;
    bool cached; // all just walked, few enough to be in the cache

    void add(struct list *head, length_type length, unsigned differ)
    {
        heads[nbr] = head;
        lengths[nbr] = length;
        differs[nbr] = differ;
        nbr++;
    }
};

/*
 * Walks the chains from cursors[0] to cursors[nbr - 1] together, one node of
 * each per round, and calls place(chain, node, key) on every node, each
 * chain's in its order; place may relink the node. All the loads of a round
 * come before its stores: a load queued behind a store to a node still being
 * fetched would wait for that miss. Every chain holds at least shortest
 * nodes (0 if not known). Leaves the cursors null.
 */
template <class Place>
void walk_together(struct list **cursors, unsigned nbr, std::size_t shortest, Place place)
{
    // (Local cursors: place's stores cannot reach them, so they stay in registers.)
    if (nbr == 1) {
        struct list *tmp = cursors[0];
        while (tmp != nullptr) {
            struct list *next = tmp->next;
            place(0U, tmp, key_of(tmp));
            tmp = next;
        }
        cursors[0] = nullptr;
        return;
    }
    struct list *at[max_chains];
    struct list *nexts[max_chains] = {};
    unsigned keys[max_chains] = {};
    std::copy_n(cursors, nbr, at);
    std::fill_n(cursors, nbr, nullptr);
    for (std::size_t round = 0; round < shortest; round++) { // every chain has a node
        for (unsigned chain = 0; chain < nbr; chain++) {
            nexts[chain] = at[chain]->next;
            keys[chain] = key_of(at[chain]);
        }
        for (unsigned chain = 0; chain < nbr; chain++) {
            place(chain, at[chain], keys[chain]);
            at[chain] = nexts[chain];
        }
    }
    unsigned left = 0;
    for (unsigned chain = 0; chain < nbr; chain++)
        left += static_cast<unsigned>(at[chain] != nullptr);
    while (left > 0) {
        for (unsigned chain = 0; chain < nbr; chain++) {
            if (at[chain] != nullptr) {
                nexts[chain] = at[chain]->next;
                keys[chain] = key_of(at[chain]);
            }
        }
        for (unsigned chain = 0; chain < nbr; chain++) {
            if (at[chain] != nullptr) {
                place(chain, at[chain], keys[chain]);
                at[chain] = nexts[chain];
                left -= static_cast<unsigned>(nexts[chain] == nullptr);
            }
        }
    }
}

/* Puts tmp in front of the chain from *first. */
void push_front(struct list **first, struct list *tmp)
{
    tmp->next = *first;
    *first = tmp;
}

/* The slots of a frame that each of nbr chains gets, and its digit's bits at most. */
unsigned slots_each(unsigned slots, unsigned nbr) { return slots / std::bit_ceil(nbr); }

unsigned bits_of(unsigned slots) { return static_cast<unsigned>(std::countr_zero(slots)); }

/*
 * One distribution of the chains from heads[0] to heads[nbr - 1], in order o,
 * of shortest nodes at least, walked together, on the digit of count values at shift: chain c's nodes go
 * to the buckets first and last from c * each, in front when o is reversed
 * and after otherwise, so that each chain comes out forward. Sets each head to
 * its sorted chain and ends[c] to the link after its last node, null.
 */
void distribute(struct list **heads, unsigned nbr, std::size_t shortest, unsigned each,
                unsigned shift, unsigned count, order o, struct list **first, struct list ***last,
                struct list ***ends)
{
    for (unsigned chain = 0; chain < nbr; chain++) {
        for (unsigned digit = 0; digit < count; digit++) {
            first[chain * each + digit] = nullptr;
            last[chain * each + digit] = &first[chain * each + digit];
        }
    }
    bool in_front = o == order::reversed;
    walk_together(heads, nbr, shortest, [&](unsigned chain, struct list *tmp, unsigned key) {
        unsigned slot = chain * each + ((key >> shift) & (count - 1));
        if (in_front) {
            if (first[slot] == nullptr)
                last[slot] = &tmp->next;
            push_front(&first[slot], tmp);
        } else {
            *last[slot] = tmp;
            last[slot] = &tmp->next;
        }
    });
    for (unsigned chain = 0; chain < nbr; chain++) {
        struct list **end = &heads[chain];
        for (unsigned digit = 0; digit < count; digit++) {
            unsigned slot = chain * each + digit;
            if (first[slot] != nullptr) {
                *end = first[slot];
                end = last[slot];
            }
        }
        *end = nullptr;
        ends[chain] = end;
    }
}

/*
 * Distributes the chains from heads[0] to heads[nbr - 1], in order o, of
 * shortest nodes at least, on the
 * digits from bit low up to bit high of at most most bits each, but those in
 * which differ has no bit, walked together, each with each buckets; a chain
 * still reversed after them is turned round through one bucket. Returns the
 * chains' order then, forward.
 */
order sort_bits(struct list **heads, unsigned nbr, std::size_t shortest, unsigned each,
                unsigned differ, unsigned low, unsigned high, unsigned most, order o,
                struct list **first, struct list ***last, struct list ***ends)
{
    unsigned passes = (high - low + most - 1) / most;
    unsigned width = passes == 0 ? 0 : (high - low + passes - 1) / passes;
    for (unsigned shift = low; shift < high || o == order::reversed; shift += width) {
        unsigned count = shift < high ? 1U << width : 1;
        unsigned from = shift < high ? shift : 0;
        if (count > 1 && ((differ >> from) & (count - 1)) == 0)
            continue;
        distribute(heads, nbr, shortest, each, from, count, o, first, last, ends);
        o = order::forward;
    }
    return o;
}

/*
 * Sorts the chains of batch, in order o, by stable distributions on digits
 * from the lowest up: walked together, each with its share of the buckets,
 * while their nodes are likely in memory, which is for every digit if a chain
 * is longer than longest_piece and for the lowest otherwise; then each chain
 * alone, in the cache, with all the buckets. Links the sorted chains one after
 * another from *link.
 */
template <unsigned slots>
LISTS_NOINLINE struct list **sort_digits(struct list **link, chains &batch, order o)
{
    unsigned nbr = batch.nbr;
    struct list *first[slots];
    struct list **last[slots];
    struct list **ends[max_chains] = {};
    unsigned low = 0; // the bits sorted in every chain
    if (nbr > 1 && !batch.cached) {
        unsigned differ = 0;
        bool resident = true;
        std::size_t shortest = longest;
        for (unsigned chain = 0; chain < nbr; chain++) {
            differ |= batch.differs[chain];
            resident &= batch.lengths[chain] <= resident_nodes;
            shortest = std::min<std::size_t>(shortest, batch.lengths[chain]);
        }
        unsigned each = slots_each(slots, nbr);
        auto bit_count = static_cast<unsigned>(std::bit_width(differ));
        low = resident ? std::min(bits_of(each), bit_count) : bit_count;
        o = sort_bits(batch.heads, nbr, shortest, each, differ, 0, low, bits_of(each), o, first,
                      last, ends);
    }
    for (unsigned chain = 0; chain < nbr; chain++) {
        unsigned differ = batch.differs[chain];
        unsigned high = std::max(low, static_cast<unsigned>(std::bit_width(differ)));
        sort_bits(&batch.heads[chain], 1, 0, 0, differ, low, high, bits_of(slots), o, first, last,
                  &ends[chain]);
        if (ends[chain] == nullptr) { // every key alike, in order
            struct list *tmp = batch.heads[chain];
            walk_together(&tmp, 1, 0, [&](unsigned, struct list *node, unsigned) {
                ends[chain] = &node->next;
            });
        }
        *link = batch.heads[chain];
        link = ends[chain];
    }
    // (link is a node's: every chain of a batch holds one.)
    return link; // NOLINT(clang-analyzer-core.StackAddressEscape)
}

/* What a chain needs: a split or its digits. */
enum class tier { split, digits };

/* The tier of a chain, sorted below depth frames of split_chains. */
tier tier_of(length_type length, unsigned differ, unsigned depth)
{
    bool split = length > longest_piece &&
                 static_cast<unsigned>(std::popcount(differ)) > few_bits && depth < split_depth;
    return split ? tier::split : tier::digits;
}

template <unsigned slots>
LISTS_NOINLINE struct list **split_chains(struct list **link, chains &batch, order o,
                                          unsigned depth);

/*
 * Sorts the chains of batch, all of tier t, in order o, below depth frames of
 * split_chains, and links them from *link. The deeper, the fewer the slots
 * and buckets of the frames, which keeps the sort within its stack.
 */
struct list **sort_batch(struct list **link, chains &batch, order o, tier t, unsigned depth)
{
    if (t == tier::split && depth + 1 < split_depth)
        link = split_chains<split_slots>(link, batch, o, depth);
    else if (t == tier::split)
        link = split_chains<split_slots / 2>(link, batch, o, depth);
    else if (depth + 1 < split_depth)
        link = sort_digits<list_buckets>(link, batch, o);
    else if (depth < split_depth)
        link = sort_digits<list_buckets / 2>(link, batch, o);
    else
        link = sort_digits<list_buckets / 4>(link, batch, o);
    batch.nbr = 0;
    return link;
}

/*
 * Splits the chains of batch, in order o, each by the top bits that vary in
 * it, enough for pieces that fit in the cache as far as its share of the
 * slots allows, walked together; counts each piece and finds the bits that
 * vary in each chain. Then sorts the pieces in order, up to max_chains of a
 * tier at a time: long ones by a further split, below split_depth frames of
 * this function, the others by their digits. The last pieces to split are
 * split by this frame again, once the pieces after them are sorted and set
 * aside, so that a chain that stays long (keys skewed in their top bits)
 * costs no frame. Links the pieces from *link.
 */
template <unsigned slots>
LISTS_NOINLINE struct list **split_chains(struct list **link, chains &batch, order o,
                                          unsigned depth)
{
    struct list *after = nullptr;      // sorted, to follow all the others
    struct list **after_end = nullptr; // the link after after's last node
    for (;;) {
        unsigned nbr = batch.nbr;
        unsigned each = slots_each(slots, nbr);
        unsigned shifts[max_chains];
        unsigned counts[max_chains];
        unsigned ors[max_chains];
        unsigned ands[max_chains];
        struct list *heads[slots];
        length_type lengths[slots];
        for (unsigned chain = 0; chain < nbr; chain++) {
            auto bit_count = static_cast<unsigned>(std::bit_width(batch.differs[chain]));
            unsigned wanted = batch.lengths[chain] == longest
                                  ? bits_of(each)
                                  : static_cast<unsigned>(std::bit_width(
                                        (batch.lengths[chain] - std::size_t{1}) / piece_nodes));
            unsigned width = std::min({bits_of(each), bit_count, wanted});
            shifts[chain] = bit_count - width;
            counts[chain] = 1U << width;
            ors[chain] = 0;
            ands[chain] = UINT_MAX;
            std::fill_n(heads + chain * each, counts[chain], nullptr);
            std::fill_n(lengths + chain * each, counts[chain], 0);
        }
        std::size_t shortest = *std::min_element(batch.lengths, batch.lengths + nbr);
        walk_together(batch.heads, nbr, shortest, [&](unsigned chain, struct list *tmp, unsigned key) {
            unsigned slot = chain * each + ((key >> shifts[chain]) & (counts[chain] - 1));
            lengths[slot] += static_cast<length_type>(lengths[slot] != longest);
            ors[chain] |= key;
            ands[chain] &= key;
            push_front(&heads[slot], tmp);
        });
        // The pieces in order: their slots, and the last of them to split.
        std::uint8_t pieces_at[slots];
        unsigned nbr_pieces = 0;
        unsigned last_split = slots;
        auto tier_at = [&](unsigned piece) {
            unsigned slot = pieces_at[piece];
            return tier_of(lengths[slot], ors[slot / each], depth + 1);
        };
        for (unsigned chain = 0; chain < nbr; chain++) {
            ors[chain] = bits_below(ors[chain] ^ ands[chain], shifts[chain]);
            for (unsigned digit = 0; digit < counts[chain]; digit++) {
                if (heads[chain * each + digit] != nullptr) {
                    pieces_at[nbr_pieces] = static_cast<std::uint8_t>(chain * each + digit);
                    if (tier_at(nbr_pieces) == tier::split)
                        last_split = nbr_pieces;
                    nbr_pieces++;
                }
            }
        }
        // The pieces to split again, the last max_chains of a run at most.
        unsigned first_split = last_split;
        while (first_split != slots && first_split > 0 &&
               last_split - first_split + 1 < max_chains && tier_at(first_split - 1) == tier::split)
            first_split--;
        // The others in order, up to max_chains of a tier at a time: those before
        // from *link, those after from rest.
        struct list *rest = nullptr;
        struct list **rest_end = &rest;
        struct list ***to = &link;
        chains pieces{};
        pieces.cached = std::accumulate(batch.lengths, batch.lengths + nbr, std::size_t{0}) <=
                        cached_nodes;
        tier pieces_tier = tier::digits;
        for (unsigned piece = 0; piece <= nbr_pieces; piece++) {
            bool passing = piece == first_split;
            tier t = passing || piece == nbr_pieces ? tier::digits : tier_at(piece);
            if (pieces.nbr > 0 && (passing || piece == nbr_pieces || pieces.nbr == max_chains ||
                                   t != pieces_tier))
                *to = sort_batch(*to, pieces, opposite(o), pieces_tier, depth + 1);
            if (passing) {
                to = &rest_end;
                piece = last_split;
            } else if (piece < nbr_pieces) {
                unsigned slot = pieces_at[piece];
                pieces.add(heads[slot], lengths[slot], ors[slot / each]);
                pieces_tier = t;
            }
        }
        if (last_split == slots)
            break;
        if (rest != nullptr) {
            *rest_end = after;
            after_end = after == nullptr ? rest_end : after_end;
            after = rest;
        }
        batch.nbr = 0;
        for (unsigned piece = first_split; piece <= last_split; piece++) {
            unsigned slot = pieces_at[piece];
            batch.add(heads[slot], lengths[slot], ors[slot / each]);
        }
        o = opposite(o);
    }
    if (after == nullptr)
        return link;
    *link = after;
    return after_end;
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

void list_sort(struct list **l)
{
    if (l == nullptr || *l == nullptr)
        return;
    // The first walk stops after long_list nodes of a list neither ascending
    // nor strictly descending whose keys differ in their top bit: the first
    // split of such a list, by its top bits into all its slots, walks it all
    // again and finds what this walk would.
    std::size_t nbr_nodes = 0;
    bool in_order = true;
    bool descending = true; // strictly: turned round, it is sorted and stable
    unsigned first_key = key_of(*l);
    unsigned differ = 0;
    int previous = INT_MIN;
    const struct list *tmp = *l;
    for (; tmp != nullptr &&
           (in_order || descending || nbr_nodes < long_list || differ <= INT_MAX);
         tmp = tmp->next) {
        in_order &= previous <= tmp->data;
        descending &= nbr_nodes == 0 || previous > tmp->data;
        previous = tmp->data;
        differ |= key_of(tmp) ^ first_key;
        nbr_nodes++;
    }
    if (in_order)
        return;
    if (descending) {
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
    chains whole{};
    if (tmp != nullptr) // longer: any bit may vary
        whole.add(*l, longest, UINT_MAX);
    else
        whole.add(*l, static_cast<length_type>(std::min<std::size_t>(nbr_nodes, longest)), differ);
    bool fits = tmp == nullptr && (nbr_nodes <= resident_nodes ||
                                   static_cast<unsigned>(std::bit_width(differ)) <=
                                       bits_of(list_buckets));
    *(fits ? sort_digits<list_buckets>(l, whole, order::forward)
           : split_chains<split_slots>(l, whole, order::forward, 0)) = nullptr;
}
