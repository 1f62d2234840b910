// SPDX-License-Identifier: MIT
// Helpers shared by the benchmark sources.
#ifndef BENCHMARK_SUPPORT_H
#define BENCHMARK_SUPPORT_H

#include "lists.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <forward_list>
#include <vector>

// The fastest repetition is the one least disturbed by the rest of the
// machine; it is reported beside the median and the coefficient of variation.
inline void fastest(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", [](const std::vector<double> &times) {
        return *std::min_element(times.begin(), times.end());
    });
}

// Registers the whole-list operations' benchmarks (whole_lists_benchmark.cpp).
void register_whole_list_benchmarks();

// Where the nodes of the lists built for a timed run come from: "fresh" in
// memory in list order, as in a fresh heap; "scattered" from all over the
// heap, in an order unrelated to their addresses.
enum class node_layout { fresh, scattered };

// Nodes built per timed run at least, in as many lists as that takes.
constexpr std::size_t batch_nodes = 1 << 12;

// Gives the heap's free blocks back, then for scattered nodes leaves
// node_count node-sized blocks free in a shuffled order of addresses, for the
// next node_count allocations of sizeof(list) to take.
void prepare_heap(node_layout where, std::size_t node_count);

// Building and releasing the library's lists and std::forward_list<int> from
// values, first value first; each benchmark source adds its operations.
struct library_lists {
    using handle = list *;

    static handle build(const std::vector<int> &values)
    {
        list *l = nullptr;
        for (auto e = values.rbegin(); e != values.rend(); ++e)
            l = list_append(l, *e);
        return l;
    }
    static void release(handle l) { list_destroy(l); }
};

struct standard_lists {
    using handle = std::forward_list<int> *;

    static handle build(const std::vector<int> &values)
    {
        auto *l = new std::forward_list<int>;
        for (auto e = values.rbegin(); e != values.rend(); ++e)
            l->push_front(*e);
        return l;
    }
    static void release(handle l) { delete l; }
};

#endif
