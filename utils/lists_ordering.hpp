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
 * Merges the chain other into the chain from *link, both ordered by less,
 * stably (the nodes of *link first among equals), and stores the first node
 * through link. Each node is read once and kept in a register; a link is stored only where
 * the merged order changes from one chain to the other.
 *
 * Until it returns, the nodes that the loops have not reached are in two
 * chains: one still linked from *link, the other held in the guard, which
 * links it at the end of *link if less throws.
 */
template <class Less>
void merge_chains(::list **link, ::list *other, Less &less)
{
    struct detached_guard {
        ::list **l;
        ::list *detached;
        ~detached_guard()
        {
            if (detached != nullptr)
                link_at_end(l, detached);
        }
    } guard{link, other};
    ::list *tmp = *link;
    if (tmp == nullptr || other == nullptr) {
        guard.detached = nullptr;
        if (tmp == nullptr)
            *link = other;
        return;
    }
    for (;;) {
        // *link is tmp, a node of the first chain; other is detached.
        guard.detached = other;
        while (!less(std::as_const(other->data), std::as_const(tmp->data))) {
            link = &tmp->next;
            tmp = tmp->next;
            if (tmp == nullptr) {
                guard.detached = nullptr;
                *link = other;
                return;
            }
        }
        *link = other;
        // *link is other, a node of the second chain; tmp is detached.
        guard.detached = tmp;
        do {
            link = &other->next;
            other = other->next;
            if (other == nullptr) {
                guard.detached = nullptr;
                *link = tmp;
                return;
            }
        } while (less(std::as_const(other->data), std::as_const(tmp->data)));
        *link = tmp;
    }
}

/* Runs of 2^level nodes: at most one per level, each earlier in the list than those below it. */
constexpr unsigned levels = 64;

} // namespace detail

/*
 * Puts the nodes of *l in the order of less by relinking them, stably, and
 * stores the new first node through l. Allocates nothing; the stack it uses
 * does not grow with the list. Null l: nothing happens.
 *
 * A depth-first bottom-up merge sort: runs of 2^level nodes, at most one per
 * level, each merged with the next run of its length as soon as that run is
 * built, so that the recent runs are still in the cache.
 */
template <class Less>
void sort(::list **l, Less less)
{
    if (l == nullptr || *l == nullptr)
        return;
    // Every node is in one of the chains here; if less throws, they are all
    // linked back into *l, in some order.
    struct chains {
        ::list **l;
        ::list *input;
        ::list *carry = nullptr;
        ::list *runs[detail::levels] = {};
        unsigned used = 0;
        bool done = false;
        ~chains()
        {
            if (done)
                return;
            ::list **link = l;
            *link = input;
            detail::link_at_end(link, carry);
            for (unsigned level = 0; level < used; level++)
                detail::link_at_end(link, runs[level]);
        }
    } c{l, *l};
    while (c.input != nullptr) {
        c.carry = c.input;
        c.input = c.input->next;
        c.carry->next = nullptr;
        unsigned level = 0;
        while (c.runs[level] != nullptr) {
            ::list *later = c.carry;
            c.carry = nullptr;
            detail::merge_chains(&c.runs[level], later, less);
            c.carry = c.runs[level];
            c.runs[level] = nullptr;
            level++;
        }
        c.runs[level] = c.carry;
        c.carry = nullptr;
        if (level >= c.used)
            c.used = level + 1;
    }
    for (unsigned level = 0; level < c.used; level++) {
        if (c.runs[level] == nullptr)
            continue;
        ::list *later = c.carry;
        c.carry = nullptr;
        detail::merge_chains(&c.runs[level], later, less);
        c.carry = c.runs[level];
        c.runs[level] = nullptr;
    }
    *l = c.carry;
    c.done = true;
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
    if (l == nullptr || other == *l)
        return;
    detail::merge_chains(l, other, less);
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
