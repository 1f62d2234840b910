// SPDX-License-Identifier: MIT
#include "benchmark_support.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>

// The blocks' addresses are kept in an array that lives from run to run:
// freeing it after them, once it is a heap block of 64 KiB or more, would make
// malloc coalesce them again, in address order.
void prepare_heap(node_layout where, std::size_t node_count)
{
#if defined(__GLIBC__)
    // A fixed threshold: large vectors are always mapped apart from the nodes.
    // The heap is never trimmed, and a request too large for the small bins
    // merges the free blocks that they hold (malloc_trim would also give
    // their pages back, and the next timed run would take a fault every 4 KiB).
    // Without the merge, the nodes of a run would come in the order in which
    // the run before released its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    // No merge reaches the blocks in the thread's cache of recently freed
    // ones (7 of each size): the last nodes that the run before released
    // would stay there, splitting the merged free space at addresses of that
    // run's making. So the cache's node-sized blocks are taken out and
    // replaced by blocks kept aside for this, the same ones every time; the
    // blocks taken out, freed again into a full cache, go where the merge
    // reaches them, and the kept blocks are then taken back.
    constexpr std::size_t cached_blocks = 7;
    static std::array<void *, cached_blocks> kept = [] {
        std::array<void *, cached_blocks> blocks;
        for (void *&block : blocks)
            block = std::malloc(sizeof(list));
        return blocks;
    }();
    std::array<void *, cached_blocks> cached;
    for (void *&block : cached)
        block = std::malloc(sizeof(list));
    for (void *block : kept)
        std::free(block);
    for (void *block : cached)
        std::free(block);
    // (volatile: the compilers drop a free(malloc(n)) whose block nothing reads.)
    void *volatile merging = std::malloc(4096);
    std::free(merging);
    for (void *&block : kept)
        block = std::malloc(sizeof(list));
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

batches::batches(std::size_t n, inputs (*make)(std::size_t n, std::mt19937 &random))
    : count(std::max<std::size_t>(1, batch_nodes / n)), rounds(rounds_for(n * count)),
      values(count * rounds)
{
    std::mt19937 random(12);
    for (inputs &each : values)
        each = make(n, random);
}

// The median of the ratios first[ind] / other[ind].
static double median_ratio(const std::vector<double> &first, const std::vector<double> &other)
{
    std::vector<double> ratios(first.size());
    for (std::size_t ind = 0; ind < first.size(); ind++)
        ratios[ind] = first[ind] / other[ind];
    auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    return *middle;
}

void register_together(const std::string &operation, node_layout where,
                       const std::vector<std::int64_t> &sizes,
                       const std::function<subjects(std::size_t n)> &make)
{
    auto *b = benchmark::RegisterBenchmark(
        (operation + "/together").c_str(), [where, make](benchmark::State &state) {
            subjects timed = make(static_cast<std::size_t>(state.range(0)));
            // Mapped apart from the heap once prepare_heap has fixed the
            // threshold, so that their growth leaves the heap's state alone.
            prepare_heap(where, 0);
            std::vector<std::vector<double>> runs(timed.runs.size());
            for (std::vector<double> &times : runs)
                times.reserve(1 << 15);
            // Goes on from one benchmark to the next.
            static std::vector<std::size_t> order;
            if (order.size() != timed.runs.size()) {
                order.resize(timed.runs.size());
                std::iota(order.begin(), order.end(), 0);
            }
            std::size_t round = 0;
            for (auto _ : state) {
                for (std::size_t ind : order) {
                    prepare_heap(where, timed.node_count);
                    std::size_t batch = round + ind * (most_rounds / timed.runs.size());
                    runs[ind].push_back(timed.runs[ind].run(batch));
                }
                std::next_permutation(order.begin(), order.end());
                round++;
            }
            for (std::size_t ind = 0; ind < timed.runs.size(); ind++) {
                const std::string &name = timed.runs[ind].name;
                state.counters["ns:" + name] =
                    *std::min_element(runs[ind].begin(), runs[ind].end()) * 1e9;
                if (ind > 0)
                    state.counters["paired:" + name] = median_ratio(runs[0], runs[ind]);
            }
        });
    fastest(b);
    b->ArgName("n");
    for (std::int64_t n : sizes)
        b->Arg(n);
}
