// SPDX-License-Identifier: MIT
// lists_ordering.hpp - sort, merge and unique for the lists of lists.h, by a
// comparison that the compiler can inline.
//
// less(a, b) is a strict weak order on values, as for std::sort: true when a
// goes before b. same(a, b) tells whether b repeats a. Both are called on the
// values of the nodes as const int, and must not change the list. Nothing
// here allocates or throws; if less or same throws, the list is left
// well-formed with every node in it and none leaked.
#ifndef LISTS_ORDERING_HPP
#define LISTS_ORDERING_HPP

#include "lists.h"

#ifdef _MSVC_LANG
#define LISTS_ORDERING_CPLUSPLUS _MSVC_LANG
#else
#define LISTS_ORDERING_CPLUSPLUS __cplusplus
#endif

#if LISTS_ORDERING_CPLUSPLUS < 202002L
#error "lists_ordering.hpp needs C++20 (-std=c++20)"
#else

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace lists::ordering {

namespace detail {

/* Links the chain detached after the last node of the chain from *link. */
inline void link_at_end(::list **link, ::list *detached) noexcept
{
    while (*link != nullptr)
        link = &(*link)->next;
    *link = detached;
}

/*
 * A merge under way: the merged nodes from the first up to *link, and the
 * nodes of the two chains a and b still to merge; a is null once the merge
 * is done.
 */
struct merge_state {
    ::list **link;
    ::list *a;
    ::list *b;
};

/* If less throws, links a and then b after the merged nodes, so that every node is in the chain. */
class merge_guard {
public:
    explicit merge_guard(merge_state &m) noexcept : m_(m) {}
    merge_guard(const merge_guard &) = delete;
    merge_guard &operator=(const merge_guard &) = delete;
    ~merge_guard()
    {
        if (m_.a == nullptr)
            return;
        *m_.link = m_.a;
        link_at_end(m_.link, m_.b);
    }

private:
    merge_state &m_;
};

/*
 * second if take_second, else first; node, or fallback if node is null. On
 * x86-64 a conditional move, which compilers would otherwise turn into a
 * branch that a random order mispredicts half the time.
 */
template <class T>
inline T pick(bool take_second, T first, T second) noexcept
{
#if defined(__GNUC__) && defined(__x86_64__)
    __asm__("testb %1, %1\n\tcmovnz %2, %0" : "+r"(first) : "q"(take_second), "r"(second) : "cc");
    return first;
#else
    return take_second ? second : first;
#endif
}

inline ::list *or_else(::list *node, ::list *fallback) noexcept
{
#if defined(__GNUC__) && defined(__x86_64__)
    __asm__("testq %0, %0\n\tcmovzq %1, %0" : "+r"(node) : "r"(fallback) : "cc");
    return node;
#else
    return node != nullptr ? node : fallback;
#endif
}

/* Starts reading node (null allowed) into the cache, where the compiler can. */
inline void prefetch(const ::list *node) noexcept
{
#if defined(__GNUC__)
    __builtin_prefetch(node);
#else
    static_cast<void>(node);
#endif
}

/*
 * Merges the chains a and b (neither empty), both ordered by less, stably
 * (the nodes of a first among equals), storing the first node through link.
 *
 * Of each chain the loop holds the first node, its value and the node after
 * it, and reads that node's value and link while it compares: the loads of
 * the next step never wait on the comparison, and a chain's misses overlap
 * the other's. Nothing branches on the comparison: the node taken and the
 * chain it came from are selected by conditional moves, so that random
 * orders cost no mispredictions.
 */
template <class Less>
void merge_chains(::list **link, ::list *a, ::list *b, Less &less)
{
    merge_state m{link, a, b};
    merge_guard guard(m);
    int a_data = a->data;
    int b_data = b->data;
    ::list *a_next = a->next;
    ::list *b_next = b->next;
    for (;;) {
        bool take_b = less(std::as_const(b_data), std::as_const(a_data));
        // The nodes after the next ones, read from a node that exists.
        ::list *a_ahead = or_else(a_next, m.a);
        ::list *b_ahead = or_else(b_next, m.b);
        int a_next_data = a_ahead->data;
        int b_next_data = b_ahead->data;
        ::list *a_after = a_ahead->next;
        ::list *b_after = b_ahead->next;
        prefetch(a_after);
        prefetch(b_after);
        ::list *taken = pick(take_b, m.a, m.b);
        *m.link = taken;
        m.link = &taken->next;
        if (pick(take_b, a_next, b_next) == nullptr) {
            *m.link = pick(take_b, m.b, m.a);
            m.a = nullptr;
            return;
        }
        m.a = pick(take_b, a_next, m.a);
        a_data = pick(take_b, a_next_data, a_data);
        a_next = pick(take_b, a_after, a_next);
        m.b = pick(take_b, m.b, b_next);
        b_data = pick(take_b, b_data, b_next_data);
        b_next = pick(take_b, b_next, b_after);
    }
}

/*
 * The same merge as a walk along a that branches on each comparison, storing
 * a link only where the merged order changes chains and keeping the current
 * node of each chain in a register. On long lists whose nodes are scattered
 * over memory, the loads that the processor issues ahead of a predicted
 * branch overlap the misses of the two chains, which the selecting loop
 * above cannot do as well; on nodes in the cache, where half the branches
 * mispredict, it is slower. merge() walks; the sort, whose runs are in the
 * cache, selects, and so does a merge whose every comparison is a call, as
 * from C (merge_lists).
 */
template <class Less>
void merge_walking(::list **link, ::list *a, ::list *b, Less &less)
{
    // m.a is the chain that *m.link designates, m.b the other one, detached.
    merge_state m{link, a, b};
    merge_guard guard(m);
    for (;;) {
        while (!less(std::as_const(b->data), std::as_const(a->data))) {
            m.link = &a->next;
            a = a->next;
            m.a = a;
            if (a == nullptr) {
                *m.link = b;
                return;
            }
        }
        *m.link = b;
        m.a = b;
        m.b = a;
        do {
            m.link = &b->next;
            b = b->next;
            m.a = b;
            if (b == nullptr) {
                *m.link = a;
                return;
            }
        } while (less(std::as_const(b->data), std::as_const(a->data)));
        *m.link = a;
        m.a = a;
        m.b = b;
    }
}

/* How merge_lists merges: merge_walking or merge_chains. */
enum class merge_loop { walking, selecting };

/* merge() with the loop of Loop. */
template <merge_loop Loop, class Less>
void merge_lists(::list **l, ::list *other, Less &less)
{
    if (l == nullptr || other == *l || other == nullptr)
        return;
    if (*l == nullptr) {
        *l = other;
        return;
    }
    if constexpr (Loop == merge_loop::walking)
        merge_walking(l, *l, other, less);
    else
        merge_chains(l, *l, other, less);
}

/* Runs of sorted nodes, at most one per level, the run of a level twice as long as the one below.
 */
constexpr unsigned levels = 64;

/*
 * The state of a sort: the nodes not yet taken from the input, the run being
 * carried up, and runs[level] for the levels below used (those above are not
 * set), each run earlier in the list than those below it; l is null once the
 * sort is done.
 */
struct sort_state {
    ::list **l;
    ::list *input;
    ::list *carry;
    unsigned used;
    ::list *runs[levels];
};

/* If less throws, links every node back into *l, in no particular order. */
class sort_guard {
public:
    explicit sort_guard(sort_state &s) noexcept : s_(s) {}
    sort_guard(const sort_guard &) = delete;
    sort_guard &operator=(const sort_guard &) = delete;
    ~sort_guard()
    {
        if (s_.l == nullptr)
            return;
        *s_.l = s_.input;
        link_at_end(s_.l, s_.carry);
        for (unsigned level = 0; level < s_.used; level++)
            link_at_end(s_.l, s_.runs[level]);
    }

private:
    sort_state &s_;
};

/* Merges carry, the latest run, into the runs from level up, until a level is free for it. */
template <class Less>
void push_run(sort_state &s, unsigned level, Less &less)
{
    for (; level < s.used && s.runs[level] != nullptr; level++) {
        ::list *earlier = s.runs[level];
        ::list *later = s.carry;
        s.runs[level] = s.carry = nullptr;
        merge_chains(&s.carry, earlier, later, less);
    }
    if (level == s.used)
        s.used++;
    s.runs[level] = s.carry;
    s.carry = nullptr;
}

} // namespace detail

/*
 * Puts the nodes of *l in the order of less by relinking them, stably, and
 * stores the new first node through l. Allocates nothing; the stack it uses
 * does not grow with the list (under 2 KiB). Null l: nothing happens.
 *
 * A depth-first bottom-up merge sort: the input is taken two nodes at a
 * time, ordered by one comparison, and each run is merged with the run of
 * its length before it as soon as it is built, while both are still in the
 * cache, rather than in passes over the whole list.
 */
template <class Less>
void sort(::list **l, Less less)
{
    if (l == nullptr || *l == nullptr || (*l)->next == nullptr)
        return;
    detail::sort_state s; // its runs are set as they come into use
    s.l = l;
    s.input = *l;
    s.carry = nullptr;
    s.used = 0;
    detail::sort_guard guard(s);
    while (s.input != nullptr) {
        ::list *earlier = s.input;
        ::list *later = earlier->next;
        if (later == nullptr) {
            s.carry = earlier;
            s.input = nullptr;
        } else {
            bool swap = less(std::as_const(later->data), std::as_const(earlier->data));
            s.input = later->next;
            s.carry = detail::pick(swap, earlier, later);
            ::list *last = detail::pick(swap, later, earlier);
            s.carry->next = last;
            last->next = nullptr;
        }
        detail::push_run(s, 0, less);
    }
    for (unsigned level = 0; level < s.used; level++) {
        ::list *earlier = s.runs[level];
        if (earlier == nullptr)
            continue;
        ::list *later = s.carry;
        s.runs[level] = s.carry = nullptr;
        if (later == nullptr)
            s.carry = earlier;
        else
            detail::merge_chains(&s.carry, earlier, later, less);
    }
    *l = s.carry;
    s.l = nullptr;
}

/*
 * Both *l and other ordered by less: links the nodes of other in among those
 * of *l so that the whole is ordered, stably (of nodes that less finds
 * equivalent, those of *l first, each chain in its order), and stores the new
 * first node through l. The nodes of other now belong to *l. other == *l
 * (the same first node): nothing happens. Null l: nothing happens, and other
 * stays the caller's. Allocates nothing.
 */
template <class Less>
void merge(::list **l, ::list *other, Less less)
{
    detail::merge_lists<detail::merge_loop::walking>(l, other, less);
}

/*
 * Releases with free each node of *l for which same(kept, value) is true,
 * kept being the value of the last node kept before it, and returns how many
 * it released: 0 for a null l or the empty list. same is called once per
 * node after the first, in order.
 */
template <class Same>
std::size_t unique(::list **l, Same same)
{
    if (l == nullptr || *l == nullptr)
        return 0;
    std::size_t nbr_removed = 0;
    ::list *kept = *l;
    int kept_value = kept->data;
    // The walk holds the next node in a register and never reads back a link
    // that it has just stored; the list is whole at each call of same.
    for (::list *tmp = kept->next; tmp != nullptr;) {
        ::list *after = tmp->next;
        if (same(std::as_const(kept_value), std::as_const(tmp->data))) {
            kept->next = after;
            std::free(tmp);
            nbr_removed++;
        } else {
            kept = tmp;
            kept_value = tmp->data;
        }
        tmp = after;
    }
    return nbr_removed;
}

} // namespace lists::ordering

#endif // C++20
#undef LISTS_ORDERING_CPLUSPLUS
#endif // LISTS_ORDERING_HPP
