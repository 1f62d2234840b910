// SPDX-License-Identifier: MIT
// Watches and fails the allocations of an executable linked with
// -Wl,--wrap=malloc,--wrap=free. Until told otherwise, malloc and free pass
// straight through. Only code linked statically into the executable (the
// list library among it) is watched.
#ifndef ALLOCATIONS_H
#define ALLOCATIONS_H

#include <cstddef>
#include <cstdint>

namespace allocations {

// Makes the n-th call of malloc from now on return null (1 is the next call),
// once; 0 makes none fail. The environment variable LISTS_FAIL_ALLOCATION=n
// sets the same at start-up, for whole programs.
void fail_nth(unsigned long n);

// Whether a failure that fail_nth (or LISTS_FAIL_ALLOCATION) armed has not
// happened yet.
bool failure_pending();

// The number of calls of malloc and of free so far.
unsigned long malloc_calls();
unsigned long free_calls();

// The size asked for by the last call of malloc.
std::size_t last_allocation_size();

// The address last given to free, as a number: it no longer designates memory.
std::uintptr_t last_freed();

// Counts the calls of malloc and of free from its construction on.
class counter {
public:
    unsigned long mallocs() const { return malloc_calls() - mallocs_; }
    unsigned long frees() const { return free_calls() - frees_; }

private:
    unsigned long mallocs_ = malloc_calls();
    unsigned long frees_ = free_calls();
};

} // namespace allocations

#endif
