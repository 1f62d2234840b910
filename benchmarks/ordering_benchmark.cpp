// SPDX-License-Identifier: MIT
// The operations that order by a comparison beside std::forward_list<int>
// doing the same work with the comparison as a lambda, named
// operation/subject or "operation scattered"/subject, with the size n as
// argument; "operation template" is the template of lists_ordering.hpp with
// the same lambda, against the same forward_list work:
//   sort_by        list_sort_by of random values with a C comparison; sort
//   merge_by       list_merge_by of two sorted lists of n / 2 random values
//                  with a C comparison; merge
//   unique_by      list_unique_by of random values 0 to 3 with a C
//                  predicate; unique
//   merge sweep    list_merge of two sorted lists of n / 2 random values, at
//                  sizes from 1,000 to 4,000,000; merge
// Each timed run gets its lists built for it, both sides in the same heap
// state (prepare_heap), and short lists are timed in batches whose size the
// counter "lists" gives. The timed runs take their values in turn from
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

// The values of the one or two lists that an operation takes.
struct inputs {
    std::vector<int> first, second;
};

// The values that the timed runs of one benchmark take in turn, at least.
constexpr std::size_t unlearned_values = std::size_t{1} << 20;

// Times operate(l, other) on lists built from inputs in the given layout.
template <typename Side, typename Operation>
void run(benchmark::State &state, node_layout where, inputs (*make)(std::size_t n, std::mt19937 &),
         Operation operate)
{
    using handle = typename Side::handle;
    auto n = static_cast<std::size_t>(state.range(0));
    std::size_t count = std::max<std::size_t>(1, batch_nodes / n);
    std::size_t rounds = std::clamp<std::size_t>(unlearned_values / (n * count), 1, 256);
    std::vector<handle> lists(count), others(count);
    std::vector<inputs> values(count * rounds);
    std::mt19937 random(12);
    for (inputs &each : values)
        each = make(n, random);
    std::size_t round = 0;
    for (auto _ : state) {
        prepare_heap(where, n * count);
        const inputs *batch = &values[round * count];
        round = (round + 1) % rounds;
        for (std::size_t ind = 0; ind < count; ind++) {
            lists[ind] = Side::build(batch[ind].first);
            others[ind] = Side::build(batch[ind].second);
        }
        auto start = std::chrono::steady_clock::now();
        for (std::size_t ind = 0; ind < count; ind++)
            operate(lists[ind], others[ind]);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        for (std::size_t ind = 0; ind < count; ind++) {
            benchmark::DoNotOptimize(lists[ind]);
            Side::release(lists[ind]);
            Side::release(others[ind]);
        }
    }
    state.counters["lists"] = static_cast<double>(count);
}

std::vector<int> random_values(std::size_t n, std::mt19937 &random)
{
    std::vector<int> values(n);
    for (int &e : values)
        e = static_cast<int>(random());
    return values;
}

inputs one_list(std::size_t n, std::mt19937 &random) { return {random_values(n, random), {}}; }

inputs two_sorted_halves(std::size_t n, std::mt19937 &random)
{
    inputs both{random_values(n / 2, random), random_values(n - n / 2, random)};
    std::sort(both.first.begin(), both.first.end());
    std::sort(both.second.begin(), both.second.end());
    return both;
}

inputs few_values(std::size_t n, std::mt19937 &random)
{
    std::vector<int> values(n);
    for (int &e : values)
        e = static_cast<int>(random() % 4);
    return {values, {}};
}

const std::vector<std::int64_t> sizes = {1'000, 100'000, 1'000'000};
const std::vector<std::int64_t> sort_sweep = {
    2, 3, 4, 8, 16, 32, 64, 128, 256, 1'000, 4'096, 16'384, 65'536, 100'000, 262'144, 1'000'000};
const std::vector<std::int64_t> merge_sweep = {1'000,     10'000,    100'000,  300'000,
                                               1'000'000, 2'000'000, 4'000'000};

// Registers operation/subject for the operations that Side has, fresh at
// their sizes and scattered at the three of the tables.
template <typename Side>
void register_side(const std::string &subject)
{
    using handle = typename Side::handle;
    auto add = [&](const std::string &operation, inputs (*make)(std::size_t, std::mt19937 &),
                   auto operate, const std::vector<std::int64_t> &fresh_sizes) {
        for (node_layout where : {node_layout::fresh, node_layout::scattered}) {
            std::string name = operation;
            if (where == node_layout::scattered)
                name += " scattered";
            auto *b = benchmark::RegisterBenchmark((name + "/" + subject).c_str(),
                                                   [where, make, operate](benchmark::State &state) {
                                                       run<Side>(state, where, make, operate);
                                                   });
            fastest(b);
            b->UseManualTime()->ArgName("n");
            for (std::int64_t n : where == node_layout::fresh ? fresh_sizes : sizes)
                b->Arg(n);
        }
    };
    auto merge = [](handle &l, handle &other) { Side::merge(l, other); };
    if constexpr (requires(handle l) { Side::plain_merge(l, l); })
        add(
            "merge sweep", two_sorted_halves,
            [](handle &l, handle &other) { Side::plain_merge(l, other); }, merge_sweep);
    add(
        "sort_by", one_list, [](handle &l, handle & /*other*/) { Side::sort(l); }, sort_sweep);
    add("merge_by", two_sorted_halves, merge, sizes);
    add(
        "unique_by", few_values,
        [](handle &l, handle & /*other*/) { benchmark::DoNotOptimize(Side::unique(l)); }, sizes);
}

[[maybe_unused]] const bool registered = (register_side<library_side>("lists"),
                                          register_side<template_side>("template"),
                                          register_side<standard_side>("forward_list"), true);

} // namespace
