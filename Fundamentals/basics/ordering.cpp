// SPDX-License-Identifier: MIT
// The operations that order by a C comparison: sort, merge, insert in order
// and unique, each the template of lists_ordering.hpp with the comparison
// called through its pointer.
#include "links.h"
#include "lists.h"
#include "lists_ordering.hpp"

namespace {

/* cmp as the strict weak order of the templates: a before b when cmp(a, b) < 0. */
struct c_less {
    int (*cmp)(int a, int b, void *ctx);
    void *ctx;
    bool operator()(int a, int b) const { return cmp(a, b, ctx) < 0; }
};

} // namespace

void list_sort_by(struct list **l, int (*cmp)(int a, int b, void *ctx), void *ctx)
{
    if (cmp != nullptr)
        lists::ordering::sort(l, c_less{cmp, ctx});
}

void list_merge_by(struct list **l, struct list *other, int (*cmp)(int a, int b, void *ctx),
                   void *ctx)
{
    if (cmp != nullptr)
        lists::ordering::merge(l, other, c_less{cmp, ctx});
}

int list_insert_sorted_by(struct list **l, int e, int (*cmp)(int a, int b, void *ctx), void *ctx)
{
    if (l == nullptr || cmp == nullptr)
        return 1;
    return links::insert_in_order(l, e, c_less{cmp, ctx});
}

size_t list_unique_by(struct list **l, int (*same)(int a, int b, void *ctx), void *ctx)
{
    if (same == nullptr)
        return 0;
    return lists::ordering::unique(l, [same, ctx](int a, int b) { return same(a, b, ctx) != 0; });
}
