// SPDX-License-Identifier: MIT
// The operations that order by a comparison beside std::forward_list<int>
// doing the same work with the comparison as a lambda, named
// operation/together or "operation scattered"/together, with the size n as
// argument, the subjects lists, template (the template of lists_ordering.hpp
// with the same lambda) and forward_list timed in turn (register_together):
//   sort_by        list_sort_by of random values with a C comparison; sort
//   merge_by       list_merge_by of two sorted lists of n / 2 random values
//                  with a C comparison; merge
//   unique_by      list_unique_by of random values 0 to 3 with a C
//                  predicate; unique
//   merge_sweep    list_merge of two sorted lists of n / 2 random values, at
//                  sizes from 1,000 to 4,000,000; merge
// Each timed run gets its lists built for it, every side in the same heap
// state (prepare_heap), and short lists are timed in batches of about
// batch_nodes nodes. The timed runs take their values in turn from
// enough batches of values (about a million in all) that no branch
// predictor can learn them: with one batch repeated, forward_list's
// comparisons were predicted from the second run on, and its sort of 64
// nodes took a quarter of its time on values it had not seen.
#include "benchmark_support.h"
#include "lists.h"
#include "lists_ordering.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The comparison of every side: ascending values.
int compare_values(int a, int b, void * /*ctx*/) { return (a > b) - (a < b); }
int same_values(int a, int b, void * /*ctx*/) { return a == b; }
const auto before = [](int a, int b) { return a < b; };
const auto same = [](int a, int b) { return a == b; };

struct library_side : library_lists {
    static void sort(handle &l) { list_sort_by(&l, compare_values, nullptr); }
    static void merge(handle &l, handle &other)
    {
        list_merge_by(&l, other, compare_values, nullptr);
        other = nullptr;
    }
    static std::size_t unique(handle &l) { return list_unique_by(&l, same_values, nullptr); }
    static void plain_merge(handle &l, handle &other)
    {
        list_merge(&l, other);
        other = nullptr;
    }
};

struct template_side : library_lists {
    static void sort(handle &l) { lists::ordering::sort(&l, before); }
    static void merge(handle &l, handle &other)
    {
        lists::ordering::merge(&l, other, before);
        other = nullptr;
    }
    static std::size_t unique(handle &l) { return lists::ordering::unique(&l, same); }
};

struct standard_side : standard_lists {
    static void sort(handle &l) { l->sort(before); }
    static void merge(handle &l, handle &other) { l->merge(*other, before); }
    static std::size_t unique(handle &l) { return l->unique(same); }
    static void plain_merge(handle &l, handle &other) { l->merge(*other); }
};

// Times operate(l, other) on a batch of lists built from inputs in the
// heap state that prepare_heap left; the seconds per list.
template <typename Side, typename Operation>
double timed_run(const inputs *batch, std::size_t count, Operation operate)
{
    using handle = typename Side::handle;
    std::vector<handle> lists(count), others(count);
    for (std::size_t ind = 0; ind < count; ind++) {
        lists[ind] = Side::build(batch[ind].first);
        others[ind] = Side::build(batch[ind].second);
    }
    auto start = std::chrono::steady_clock::now();
    for (std::size_t ind = 0; ind < count; ind++)
        operate(lists[ind], others[ind]);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (std::size_t ind = 0; ind < count; ind++) {
        benchmark::DoNotOptimize(lists[ind]);
        Side::release(lists[ind]);
        Side::release(others[ind]);
    }
    return elapsed.count() / static_cast<double>(count);
}

// A subject's run of operate with Side on the batches in turn.
template <typename Side, typename Operation>
subject side(const char *name, const std::shared_ptr<const batches> &all, Operation operate)
{
    return {name, [all, operate](std::size_t index) {
                return timed_run<Side>(all->batch(index), all->count, operate);
            }};
}

const std::vector<std::int64_t> sizes = {1'000, 100'000, 1'000'000};
const std::vector<std::int64_t> sort_sweep = {
    2, 3, 4, 8, 16, 32, 64, 128, 256, 1'000, 4'096, 16'384, 65'536, 100'000, 262'144, 1'000'000};
const std::vector<std::int64_t> merge_sweep = {1'000,     10'000,    100'000,  300'000,
                                               1'000'000, 2'000'000, 4'000'000};

// The operations of Side, each taking (l, other).
template <typename Side>
struct operations {
    using handle = typename Side::handle;

    static void sort(handle &l, handle & /*other*/) { Side::sort(l); }
    static void merge(handle &l, handle &other) { Side::merge(l, other); }
    static void unique(handle &l, handle & /*other*/) { benchmark::DoNotOptimize(Side::unique(l)); }
    static void plain_merge(handle &l, handle &other) { Side::plain_merge(l, other); }
};

using library = operations<library_side>;
using with_template = operations<template_side>;
using standard = operations<standard_side>;

// Registers operation/together, fresh at fresh_sizes and scattered at the
// three sizes of the tables, with the sides that sides_of gives for the
// batches of values that make makes.
void add(const std::string &operation, inputs (*make)(std::size_t, std::mt19937 &),
         const std::vector<std::int64_t> &fresh_sizes,
         std::vector<subject> (*sides_of)(const std::shared_ptr<const batches> &))
{
    for (node_layout where : {node_layout::fresh, node_layout::scattered}) {
        register_together(where == node_layout::scattered ? operation + " scattered" : operation,
                          where, where == node_layout::fresh ? fresh_sizes : sizes,
                          [make, sides_of](std::size_t n) {
                              auto all = std::make_shared<const batches>(n, make);
                              return subjects{n * all->count, sides_of(all)};
                          });
    }
}

bool register_benchmarks()
{
    using all_batches = std::shared_ptr<const batches>;
    add("merge_sweep", two_sorted_halves, merge_sweep, [](const all_batches &all) {
        return std::vector<subject>{
            side<library_side>("lists", all, library::plain_merge),
            side<standard_side>("forward_list", all, standard::plain_merge)};
    });
    add("sort_by", one_list, sort_sweep, [](const all_batches &all) {
        return std::vector<subject>{side<library_side>("lists", all, library::sort),
                                    side<template_side>("template", all, with_template::sort),
                                    side<standard_side>("forward_list", all, standard::sort)};
    });
    add("merge_by", two_sorted_halves, sizes, [](const all_batches &all) {
        return std::vector<subject>{side<library_side>("lists", all, library::merge),
                                    side<template_side>("template", all, with_template::merge),
                                    side<standard_side>("forward_list", all, standard::merge)};
    });
    add("unique_by", few_values, sizes, [](const all_batches &all) {
        return std::vector<subject>{side<library_side>("lists", all, library::unique),
                                    side<template_side>("template", all, with_template::unique),
                                    side<standard_side>("forward_list", all, standard::unique)};
    });
    return true;
}

[[maybe_unused]] const bool registered = register_benchmarks();

} // namespace
