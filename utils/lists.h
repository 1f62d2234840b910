// SPDX-License-Identifier: MIT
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

#include <stddef.h>

/*
 * The version of these headers. LISTS_VERSION_NUMBER compares in #if:
 * MAJOR * 10000 + MINOR * 100 + PATCH, 10200 for 1.2.0. list_get_version
 * gives the same number for the library a program runs with.
 */
#define LISTS_VERSION_MAJOR 1
#define LISTS_VERSION_MINOR 2
#define LISTS_VERSION_PATCH 0
#define LISTS_VERSION_NUMBER                                                                       \
    (LISTS_VERSION_MAJOR * 10000 + LISTS_VERSION_MINOR * 100 + LISTS_VERSION_PATCH)
#define LISTS_QUOTE(text) #text
#define LISTS_EXPAND_AND_QUOTE(text) LISTS_QUOTE(text)
#define LISTS_VERSION                                                                              \
    LISTS_EXPAND_AND_QUOTE(LISTS_VERSION_MAJOR.LISTS_VERSION_MINOR.LISTS_VERSION_PATCH)

/*
 * Marks the library's interface. The shared library's build defines
 * LISTS_BUILDING_SHARED, which exports these functions (default visibility,
 * or dllexport under _WIN32); a program using the DLL may define LISTS_SHARED
 * for dllimport. Anywhere else, as in the static library or sources compiled
 * into another project, the functions take the visibility that the unit is
 * compiled with. Define LISTS_EXPORT first to choose otherwise.
 */
#ifndef LISTS_EXPORT
#if defined(_WIN32) && defined(LISTS_BUILDING_SHARED)
#define LISTS_EXPORT __declspec(dllexport)
#elif defined(_WIN32) && defined(LISTS_SHARED)
#define LISTS_EXPORT __declspec(dllimport)
#elif defined(LISTS_BUILDING_SHARED) && defined(__GNUC__)
#define LISTS_EXPORT __attribute__((visibility("default")))
#else
#define LISTS_EXPORT
#endif
#endif

/*
 * Marks a result that must not be dropped: the caller would lose a node.
 * MSVC keeps __cplusplus at 199711L unless /Zc:__cplusplus; _MSVC_LANG has
 * its standard.
 */
#if defined(__cplusplus) &&                                                                        \
    (__cplusplus >= 201703L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201703L))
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
 * Returns the version of the library that the program runs with, as
 * LISTS_VERSION_NUMBER gives it for the headers (10200 for 1.2.0). Cannot
 * fail.
 */
LISTS_EXPORT unsigned list_get_version(void);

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

/*
 * Links the list other (null allowed) after the last node of *l, or stores it
 * through l when *l is empty; the nodes of other now belong to *l, and the
 * caller's handle other must not be used to release them. other must not be
 * *l nor share a node with it: the list would then be a cycle. Null l:
 * nothing happens. Allocates nothing. Cannot fail.
 */
LISTS_EXPORT void list_concat(struct list **l, struct list *other);

/*
 * Unlinks the nodes from position index to the last and returns them as a
 * list that the caller owns; *l keeps its first index nodes, and index 0
 * empties it. Returns null, with the list unchanged, if l is null or index is
 * not less than the count. Allocates nothing.
 */
LISTS_NODISCARD LISTS_EXPORT struct list *list_split(struct list **l, size_t index);

/*
 * Both *l and other (null allowed) in ascending order: links the nodes of
 * other in among those of *l so that the whole is ascending, storing the new
 * first node through l. Stable: of equal values, the nodes of *l come first,
 * then those of other, each in its order. The nodes of other now belong to
 * *l. Null l: nothing happens, and other stays the caller's. Allocates
 * nothing. Cannot fail.
 */
LISTS_EXPORT void list_merge(struct list **l, struct list *other);

/*
 * Unlinks and releases every node of *l whose data equals that of the node
 * before it, so that no two neighbours hold the same value, and returns how
 * many it removed: 0 for a null l, the empty list or no neighbours alike.
 * Cannot fail.
 */
LISTS_EXPORT size_t list_unique(struct list **l);

/*
 * Unlinks and releases every node of *l for which pred(data, ctx) returns
 * non-zero, calling pred once per node from the first, keeping the order of
 * the others, and returns how many it removed: 0 for a null l or pred or no
 * match. Cannot fail.
 */
LISTS_EXPORT size_t list_remove_if(struct list **l, int (*pred)(int e, void *ctx), void *ctx);

/*
 * Into the ascending list *l, links a new node holding e after every node
 * holding a value <= e, so that the list stays ascending and equal values
 * keep the order they came in. Returns 0 on success. Returns 1, with the
 * list unchanged, if l is null or the allocation failed.
 */
LISTS_EXPORT int list_insert_sorted(struct list **l, int e);

#ifdef __cplusplus
}
#endif

#endif /* LISTS_H */
