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
#include <stdint.h>
#include <stdio.h>

/*
 * The version of these headers. LISTS_VERSION_NUMBER compares in #if:
 * MAJOR * 10000 + MINOR * 100 + PATCH, 10300 for 1.3.0. list_get_version
 * gives the same number for the library a program runs with.
 */
#define LISTS_VERSION_MAJOR 1
#define LISTS_VERSION_MINOR 3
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
 * LISTS_VERSION_NUMBER gives it for the headers (10300 for 1.3.0). Cannot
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
 * Write errors are ignored; stdout's error indicator keeps them. list_fprint
 * writes the same line to any stream and reports them.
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
 * bytes) of stack whatever the length and the values, in builds of the
 * library by g++ or clang at any optimisation level; builds instrumented by
 * sanitizers or for profiling (-fsanitize, -pg) use more. Null l: nothing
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
 * caller's handle other must not be used to release them. other == *l (the
 * same first node): nothing happens. other must not share any other node
 * with *l: the list would then be a cycle. Null l: nothing happens.
 * Allocates nothing. Cannot fail.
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
 * *l. other == *l (the same first node): nothing happens. Null l: nothing
 * happens, and other stays the caller's. Allocates nothing. Cannot fail.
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
 * match. pred must not change the list. Cannot fail.
 */
LISTS_EXPORT size_t list_remove_if(struct list **l, int (*pred)(int e, void *ctx), void *ctx);

/*
 * Into the ascending list *l, links a new node holding e after every node
 * holding a value <= e, so that the list stays ascending and equal values
 * keep the order they came in. Returns 0 on success. Returns 1, with the
 * list unchanged, if l is null or the allocation failed.
 */
LISTS_EXPORT int list_insert_sorted(struct list **l, int e);

/*
 * Links a new node holding e after node, before the node that followed it,
 * and returns the new node, which belongs to node's list. Appending with a
 * kept last node (last = list_insert_after(last, e)) takes constant time per
 * value. Returns null, with nothing changed, if node is null or the
 * allocation failed.
 */
LISTS_EXPORT struct list *list_insert_after(struct list *node, int e);

/*
 * Unlinks the node after node and returns it, detached (its next is null):
 * the caller owns that one node, as after list_delete_at. Returns null, with
 * nothing changed, if node is null or the last node. Constant time.
 */
LISTS_NODISCARD LISTS_EXPORT struct list *list_delete_after(struct list *node);

/*
 * Returns the last node of l, which stays in the list, walking the whole
 * list; null for the empty list. Cannot fail.
 */
LISTS_EXPORT struct list *list_last(struct list *l);

/*
 * Returns the position of the first node holding e, walking no further, or
 * SIZE_MAX if no node does or l is null. Cannot fail.
 */
LISTS_EXPORT size_t list_index_of(const struct list *l, int e);

/*
 * Returns the first node, nearest the front, for which pred(data, ctx)
 * returns non-zero; it stays in the list. pred is called once per node from
 * the first until it does, and must not change the list. Returns null if no
 * node matches, or l or pred is null.
 */
LISTS_EXPORT struct list *list_find_if(struct list *l, int (*pred)(int e, void *ctx), void *ctx);

/*
 * Compares the values of a and b (null is the empty list) in order, as
 * memcmp compares bytes: returns a negative number, zero or a positive
 * number as a orders before, equals or orders after b. At the first position
 * where they differ, the smaller value orders first, and the walk stops
 * there; a list that is a prefix of the other orders first. Cannot fail.
 */
LISTS_EXPORT int list_compare(const struct list *a, const struct list *b);

/*
 * Makes a new list of the n values from values, in order, and stores its
 * handle through l, null for n == 0 (values may then be null); the new list
 * belongs to the caller. Whatever *l held before is overwritten, not
 * released: a list it designated stays the caller's to release. Returns 0 on
 * success. Returns 1 if l is null, values is null while n > 0, or an
 * allocation failed: every node the call allocated has then been released
 * and *l is unchanged.
 */
LISTS_EXPORT int list_from_array(const int *values, size_t n, struct list **l);

/*
 * Writes the values of l, from the first, into values, at most capacity of
 * them, and returns the number of nodes of the whole list, as snprintf
 * returns the whole length: a result greater than capacity means that the
 * rest did not fit. values may be null when capacity is 0, so that a first
 * call sizes the array. l is never changed. Cannot fail.
 */
LISTS_EXPORT size_t list_to_array(const struct list *l, int *values, size_t capacity);

/*
 * Writes the line of list_print, the values of l joined by " -> " and a
 * newline, to stream, in pieces of a few KiB. Returns 0 if every write
 * succeeded, or EOF as soon as one failed (what went before it may have been
 * written) or if stream is null. Nothing is flushed: bytes that stream still
 * buffers can fail later, at fflush or fclose, and its error indicator then
 * says so.
 */
LISTS_EXPORT int list_fprint(FILE *stream, const struct list *l);

/*
 * The comparator of the operations below: cmp(a, b, ctx) is negative when a
 * goes before b, zero when neither goes first, positive when b goes before
 * a, as for qsort_r, and consistent as qsort_r requires; ctx is passed
 * through untouched. cmp must not change the list it is ordering, nor call
 * an operation on it.
 */

/*
 * Puts the nodes of *l in the order of cmp by relinking them, and stores the
 * new first node through l. Stable: nodes that cmp finds equal keep their
 * order. No value moves between nodes; allocates nothing, and uses at most
 * 2 KiB of stack beside cmp's own whatever the length. Null l or cmp:
 * nothing happens. Cannot fail.
 */
LISTS_EXPORT void list_sort_by(struct list **l, int (*cmp)(int a, int b, void *ctx), void *ctx);

/*
 * Both *l and other (null allowed) in the order of cmp: links the nodes of
 * other in among those of *l so that the whole is in that order, storing the
 * new first node through l. Stable: of nodes that cmp finds equal, those of
 * *l come first, then those of other, each in its order. The nodes of other
 * now belong to *l. other == *l (the same first node): nothing happens. Null
 * l or cmp: nothing happens, and other stays the caller's. Allocates
 * nothing. Cannot fail otherwise.
 */
LISTS_EXPORT void list_merge_by(struct list **l, struct list *other,
                                int (*cmp)(int a, int b, void *ctx), void *ctx);

/*
 * Into *l, in the order of cmp, links a new node holding e after every node
 * that e does not go before (cmp(e, data, ctx) >= 0), so that the list stays
 * in order and equal values keep the order they came in. Returns 0 on
 * success. Returns 1, with the list unchanged, if l or cmp is null or the
 * allocation failed.
 */
LISTS_EXPORT int list_insert_sorted_by(struct list **l, int e, int (*cmp)(int a, int b, void *ctx),
                                       void *ctx);

/*
 * Unlinks and releases every node of *l for which same(kept, data, ctx)
 * returns non-zero, kept being the value of the last node kept before it,
 * and returns how many it removed: 0 for a null l or same, the empty list or
 * no match. same is called once per node after the first, in order, and must
 * not change the list. Cannot fail.
 */
LISTS_EXPORT size_t list_unique_by(struct list **l, int (*same)(int a, int b, void *ctx),
                                   void *ctx);

#ifdef __cplusplus
}
#endif

#endif /* LISTS_H */
