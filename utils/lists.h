/*
 * lists.h - singly linked lists of int.
 *
 * A list is a chain of nodes linked through `next` and known by a pointer to
 * its first node, the list handle; the null handle is the empty list. There is
 * no list object apart from the nodes: no stored length, no pointer to the
 * last node. Positions are size_t, from 0 at the first node.
 *
 * Every node is one malloc block of sizeof(struct list), and goes back with
 * free. The nodes of a list belong to the list; the list belongs to whoever
 * holds its handle. Operations that may replace the first node take the
 * address of the caller's handle and store the new first node through it.
 *
 * Nothing here keeps state between calls, locks, prints on failure or stops
 * the program: failures are reported by results alone. A list is used by one
 * caller at a time.
 */
#ifndef LISTS_H
#define LISTS_H

#include "lists_version.h"

#include <stddef.h>

/* Marks the library's interface: what a shared build exports. */
#if defined(__GNUC__)
#define LISTS_EXPORT __attribute__((visibility("default")))
#else
#define LISTS_EXPORT
#endif

/* Marks a result that must not be dropped: the caller would lose a node. */
#if defined(__cplusplus) && __cplusplus >= 201703L
#define LISTS_NODISCARD [[nodiscard]]
#elif defined(__GNUC__)
#define LISTS_NODISCARD __attribute__((warn_unused_result))
#else
#define LISTS_NODISCARD
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct list {
    struct list *next; /* the following node; null at the last node */
    int data;          /* the stored value */
};

/*
 * Puts e in front of l (null allowed) and returns the new first node, which
 * is the new handle. Returns null if the allocation failed; l is then
 * untouched and still the caller's.
 */
LISTS_NODISCARD LISTS_EXPORT struct list *list_append(struct list *l, int e);

/* Returns the number of nodes of l; 0 for the empty list. Cannot fail. */
LISTS_EXPORT size_t list_count(const struct list *l);

/*
 * Links a new node holding e so that it ends at position index, moving every
 * node from index onwards one position on; index == list_count(*l) adds it at
 * the end. Returns 0 on success. Returns 1, with the list unchanged, if l is
 * null, if index is greater than the count (nothing is allocated then), or if
 * the allocation failed.
 */
LISTS_EXPORT int list_insert(struct list **l, size_t index, int e);

/*
 * Returns the node at position index, which stays in the list, or null if l
 * is null or has no node at index. Cannot fail otherwise.
 */
LISTS_EXPORT struct list *list_get(struct list *l, size_t index);

/*
 * Returns the first node, nearest the front, whose data equals e; it stays in
 * the list. Returns null if no node holds e or l is null.
 */
LISTS_EXPORT struct list *list_find(struct list *l, int e);

/*
 * Unlinks the node at position index and returns it, detached (its next is
 * null): the caller owns that one node and releases it with free or
 * list_destroy. Returns null, with the list unchanged, if l or *l is null or
 * there is no node at index.
 */
LISTS_NODISCARD LISTS_EXPORT struct list *list_delete_at(struct list **l, size_t index);

/*
 * Unlinks the first node whose data equals e and releases it. Returns 1 when
 * a node was removed, 0 when none was (l or *l null, or no node holds e); the
 * list is then unchanged. Note the sense: the reverse of list_insert.
 */
LISTS_EXPORT int list_remove(struct list **l, int e);

/*
 * Writes the values of l to standard output on one line, in decimal ("%i"),
 * joined by " -> ", then a newline; the empty list writes only the newline.
 * Write errors are ignored.
 */
LISTS_EXPORT void list_print(const struct list *l);

/*
 * Releases l and every node after it, in constant stack; null does nothing.
 * The caller's handle must not be used afterwards. Cannot fail.
 */
LISTS_EXPORT void list_destroy(struct list *l);

/*
 * Reverses the order of the nodes of *l in place: the last node becomes the
 * first and is stored through l. Null l or the empty list: nothing happens.
 * Allocates nothing. Cannot fail.
 */
LISTS_EXPORT void list_reverse(struct list **l);

/*
 * Puts the nodes of *l in ascending order of data (INT_MIN first) by
 * relinking them, and stores the new first node through l. The sort is
 * stable: nodes holding equal values keep their order. No value moves between
 * nodes; allocates nothing, and the whole call uses at most 8 KiB (8,192
 * bytes) of stack whatever the length and the values. Null l: nothing
 * happens. Cannot fail.
 */
LISTS_EXPORT void list_sort(struct list **l);

/*
 * Makes a new list holding the values of l (null allowed) in the same order
 * and stores its handle through copy, null for the empty list; the new list
 * belongs to the caller. Returns 0 on success. Returns 1 if copy is null or
 * an allocation failed: every node the call allocated has then been released
 * and *copy is unchanged. l is never changed.
 */
LISTS_EXPORT int list_copy(const struct list *l, struct list **copy);

/*
 * Unlinks and releases every node of *l whose data equals e, keeping the
 * order of the others, and returns how many it removed: 0 for a null l, the
 * empty list or no match. Cannot fail.
 */
LISTS_EXPORT size_t list_remove_all(struct list **l, int e);

#ifdef __cplusplus
}
#endif

#endif /* LISTS_H */
