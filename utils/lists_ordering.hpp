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
 * nodes of the two chains a and b still to merge. If less throws, the
 * destructor links a and then b after the merged nodes, so that every node
 * is in the chain again.
 */
struct merging {
    ::list **link;
    ::list *a;
    ::list *b;
    ~merging()
    {
        if (a == nullptr && b == nullptr)
            return;
        *link = a;
        link_at_end(link, b);
    }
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
    merging m{link, a, b};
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
        ::list *taken = pick(take_b, m.a, m.b);
        *m.link = taken;
        m.link = &taken->next;
        if (pick(take_b, a_next, b_next) == nullptr) {
            *m.link = pick(take_b, m.b, m.a);
            m.a = m.b = nullptr;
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

/* Runs of sorted nodes, at most one per level, the run of a level twice as long as the one below.
 */
constexpr unsigned levels = 64;

/*
 * The state of a sort: the nodes not yet taken from the input, the run being
 * carried up, and runs[level] for the levels below used, each run earlier in
 * the list than those below it. If less throws, the destructor links every
 * node back into *l, in no particular order.
 */
struct sorting {
    ::list **l;
    ::list *input;
    ::list *carry = nullptr;
    unsigned used = 0;
    ::list *runs[levels]; // those from used up are not yet set

    sorting(::list **handle, ::list *first) noexcept : l(handle), input(first) {}
    sorting(const sorting &) = delete;
    sorting &operator=(const sorting &) = delete;
    ~sorting()
    {
        if (l == nullptr)
            return;
        *l = input;
        link_at_end(l, carry);
        for (unsigned level = 0; level < used; level++)
            link_at_end(l, runs[level]);
    }

    /* Merges carry, the latest run, into the runs, from level up, until a level is free for it. */
    template <class Less>
    void push(unsigned level, Less &less)
    {
        for (; level < used && runs[level] != nullptr; level++) {
            ::list *earlier = runs[level];
            ::list *later = carry;
            runs[level] = carry = nullptr;
            merge_chains(&carry, earlier, later, less);
        }
        if (level == used)
            used++;
        runs[level] = carry;
        carry = nullptr;
    }
};

} // namespace detail

/*
 * Puts the nodes of *l in the order of less by relinking them, stably, and
 * stores the new first node through l. Allocates nothing; the stack it uses
 * does not grow with the list (about 600 bytes). Null l: nothing happens.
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
    detail::sorting s{l, *l};
    while (s.input != nullptr) {
        ::list *first = s.input;
        ::list *second = first->next;
        if (second == nullptr) {
            s.carry = first;
            s.input = nullptr;
        } else {
            bool swap = less(std::as_const(second->data), std::as_const(first->data));
            s.input = second->next;
            s.carry = detail::pick(swap, first, second);
            ::list *last = detail::pick(swap, second, first);
            s.carry->next = last;
            last->next = nullptr;
        }
        s.push(0, less);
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
    if (l == nullptr || other == *l || other == nullptr)
        return;
    if (*l == nullptr) {
        *l = other;
        return;
    }
    detail::merge_chains(l, *l, other, less);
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
    for (::list *tmp = kept->next; tmp != nullptr; tmp = kept->next) {
        if (same(std::as_const(kept->data), std::as_const(tmp->data))) {
            kept->next = tmp->next;
            std::free(tmp);
            nbr_removed++;
        } else {
            kept = tmp;
        }
    }
    return nbr_removed;
}

} // namespace lists::ordering

#endif // C++20
#undef LISTS_ORDERING_CPLUSPLUS
#endif // LISTS_ORDERING_HPP
