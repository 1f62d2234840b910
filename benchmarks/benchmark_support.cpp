// SPDX-License-Identifier: MIT
#include "benchmark_support.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <random>

// The blocks' addresses are kept in an array that lives from run to run:
// freeing it after them, once it is a heap block of 64 KiB or more, would make
// malloc coalesce them again, in address order.
void prepare_heap(node_layout where, std::size_t node_count)
{
#if defined(__GLIBC__)
    // A fixed threshold: large vectors are always mapped apart from the nodes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    malloc_trim(0);
#endif
    if (where == node_layout::fresh)
        return;
    static std::vector<void *> blocks;
    blocks.resize(node_count);
    for (void *&block : blocks)
        block = std::malloc(sizeof(list));
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(34));
    for (void *block : blocks)
        std::free(block);
}
