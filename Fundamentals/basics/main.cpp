#include "lists.h"

#include <cstdio>
#include <initializer_list>

namespace {

/* Releases what the demonstration holds and reports the failed allocation. */
int fail(struct list *l)
{
    list_destroy(l);
    std::fputs("basics: out of memory\n", stderr);
    return 1;
}

} // namespace

int main()
{
    struct list *l = nullptr;

    for (int e : {3, 2, 1}) {
        struct list *new_node = list_append(l, e);
        if (new_node == nullptr)
            return fail(l);
        l = new_node;
    }
    if (list_insert(&l, 1, 99) != 0)
        return fail(l);
    list_insert(&l, 9, 99); /* refused: there are only four nodes */

    list_print(l);
    list_destroy(l);
    return 0;
}
