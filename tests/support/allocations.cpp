// SPDX-License-Identifier: MIT
#include "allocations.h"

#include <cstddef>
#include <cstdlib>

// Stands between the program's calls of malloc and free and the real functions, counting them and
// remembering the last size and address. One malloc can be armed to return null, by fail_nth or by
// an environment variable read at the first need. The calls share the counters above the wrappers,
// which the allocations functions read.
extern "C" void *__real_malloc(std::size_t size);
extern "C" void __real_free(void *pointer);

namespace {

unsigned long malloc_count;
unsigned long free_count;
std::size_t last_size;
unsigned long failing_call; // the value of malloc_count that fails; 0 for none
std::uintptr_t last_freed_address;
bool environment_read;

void read_environment()
{
    environment_read = true;
    if (const char *n = std::getenv("LISTS_FAIL_ALLOCATION"))
        failing_call = std::strtoul(n, nullptr, 10);
}

} // namespace

extern "C" void *__wrap_malloc(std::size_t size)
{
    if (!environment_read)
        read_environment();
    last_size = size;
    if (++malloc_count == failing_call) {
        // Disarms the failure, so that failure_pending reports it as done.
        failing_call = 0;
        return nullptr;
    }
    return __real_malloc(size);
}

extern "C" void __wrap_free(void *pointer)
{
    free_count++;
    last_freed_address = reinterpret_cast<std::uintptr_t>(pointer);
    __real_free(pointer);
}

namespace allocations {

void fail_nth(unsigned long n)
{
    // Keeps a later first malloc from replacing this setting with the environment's.
    environment_read = true;
    // After 5 calls, n = 2 arms call 7.
    failing_call = n == 0 ? 0 : malloc_count + n;
}

bool failure_pending()
{
    if (!environment_read)
        read_environment();
    return failing_call != 0;
}

unsigned long malloc_calls() { return malloc_count; }
unsigned long free_calls() { return free_count; }
std::size_t last_allocation_size() { return last_size; }
std::uintptr_t last_freed() { return last_freed_address; }

} // namespace allocations
