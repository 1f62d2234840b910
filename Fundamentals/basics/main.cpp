// SPDX-License-Identifier: MIT
#include "lists.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

/* Releases what the demonstration holds and reports why it stops. */
int fail(struct list *l, const char *reason)
{
    list_destroy(l);
    std::fprintf(stderr, "basics: %s\n", reason);
    return 1;
}

} // namespace

int main()
{
    struct list *l = nullptr;

    for (int e : {3, 2, 1}) {
        struct list *new_node = list_append(l, e);
        if (new_node == nullptr)
            return fail(l, "out of memory");
        l = new_node;
    }
    if (list_insert(&l, 1, 99) != 0)
        return fail(l, "out of memory");
    list_insert(&l, 9, 99); /* refused: there are only four nodes */

    /* list_print ignores write errors; the stream's error indicator keeps them. */
    list_print(l);
    std::fflush(stdout);
    if (std::ferror(stdout) != 0)
        return fail(l, std::strerror(errno));
    list_destroy(l);
    return 0;
}
