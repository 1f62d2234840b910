// SPDX-License-Identifier: MIT
// Helpers shared by the benchmark sources.
#ifndef BENCHMARK_SUPPORT_H
#define BENCHMARK_SUPPORT_H

#include "lists.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <forward_list>
#include <functional>
#include <random>
#include <string>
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

// Merges the heap's free blocks, so that the next allocations come in
// address order, and for scattered nodes then leaves node_count node-sized
// blocks free in a shuffled order of addresses, for the next node_count
// allocations of sizeof(list) to take. The heap keeps its pages, so that no
// timed run waits for the system to map them.
void prepare_heap(node_layout where, std::size_t node_count);

// Values that the timed runs of one benchmark take in turn, at least: a
// branch predictor learns by heart the outcomes of a batch that comes back
// (the sort of 16 lists of 256 random values took a fifth of its time on new
// values; the owner's merge of 1,000 nodes, run after the C calls' merge of
// the same values, a third). So each subject takes the next of rounds_for
// batches at every iteration, and the subjects of one iteration take batches
// far apart, so that all of them take every batch, a subject's fastest run
// is over the same values as another's, and none finds the predictor trained
// on its values by another's recent run.
constexpr std::size_t unlearned_values = std::size_t{1} << 20;
constexpr std::size_t most_rounds = 256;

// The batches, of batch_values values each, that hold unlearned_values, at
// most most_rounds.
inline std::size_t rounds_for(std::size_t batch_values)
{
    return std::clamp<std::size_t>(unlearned_values / std::max<std::size_t>(1, batch_values), 1,
                                   most_rounds);
}

// The values of the one or two lists that an operation takes.
struct inputs {
    std::vector<int> first, second;
};

// n random values of all of int, and the inputs made of them.
std::vector<int> random_values(std::size_t n, std::mt19937 &random);
inputs one_list(std::size_t n, std::mt19937 &random);
inputs two_sorted_halves(std::size_t n, std::mt19937 &random); // n / 2 and the rest
inputs few_values(std::size_t n, std::mt19937 &random);        // 0 to 3

// The batches of inputs, of about batch_nodes nodes each, that the timed runs
// of one benchmark take in turn (rounds_for), each list its own values.
struct batches {
    batches(std::size_t n, inputs (*make)(std::size_t n, std::mt19937 &random));

    // The index-th batch, modulo the batches, of count inputs.
    const inputs *batch(std::size_t index) const { return &values[index % rounds * count]; }

    std::size_t count;
    std::size_t rounds;
    std::vector<inputs> values;
};

// One timed run of a subject, in the heap state that prepare_heap left: it
// builds its lists from the batch-th batch of values (modulo the batches it
// has; register_together gives each subject the next at every iteration),
// times its operation alone, releases them and returns the seconds per list.
struct subject {
    std::string name;
    std::function<double(std::size_t batch)> run;
};

// What the subjects of one benchmark share: prepare_heap's node count before
// each run, and the runs.
struct subjects {
    std::size_t node_count;
    std::vector<subject> runs;
};

// Registers operation/together at each size, whose subjects make(n) gives
// (called before the timing starts). Every iteration times each subject's run
// in turn, each after prepare_heap and on the next batch, in every order of
// the subjects in turn: all of them meet the same heap state, their nodes at
// the same addresses, and the machine as it is at that moment, so that their
// ratios need no other process, and each follows every other as often as it
// precedes it. The counter "ns:NAME" is the fastest run of the subject NAME
// over the iterations, in nanoseconds per list, and "paired:NAME", for every
// subject but the first, the median over the iterations of the first
// subject's run divided by NAME's in the same iteration: where the machine's
// speed drifts between iterations, the ratio of two fastest runs keeps
// whatever luck each side had, and the paired ratio compares runs that met
// the same moment. The benchmark's own time is that of a whole iteration,
// building and all.
void register_together(const std::string &operation, node_layout where,
                       const std::vector<std::int64_t> &sizes,
                       const std::function<subjects(std::size_t n)> &make);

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
    // The list of values built by appends, each after the last node kept.
    static handle append(const std::vector<int> &values)
    {
        list *l = list_append(nullptr, values.front());
        list *last = l;
        for (std::size_t ind = 1; ind < values.size() && last != nullptr; ind++)
            last = list_insert_after(last, values[ind]);
        if (last == nullptr)
            std::abort();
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
