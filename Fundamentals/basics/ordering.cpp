// SPDX-License-Identifier: MIT
// The operations that order by a C comparison: sort, merge, insert in order
// and unique, each the template of lists_ordering.hpp with the comparison
// called through its pointer.
#include "links.h"
#include "lists.h"
#include "lists_ordering.hpp"

namespace {

/* cmp as the strict weak order of the templates: a goes before b when cmp(a, b, ctx) < 0. */
auto less_of(int (*cmp)(int a, int b, void *ctx), void *ctx)
{
    return [cmp, ctx](int a, int b) { return cmp(a, b, ctx) < 0; };
}

} // namespace

void list_sort_by(struct list **l, int (*cmp)(int a, int b, void *ctx), void *ctx)
{
    if (cmp != nullptr)
        lists::ordering::sort(l, less_of(cmp, ctx));
}

/*
 * lists::ordering::merge with the loop that selects without branching: with a
 * call per comparison, the walk that branches on them loses more to the
 * mispredictions than it gains on lists scattered over memory.
 */
void list_merge_by(struct list **l, struct list *other, int (*cmp)(int a, int b, void *ctx),
                   void *ctx)
{
    if (cmp == nullptr)
        return;
    auto less = less_of(cmp, ctx);
    lists::ordering::detail::merge_lists<lists::ordering::detail::merge_loop::selecting>(l, other,
                                                                                         less);
}

int list_insert_sorted_by(struct list **l, int e, int (*cmp)(int a, int b, void *ctx), void *ctx)
{
    if (l == nullptr || cmp == nullptr)
        return 1;
    return links::insert_in_order(l, e, less_of(cmp, ctx));
}

size_t list_unique_by(struct list **l, int (*same)(int a, int b, void *ctx), void *ctx)
{
    if (same == nullptr)
        return 0;
    return lists::ordering::unique(l, [same, ctx](int a, int b) { return same(a, b, ctx) != 0; });
}
