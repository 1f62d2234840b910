// SPDX-License-Identifier: MIT
// list_sort: a stable sort that relinks the nodes, allocates nothing and
// keeps its whole call chain within 8 KiB of stack.
//
// Method. A key is a node's value with its sign bit flipped, so that unsigned
// order is signed order. Two nodes are put in order at once. A first walk
// counts the nodes, those less than the one before (descents), and the key
// bits that vary: a list with no descent is in order (it stops there), and
// one strictly descending, a descent at every node, is turned round, which
// sorts it stably. A list of dominant_list nodes or more whose first nodes
// are mostly one key is cut in one walk around that key, into the nodes below
// it, those of it, in order already, and those above, and the two sides are
// sorted as lists of their own (sort_around): splits by top bits would walk
// the nodes of that key again at every level. Lists and sides sort by one of
// three tiers, each for the lists where it is the fastest:
//
// - Up to 256 nodes, arrays on the stack (sort_short): each node's key in the
//   high half of a 64-bit number and its position in the low half, ranked up
//   to 64 nodes (rank_array: no branch to mispredict), else sorted by
//   std::sort (sort_array), the nodes relinked in that order. No pass over
//   buckets pays for itself this short, but on a list of more than 128 nodes
//   as out of order as random values, where nearly every other comparison of
//   std::sort mispredicts: that list goes to the next tier.
// - Up to resident_nodes nodes, or keys that vary in one digit of 7 bits: by
//   distributions on digits, from the lowest up, leaving out the digits in
//   which no key differs (sort_digits). The list stays in the cache from one
//   pass to the next.
// - Longer lists: splits by the top bits that vary (split_chains) into
//   pieces, and of pieces longer than resident_nodes (of the first split)
//   or longest_piece (deeper) again, until the pieces fit in the nearest
//   cache; then each piece by its digits. Here the time is
//   the cache misses of passes over memory, one per node, and a walk along one
//   chain waits for each in turn: so every pass walks up to max_chains chains
//   together, one node of each per round, all of a round's loads before its
//   stores (walk_together), and eight misses overlap in about the time of
//   two. On a long list out of order whose first long_list nodes vary in
//   more bits than one digit's, the first walk stops after them, and the
//   first split's pass does the rest of its work. If those nodes share their
//   top bit, they are a sample: the first split takes the top bits that vary
//   in it, and sends the keys outside its common prefix to two more pieces,
//   below and above, linked before and after the others, whose bits it finds
//   as it goes; else it takes the top bits of all 32. A long chain that the
//   top bits of skewed keys leave alone is split again in the same frame, by
//   the bits that vary in it, counted as it was split. The first distribution
//   of pieces still in memory walks them together; the later ones, in the
//   cache, take each piece alone.
//
// Stability. A chain holds its nodes forward (in the order that the sort
// keeps among equal keys) or reversed (enum order). A distribution walks a
// chain in order and appends each node to its bucket, which keeps their order,
// or puts it in front, which needs no tail and turns the order round. A split
// only puts in front: its pieces are in the opposite order to its chain. The
// first distribution of a piece on its digits puts in front if the piece is
// reversed and appends if not, so that every bucket, and the piece, comes out
// forward; the later ones append. A split sends each node to the piece of its
// top digit, or of its side of a sample's prefix, and the pieces are linked in
// the order of their keys, so nodes of equal keys stay in one piece, in their
// order.
//
// Links. A step that sorts nodes from *link stores the first of them through
// link and returns the address of the link after the last of them, which it
// leaves for its caller to set: to the next piece, or to null at the end.
// The steps that sort a whole list (sort_short, sort_long, sort_counted,
// sort_around) end it with null themselves and return that link.
//
// Stack. Each step with an array has a frame of its own, not inlined, so that
// short lists set up none of them. Frames, g++ -O2 (-fstack-usage, bytes):
// list_sort 16 (with the first walk); sort_short 280, 1,432 and 4,176 with
// 16, 64 and 256 slots; std::sort's recursion, 16 levels of 48;
// sort_long_list 48; sort_around 144; sort_long 144; split_chains 1,792 with
// 128 slots (chain heads and piece lengths), 1,248 with 64; sort_digits
// 2,256, 1,232 and 720 with 128, 64 and 32 buckets (heads and tails); a
// distribution 320. Splits nest split_depth frames deep at most, the last
// with 64 slots, and the deeper the frame that sorts pieces by their digits,
// the fewer its buckets: the sort writes at most 6,927 bytes of stack with
// g++ or clang at -O0, 6,695 at g++ -O3 (tests/stack_test.cpp).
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

/* Lists no longer than this are sorted by ranks (rank_array), in arrays of
 * this size or, up to tiny_list, of that size, a smaller frame. */
constexpr std::size_t ranked_list = 64;
constexpr std::size_t tiny_list = 16;

/* A list longer than this, out of order at nearly as many nodes as random
 * values are (disordered), is sorted by its digits, not in arrays:
 * std::sort's comparisons on it mispredict so often that 256 random nodes
 * took nearly three times as long. Lists nearer their order, whose
 * comparisons the processor predicts, still go to the arrays. */
constexpr std::size_t disordered_short = 128;

/* Whether nbr_nodes nodes, descents of them less than the one before, are
 * out of order nearly as often as random values (one node in two). */
bool disordered(std::size_t descents, std::size_t nbr_nodes)
{
    return descents >= nbr_nodes / 16 * 7;
}

static_assert(short_list <= std::uint64_t{1} << 32, "a position fits in the low half");

/* A chain no longer than this fits in the cache while its digits are sorted. */
constexpr std::size_t resident_nodes = 1024;

/* Chains that a split walked together and left no longer than this in all
 * are still in the cache: their first distributions need no overlap. */
constexpr std::size_t cached_nodes = 8 * resident_nodes;

/* A split aims at pieces of about this many nodes, whose digits are then
 * sorted in the nearest cache: it takes the fewest pieces, a power of two,
 * that hold at most split_average nodes each on average, so that they hold
 * two thirds to one and a half times piece_nodes (pieces of half as many made
 * the passes on their digits cost half as much again); a piece longer than
 * longest_piece is split again. */
constexpr std::size_t piece_nodes = 256;
constexpr std::size_t split_average = piece_nodes + piece_nodes / 2;
constexpr std::size_t longest_piece = 2 * piece_nodes;

/* The chains that one loop walks together, at most. */
constexpr unsigned max_chains = 8;

/* The pieces of one split, shared out among the chains that it splits. */
constexpr unsigned split_slots = 128;

/* The buckets of a sort by digits, shared out among its chains, at most. */
constexpr unsigned list_buckets = 128;

/* A list this long or longer whose first sample_nodes nodes are mostly one
 * key is first cut around that key (sort_around). */
constexpr std::size_t dominant_list = 16384;
constexpr std::size_t sample_nodes = 256;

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
    bool cached;  // all just walked, few enough to be in the cache
    bool sampled; // one chain, whose differs are only its first nodes'
};

/* Adds a chain to batch. */
void add(chains &batch, struct list *head, length_type length, unsigned differ)
{
    batch.heads[batch.nbr] = head;
    batch.lengths[batch.nbr] = length;
    batch.differs[batch.nbr] = differ;
    batch.nbr++;
}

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
 * each of shortest nodes at least, walked together, on the digit of count
 * values at shift: chain c's nodes go to the buckets first and last from
 * c * each, in front if o is reversed and after if not, so that each chain
 * comes out forward. Sets each head to its chain so sorted and ends[c] to the
 * link after its last node, set to null. The one distribution on digits.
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
 * Distributes the chains from heads[0] to heads[nbr - 1], in order o, each of
 * shortest nodes at least and with each buckets, walked together, on the
 * digits of at most most bits from bit low up to bit high, but those in which
 * differ has no bit; chains still reversed after them are turned round
 * through one bucket. Returns their order then: forward.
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
 * Sorts the chains of batch, in order o, by distributions on their digits
 * from the lowest up. Chains whose nodes are likely in memory (not just split
 * in the cache) are walked together, each with its share of the buckets: on
 * every digit if one is longer than resident_nodes, else on the lowest. Then
 * each chain alone, with all the buckets. Links the sorted chains one after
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

/*
 * The tier of a chain sorted below depth frames of split_chains. A piece of
 * the first split is split again only if it is longer than resident_nodes,
 * as a whole list is: the pieces of 512 to 1,024 nodes that the first split
 * of 65,536 to 131,072 leaves took a tenth to a fifth longer split again. A
 * deeper piece is split again if longer than longest_piece: so are the long
 * pieces of skewed keys (exponential values, 10,000,000 nodes, took 1.4
 * times as long with resident_nodes at every depth).
 */
tier tier_of(length_type length, unsigned differ, unsigned depth)
{
    bool split = length > (depth == 1 ? resident_nodes : longest_piece) &&
                 static_cast<unsigned>(std::popcount(differ)) > few_bits && depth < split_depth;
    return split ? tier::split : tier::digits;
}

/* The slots of a split below depth frames of split_chains: fewer at the deepest. */
template <unsigned depth>
constexpr unsigned slots_at = depth + 1 < split_depth ? split_slots : split_slots / 2;

/* A split of a sampled chain sends the keys outside its first nodes' prefix
 * to two more pieces, of the keys below that prefix and above it. */
constexpr unsigned outside_pieces = 2;

/* The pieces of one split, in the order of their keys. */
template <unsigned slots>
struct split_pieces {
    struct list *heads[slots + outside_pieces];
    length_type lengths[slots + outside_pieces];
    std::uint8_t at[slots + outside_pieces]; // the slot of each piece, in order
    unsigned differs[max_chains];            // the bits that vary in each chain, below its digit
    unsigned each;                           // the slots of each chain
    unsigned nbr;
    unsigned first_split; // the pieces to split again, if any: the last max_chains
    unsigned last_split;  // of a run at most, up to the last to split; else nbr
};

/* The tier of the piece-th piece of split below depth frames; past the last, digits. */
template <unsigned slots>
tier piece_tier(const split_pieces<slots> &split, unsigned piece, unsigned depth)
{
    if (piece == split.nbr)
        return tier::digits;
    unsigned slot = split.at[piece];
    return tier_of(split.lengths[slot], split.differs[slot / split.each], depth);
}

/*
 * Splits the chains of batch, walked together, each by the top bits that vary
 * in it, as many as pieces of about piece_nodes need (split_average) and its
 * share of the slots allows; counts the pieces and finds the bits that vary in
 * each chain.
 * A sampled chain is split by the top bits that vary in its first nodes, and
 * its keys whose bits above those differ from the first nodes' go to the
 * outside pieces, the slots of a chain after it: below, then above. Finds the
 * last pieces to split again below depth frames of split_chains.
 */
template <unsigned slots>
void split_pass(chains &batch, split_pieces<slots> &split, unsigned depth)
{
    unsigned nbr = batch.nbr;
    unsigned each = slots_each(slots, nbr);
    unsigned shifts[max_chains];
    unsigned counts[max_chains];
    unsigned ands[max_chains];
    auto start = [&](unsigned chain, unsigned shift, unsigned count) {
        shifts[chain] = shift;
        counts[chain] = count;
        split.differs[chain] = 0;
        ands[chain] = UINT_MAX;
        std::fill_n(split.heads + chain * each, count, nullptr);
        std::fill_n(split.lengths + chain * each, count, 0);
    };
    for (unsigned chain = 0; chain < nbr; chain++) {
        auto bit_count = static_cast<unsigned>(std::bit_width(batch.differs[chain]));
        unsigned wanted = batch.lengths[chain] == longest
                              ? bits_of(each)
                              : static_cast<unsigned>(std::bit_width(
                                    (batch.lengths[chain] - std::size_t{1}) / split_average));
        unsigned width = std::min({bits_of(each), bit_count, wanted});
        start(chain, bit_count - width, 1U << width);
    }
    auto place = [&](unsigned chain, unsigned slot, struct list *tmp, unsigned key) {
        split.lengths[slot] += static_cast<length_type>(split.lengths[slot] != longest);
        split.differs[chain] |= key;
        ands[chain] &= key;
        push_front(&split.heads[slot], tmp);
    };
    unsigned nbr_differs = nbr;
    if (batch.sampled) {
        // (No digit splits the outside pieces: their differs keep every bit.)
        start(nbr_differs++, std::numeric_limits<unsigned>::digits, outside_pieces);
        auto sample_bits = static_cast<unsigned>(std::bit_width(batch.differs[0]));
        unsigned prefix = key_of(batch.heads[0]) >> sample_bits;
        walk_together(batch.heads, 1, 0, [&](unsigned, struct list *tmp, unsigned key) {
            unsigned high = key >> sample_bits;
            if (high == prefix)
                place(0, (key >> shifts[0]) & (counts[0] - 1), tmp, key);
            else
                place(1, each + static_cast<unsigned>(high > prefix), tmp, key);
        });
    } else {
        std::size_t shortest = *std::min_element(batch.lengths, batch.lengths + nbr);
        walk_together(
            batch.heads, nbr, shortest, [&](unsigned chain, struct list *tmp, unsigned key) {
                place(chain, chain * each + ((key >> shifts[chain]) & (counts[chain] - 1)), tmp,
                      key);
            });
    }
    for (unsigned chain = 0; chain < nbr_differs; chain++)
        split.differs[chain] = bits_below(split.differs[chain] ^ ands[chain], shifts[chain]);
    split.each = each;
    split.nbr = 0;
    constexpr unsigned none = slots + outside_pieces;
    split.last_split = none;
    auto add_slot = [&](unsigned slot) {
        if (split.heads[slot] != nullptr) {
            if (tier_of(split.lengths[slot], split.differs[slot / each], depth) == tier::split)
                split.last_split = split.nbr;
            split.at[split.nbr++] = static_cast<std::uint8_t>(slot);
        }
    };
    if (batch.sampled)
        add_slot(each);
    for (unsigned chain = 0; chain < nbr; chain++) {
        for (unsigned slot = chain * each; slot < chain * each + counts[chain]; slot++)
            add_slot(slot);
    }
    if (batch.sampled)
        add_slot(each + 1);
    if (split.last_split == none) {
        split.first_split = split.last_split = split.nbr;
        return;
    }
    split.first_split = split.last_split;
    while (split.first_split > 0 && split.last_split - split.first_split + 1 < max_chains &&
           piece_tier(split, split.first_split - 1, depth) == tier::split)
        split.first_split--;
}

/* Adds the piece-th piece of split to batch. */
template <unsigned slots>
void add_piece(chains &batch, const split_pieces<slots> &split, unsigned piece)
{
    unsigned slot = split.at[piece];
    add(batch, split.heads[slot], split.lengths[slot], split.differs[slot / split.each]);
}

template <unsigned depth>
LISTS_NOINLINE struct list **split_chains(struct list **link, chains &batch, order o);

/*
 * Sorts the chains of batch, all of tier t, in order o, below depth frames of
 * split_chains, and links them from *link. The deeper, the fewer the slots
 * and buckets of the frames, which keeps the sort within its stack.
 */
template <unsigned depth>
struct list **sort_batch(struct list **link, chains &batch, order o, tier t)
{
    if constexpr (depth < split_depth) {
        if (t == tier::split)
            return split_chains<depth>(link, batch, o);
    }
    if constexpr (depth + 1 < split_depth)
        return sort_digits<list_buckets>(link, batch, o);
    else if constexpr (depth < split_depth)
        return sort_digits<list_buckets / 2>(link, batch, o);
    else
        return sort_digits<list_buckets / 4>(link, batch, o);
}

/*
 * Sorts the chains of batch, in order o, below depth other frames of this
 * function: splits them (split_pass), then sorts the pieces in order, up to
 * max_chains of a tier at a time, long ones by a further split, the others by
 * their digits. The last pieces to split are split by this frame again, once
 * the pieces after them are sorted and set aside, so that a chain that stays
 * long (keys skewed in their top bits) costs no frame. Links the sorted
 * nodes from *link.
 */
template <unsigned depth>
LISTS_NOINLINE struct list **split_chains(struct list **link, chains &batch, order o)
{
    struct list *after = nullptr;      // sorted, to follow all the others
    struct list **after_end = nullptr; // the link after after's last node
    for (;;) {
        split_pieces<slots_at<depth>> split;
        split_pass(batch, split, depth + 1);
        // The other pieces: those before the ones to split again from *link,
        // those after from rest.
        struct list *rest = nullptr;
        struct list **rest_end = &rest;
        struct list ***to = &link;
        chains pieces{};
        pieces.cached = std::accumulate(batch.lengths, batch.lengths + batch.nbr, std::size_t{0}) <=
                        cached_nodes;
        tier pieces_tier = tier::digits;
        for (unsigned piece = 0; piece <= split.nbr; piece++) {
            bool passing = piece == split.first_split;
            tier t = piece_tier(split, piece, depth + 1);
            if (pieces.nbr > 0 &&
                (passing || piece == split.nbr || pieces.nbr == max_chains || t != pieces_tier)) {
                *to = sort_batch<depth + 1>(*to, pieces, opposite(o), pieces_tier);
                pieces.nbr = 0;
            }
            if (passing && piece < split.nbr) {
                to = &rest_end;
                piece = split.last_split;
            } else if (piece < split.nbr) {
                add_piece(pieces, split, piece);
                pieces_tier = t;
            }
        }
        if (split.first_split == split.nbr)
            break;
        if (rest != nullptr) {
            *rest_end = after;
            after_end = after == nullptr ? rest_end : after_end;
            after = rest;
        }
        batch.nbr = 0;
        batch.sampled = false;
        for (unsigned piece = split.first_split; piece <= split.last_split; piece++)
            add_piece(batch, split, piece);
        o = opposite(o);
    }
    if (after == nullptr)
        return link;
    *link = after;
    return after_end;
}

/*
 * Links the nbr_nodes nodes node_at(0), node_at(1), ... one after another
 * from *l. Ends the list with null and returns the link that holds it.
 */
template <class NodeAt>
struct list **link_in_order(struct list **l, std::size_t nbr_nodes, NodeAt node_at)
{
    struct list **link = l;
    for (std::size_t ind = 0; ind < nbr_nodes; ind++) {
        struct list *node = node_at(ind);
        *link = node;
        link = &node->next;
    }
    *link = nullptr;
    return link;
}

/*
 * Relinks the nbr_nodes nodes from *l in the order of their numbers in keys,
 * each node's key in the high half and its position in nodes in the low half,
 * so that no two numbers are equal and their sort, whatever its method, is
 * stable. Ends the list with null and returns the link that holds it.
 */
struct list **sort_array(struct list **l, std::uint64_t *keys, struct list *const *nodes,
                         std::size_t nbr_nodes)
{
    std::sort(keys, keys + nbr_nodes);
    return link_in_order(l, nbr_nodes,
                         [&](std::size_t ind) { return nodes[keys[ind] & UINT32_MAX]; });
}

/*
 * Relinks the nbr_nodes nodes from *l, at most capacity, in the order of
 * their numbers in keys, as sort_array does, by ranks: a node's rank is how
 * many numbers are less than its own, counted with no branch, where a sort
 * of random values mispredicts at every other comparison. 8 random nodes took
 * 0.4 of std::sort's time, 64 nodes 0.9; beyond, the comparisons of every
 * pair cost more than the mispredictions.
 */
template <std::size_t capacity>
struct list **rank_array(struct list **l, const std::uint64_t *keys, struct list *const *nodes,
                         std::size_t nbr_nodes)
{
    struct list *ranked[capacity];
    for (std::size_t ind = 0; ind < nbr_nodes; ind++) {
        std::size_t rank = 0;
        for (std::size_t other = 0; other < nbr_nodes; other++)
            rank += static_cast<std::size_t>(keys[other] < keys[ind]);
        ranked[rank] = nodes[ind];
    }
    return link_in_order(l, nbr_nodes, [&](std::size_t ind) { return ranked[ind]; });
}

/*
 * Sorts the list from *l, of at most capacity nodes, in arrays: by ranks up to
 * ranked_list nodes, else by sort_array. Ends the list with null and returns
 * the link that holds it.
 */
template <std::size_t capacity>
LISTS_NOINLINE struct list **sort_short(struct list **l)
{
    std::uint64_t keys[capacity];
    struct list *nodes[capacity];
    std::size_t nbr_nodes = 0;
    for (struct list *tmp = *l; tmp != nullptr; tmp = tmp->next) {
        nodes[nbr_nodes] = tmp;
        keys[nbr_nodes] = std::uint64_t{key_of(tmp)} << 32U | nbr_nodes;
        nbr_nodes++;
    }
    if constexpr (capacity <= ranked_list)
        return rank_array<capacity>(l, keys, nodes, nbr_nodes);
    else
        return sort_array(l, keys, nodes, nbr_nodes);
}

/*
 * Sorts the list from *l of nbr_nodes nodes, 2 to short_list, in the smallest
 * arrays that hold it. Ends the list with null and returns the link that
 * holds it.
 */
struct list **sort_in_arrays(struct list **l, std::size_t nbr_nodes)
{
    if (nbr_nodes <= tiny_list)
        return sort_short<tiny_list>(l);
    if (nbr_nodes <= ranked_list)
        return sort_short<ranked_list>(l);
    return sort_short<short_list>(l);
}

/*
 * Sorts the list from *l, longer than disordered_short, of nbr_nodes nodes
 * whose keys vary in the bits in differ; or, if not known (whole false), of
 * more nodes, the keys of the first nbr_nodes varying in differ. If these
 * share their top bit, they are a sample whose bits the first split takes
 * (split_pass). Ends the list with null and returns the link that holds it.
 */
LISTS_NOINLINE struct list **sort_long(struct list **l, std::size_t nbr_nodes, unsigned differ,
                                       bool whole)
{
    chains list{};
    list.sampled = !whole && differ <= INT_MAX;
    add(list, *l, static_cast<length_type>(std::min<std::size_t>(nbr_nodes, longest)),
        whole || list.sampled ? differ : UINT_MAX);
    bool fits = whole && (nbr_nodes <= resident_nodes ||
                          static_cast<unsigned>(std::bit_width(differ)) <= bits_of(list_buckets));
    struct list **end = fits ? sort_digits<list_buckets>(l, list, order::forward)
                             : split_chains<0>(l, list, order::forward);
    *end = nullptr;
    // (end is a node's link, not one of list's: the list holds nodes.)
    return end; // NOLINT(clang-analyzer-core.StackAddressEscape)
}

/*
 * Sorts the list from *l of nbr_nodes nodes whose keys vary in the bits in
 * differ, by the tier that its length calls for. Ends the list with null and
 * returns the link that holds it.
 */
struct list **sort_counted(struct list **l, std::size_t nbr_nodes, unsigned differ)
{
    if (nbr_nodes <= 1)
        return nbr_nodes == 0 ? l : &(*l)->next;
    if (nbr_nodes <= short_list)
        return sort_in_arrays(l, nbr_nodes);
    return sort_long(l, nbr_nodes, differ, true);
}

/* Whether every node of l, not empty, holds a value greater than the next one's. */
bool strictly_descending(const struct list *l)
{
    for (; l->next != nullptr; l = l->next) {
        if (l->data <= l->next->data)
            return false;
    }
    return true;
}

/*
 * The key that holds most of the first sample_nodes nodes of l, at least
 * three quarters of them, found by a majority vote and then counted; false
 * if no key does.
 */
bool dominant_key(const struct list *l, unsigned &key)
{
    unsigned votes = 0;
    const struct list *tmp = l;
    for (std::size_t ind = 0; ind < sample_nodes; ind++, tmp = tmp->next) {
        if (votes == 0)
            key = key_of(tmp);
        votes = key_of(tmp) == key ? votes + 1 : votes - 1;
    }
    std::size_t count = 0;
    tmp = l;
    for (std::size_t ind = 0; ind < sample_nodes; ind++, tmp = tmp->next)
        count += static_cast<std::size_t>(key_of(tmp) == key);
    return count >= sample_nodes / 4 * 3;
}

/* The nodes of one key, or of keys on one side of it, in the order of the list. */
struct part {
    struct list *head = nullptr;
    struct list **end = &head; // the link after the last node
    std::size_t nbr_nodes = 0;
    unsigned ors = 0;         // the keys' bits, or-ed
    unsigned ands = UINT_MAX; // and and-ed
};

/*
 * Sorts the list from *l, whose first nodes hold mostly key, by one walk
 * that appends each node to the part of the keys below key, of key, or above
 * it; the part of key is in order, and the two others are sorted as lists of
 * their own. Ends the list with null and returns the link that holds it.
 * If the nodes of other keys come to outnumber those of key by
 * sample_nodes, the walk stops there, the parts and the rest of the list are
 * linked in that order, which keeps the nodes of every key in their order,
 * and it returns null: the list is still to sort.
 */
LISTS_NOINLINE struct list **sort_around(struct list **l, unsigned key)
{
    part parts[3];
    std::size_t others = 0;
    struct list *tmp = *l;
    while (tmp != nullptr && others <= parts[1].nbr_nodes + sample_nodes) {
        struct list *next = tmp->next;
        unsigned node_key = key_of(tmp);
        part &to =
            parts[static_cast<unsigned>(node_key >= key) + static_cast<unsigned>(node_key > key)];
        *to.end = tmp;
        to.end = &tmp->next;
        to.nbr_nodes++;
        to.ors |= node_key;
        to.ands &= node_key;
        others += static_cast<std::size_t>(node_key != key);
        tmp = next;
    }
    struct list **link = l;
    for (unsigned side = 0; side < 3; side++) {
        part &p = parts[side];
        *link = p.head;
        *p.end = nullptr;
        if (tmp == nullptr && side != 1)
            link = sort_counted(link, p.nbr_nodes, p.ors ^ p.ands);
        else if (p.head != nullptr)
            link = p.end;
    }
    if (tmp == nullptr)
        return link;
    *link = tmp;
    return nullptr;
}

/*
 * Sorts a list longer than disordered_short, as sort_long does: first around
 * a key that holds most of its first nodes, if the list is long enough for
 * the walk to pay, and the cut keeps on.
 */
LISTS_NOINLINE void sort_long_list(struct list **l, std::size_t nbr_nodes, unsigned differ,
                                   bool whole)
{
    unsigned key = 0;
    if (nbr_nodes >= dominant_list && dominant_key(*l, key) && sort_around(l, key) != nullptr)
        return;
    sort_long(l, nbr_nodes, differ, whole);
}

/*
 * Sorts a list of one node or more; two are put in order at once, with no
 * call. The first walk only counts, compares and ors, in as tight a loop as
 * it can: a short list is gathered into its arrays by a second walk, from
 * the cache. The first walk stops after long_list nodes of a list out of
 * order whose keys vary in more bits than one digit's: the first split of
 * such a list, into all its slots by the top bits that vary in those nodes
 * (by its top bits if they differ in the top bit), walks it all again and
 * finds what this walk would. A list whose first nodes vary in one digit is
 * walked whole: it may need no split. Its descents choose between the
 * arrays and the digits for 129 to 256 nodes (disordered).
 */
void sort_list(struct list **l)
{
    struct list *first = *l;
    struct list *second = first->next;
    if (second == nullptr)
        return;
    if (second->next == nullptr) {
        if (second->data < first->data) {
            second->next = first;
            first->next = nullptr;
            *l = second;
        }
        return;
    }
    std::size_t nbr_nodes = 1;
    std::size_t descents = 0; // nodes less than the one before
    unsigned first_key = key_of(first);
    unsigned differ = 0;
    int previous = first->data;
    struct list *tmp = second;
    auto visit = [&](const struct list *node) {
        descents += static_cast<std::size_t>(previous > node->data);
        previous = node->data;
        differ |= key_of(node) ^ first_key;
        nbr_nodes++;
    };
    for (; tmp != nullptr && nbr_nodes < long_list; tmp = tmp->next)
        visit(tmp);
    if (tmp != nullptr &&
        (descents == 0 || static_cast<unsigned>(std::bit_width(differ)) <= bits_of(list_buckets))) {
        for (; tmp != nullptr; tmp = tmp->next) // the rest, counted without a bound
            visit(tmp);
    }
    if (descents == 0)
        return;
    // Turned round, a strictly descending list is sorted, stably. (A walk
    // that stopped early saw only its first nodes.)
    if (descents == nbr_nodes - 1 && (tmp == nullptr || strictly_descending(*l)))
        list_reverse(l);
    else if (nbr_nodes <= short_list &&
             (nbr_nodes <= disordered_short || !disordered(descents, nbr_nodes)))
        sort_in_arrays(l, nbr_nodes);
    else
        sort_long_list(l, nbr_nodes, differ, tmp == nullptr);
}

} // namespace

void list_sort(struct list **l)
{
    if (l == nullptr || *l == nullptr)
        return;
    sort_list(l);
}
