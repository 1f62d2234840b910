// SPDX-License-Identifier: MIT
// list_sort, list_reverse, list_copy and list_remove_all beside the
// std::forward_list<int> member or constructor doing the same work, named
// operation/together with the size as argument, the subjects lists and
// forward_list timed in turn (register_together); the sort also beside a
// floor that may allocate (the nodes' keys gathered into an array,
// radix-sorted and the nodes relinked in that order) and, where it is built
// in, the sort of an earlier version ("before").
//
// Where the nodes lie decides the time of a whole-list operation as much as
// the code does, so each timed run gets lists built for it, every side in the
// same heap state: the free blocks left by earlier runs merged first
// (prepare_heap), so that the nodes come in memory in list order, as in a
// fresh heap; for "scattered", node-sized blocks are then allocated and freed
// in a shuffled order, so that the nodes come from all over it. Only the
// operation is timed, and short lists in batches of about batch_nodes nodes.
#include "benchmark_support.h"
#include "lists.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <forward_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

enum class input {
    random,
    sorted,
    reversed,
    few,
    outliers,     // values in [0, 2^20), and INT_MIN and INT_MAX
    clusters,     // two tight clusters far apart
    exponential,  // exponentially distributed, mean 2^20
    mostly_equal, // 99% of the nodes equal, 1% random
    top_bits,     // only the top 12 bits vary
    low_bits      // only the low 12 bits vary
};

std::vector<int> values_for(input kind, std::size_t n)
{
    std::vector<int> values(n);
    std::mt19937 random(12);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::exponential_distribution<double> exponential(1.0 / (1 << 20));
    for (std::size_t ind = 0; ind < n; ind++) {
        auto position = static_cast<int>(ind);
        switch (kind) {
        case input::random:
            values[ind] = any(random);
            break;
        case input::sorted:
            values[ind] = position;
            break;
        case input::reversed:
            values[ind] = static_cast<int>(n) - 1 - position;
            break;
        case input::few:
            values[ind] = static_cast<int>(random() % 4);
            break;
        case input::outliers:
            values[ind] = static_cast<int>(random() % (1U << 20));
            break;
        case input::clusters:
            values[ind] = (random() % 2 == 0 ? -(1 << 30) : 1 << 30) +
                          static_cast<int>(random() % 1024);
            break;
        case input::exponential:
            values[ind] = static_cast<int>(std::min(exponential(random), double{INT_MAX}));
            break;
        case input::mostly_equal:
            values[ind] = random() % 100 == 0 ? any(random) : 42;
            break;
        case input::top_bits:
            values[ind] = static_cast<int>(static_cast<unsigned>(any(random)) & 0xfff0'0000U);
            break;
        case input::low_bits:
            values[ind] = static_cast<int>(random() % 4096);
            break;
        }
    }
    if (kind == input::outliers && n >= 2) {
        values[n / 3] = INT_MIN;
        values[2 * n / 3] = INT_MAX;
    }
    return values;
}

struct library_side : library_lists {
    static void sort(handle &l) { list_sort(&l); }
    static void reverse(handle &l) { list_reverse(&l); }
    static handle copy(handle l)
    {
        list *copy = nullptr;
        list_copy(l, &copy);
        return copy;
    }
    static std::size_t remove_all(handle &l, int e) { return list_remove_all(&l, e); }
};

// The library's nodes sorted as they would be if the sort could allocate:
// (key, node) pairs gathered into an array, four stable 8-bit distributions
// between two arrays, the nodes relinked in the order found.
struct floor_side : library_side {
    struct keyed {
        unsigned key;
        list *node;
    };

    static void sort(handle &l)
    {
        std::vector<keyed> from, to;
        for (list *tmp = l; tmp != nullptr; tmp = tmp->next)
            from.push_back({static_cast<unsigned>(tmp->data) ^ 0x8000'0000U, tmp});
        to.resize(from.size());
        for (unsigned shift = 0; shift < 32; shift += 8) {
            std::size_t starts[257] = {};
            for (const keyed &k : from)
                starts[((k.key >> shift) & 255) + 1]++;
            for (std::size_t digit = 1; digit < 257; digit++)
                starts[digit] += starts[digit - 1];
            for (const keyed &k : from)
                to[starts[(k.key >> shift) & 255]++] = k;
            from.swap(to);
        }
        list **link = &l;
        for (const keyed &k : from) {
            *link = k.node;
            link = &k.node->next;
        }
        *link = nullptr;
    }
};

#if defined(LISTS_SORT_BEFORE)
// The sort of an earlier version, built into this program under another name
// (LISTS_SORT_BEFORE in CMakeLists.txt), timed against list_sort in the same
// processes.
extern "C" void list_sort_before(struct list **l);

struct before_side : library_side {
    static void sort(handle &l) { list_sort_before(&l); }
};
#endif

struct standard_side : standard_lists {
    static void sort(handle &l) { l->sort(); }
    static void reverse(handle &l) { l->reverse(); }
    static handle copy(handle l) { return new std::forward_list<int>(*l); }
    static std::size_t remove_all(handle &l, int e) { return l->remove(e); }
};

// Times operate on a batch of lists built from values in the heap state
// that prepare_heap left; operate may return a list to release afterwards,
// untimed. The seconds per list.
template <typename Side, typename Operation>
double timed_run(const std::vector<std::vector<int>> &values, Operation operate)
{
    std::vector<typename Side::handle> lists(values.size()), results(values.size());
    for (std::size_t ind = 0; ind < lists.size(); ind++)
        lists[ind] = Side::build(values[ind]);
    auto start = std::chrono::steady_clock::now();
    for (std::size_t ind = 0; ind < lists.size(); ind++)
        results[ind] = operate(lists[ind]);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (std::size_t ind = 0; ind < lists.size(); ind++) {
        benchmark::DoNotOptimize(lists[ind]);
        Side::release(results[ind]);
        Side::release(lists[ind]);
    }
    return elapsed.count() / static_cast<double>(lists.size());
}

// The values of the lists of one timed run, each list its own.
using batch = std::vector<std::vector<int>>;

// The batches of lists of n nodes of kind that the timed runs take in turn
// (rounds_for), each list its own values, so that no branch can learn them.
std::shared_ptr<const std::vector<batch>> batches_of(input kind, std::size_t n)
{
    std::size_t count = std::max<std::size_t>(1, batch_nodes / n);
    std::size_t rounds = rounds_for(n * count);
    const std::vector<int> all_values = values_for(kind, n * count * rounds);
    auto batches = std::make_shared<std::vector<batch>>(rounds, batch(count));
    auto next = all_values.begin();
    for (batch &lists : *batches) {
        for (std::vector<int> &values : lists) {
            values.assign(next, next + static_cast<std::ptrdiff_t>(n));
            next += static_cast<std::ptrdiff_t>(n);
        }
    }
    return batches;
}

// The nodes of one timed run on batches.
std::size_t nodes_of(const std::vector<batch> &batches)
{
    return batches.front().size() * batches.front().front().size();
}

// Side's run of operate on the lists of a batch.
template <typename Side, typename Operation>
subject side(const char *name, const std::shared_ptr<const std::vector<batch>> &batches,
             Operation operate)
{
    return {name, [batches, operate](std::size_t index) {
                return timed_run<Side>((*batches)[index % batches->size()], operate);
            }};
}

template <typename Side>
typename Side::handle sort(typename Side::handle &l)
{
    Side::sort(l);
    return {};
}

template <typename Side>
typename Side::handle reverse(typename Side::handle &l)
{
    Side::reverse(l);
    return {};
}

template <typename Side>
typename Side::handle copy(typename Side::handle &l)
{
    return Side::copy(l);
}

// A quarter of the nodes hold the value removed.
template <typename Side>
typename Side::handle remove_all(typename Side::handle &l)
{
    benchmark::DoNotOptimize(Side::remove_all(l, 0));
    return {};
}

// The subjects of the sort of lists of n nodes of kind: lists, forward_list,
// the floor and, where it is built in, the sort before.
subjects sorts(input kind, std::size_t n)
{
    auto values = batches_of(kind, n);
    return {nodes_of(*values),
            {
                side<library_side>("lists", values, sort<library_side>),
                side<standard_side>("forward_list", values, sort<standard_side>),
                side<floor_side>("floor", values, sort<floor_side>),
#if defined(LISTS_SORT_BEFORE)
                side<before_side>("before", values, sort<before_side>),
#endif
            }};
}

} // namespace

void register_whole_list_benchmarks()
{
    const std::vector<std::int64_t> sweep = {
        1,      2,      3,       4,       8,       16,        17,        32,    64,
        128,    256,    512,     1'000,   2'048,   4'096,     4'097,     8'192, 16'384,
        32'768, 65'536, 100'000, 262'144, 524'288, 1'000'000, 10'000'000};
    const std::vector<std::int64_t> sizes = {1'000, 100'000, 1'000'000};
    const std::vector<std::int64_t> large = {1'000'000, 10'000'000};
    const std::vector<std::int64_t> scattered_sizes = {1'000, 100'000, 1'000'000, 10'000'000};

    struct entry {
        const char *operation;
        input kind;
        node_layout where;
        const std::vector<std::int64_t> *sizes;
    };
    for (const entry &e :
         {entry{"sort random", input::random, node_layout::fresh, &sweep},
          entry{"sort random scattered", input::random, node_layout::scattered, &scattered_sizes},
          entry{"sort sorted", input::sorted, node_layout::fresh, &sizes},
          entry{"sort reversed", input::reversed, node_layout::fresh, &sizes},
          entry{"sort few", input::few, node_layout::fresh, &sizes},
          entry{"sort outliers", input::outliers, node_layout::fresh, &large},
          entry{"sort outliers scattered", input::outliers, node_layout::scattered, &large},
          entry{"sort clusters", input::clusters, node_layout::fresh, &large},
          entry{"sort clusters scattered", input::clusters, node_layout::scattered, &large},
          entry{"sort exponential", input::exponential, node_layout::fresh, &large},
          entry{"sort exponential scattered", input::exponential, node_layout::scattered, &large},
          entry{"sort mostly equal", input::mostly_equal, node_layout::fresh, &large},
          entry{"sort mostly equal scattered", input::mostly_equal, node_layout::scattered, &large},
          entry{"sort top bits", input::top_bits, node_layout::fresh, &large},
          entry{"sort top bits scattered", input::top_bits, node_layout::scattered, &large},
          entry{"sort low bits", input::low_bits, node_layout::fresh, &large},
          entry{"sort low bits scattered", input::low_bits, node_layout::scattered, &large}}) {
        input kind = e.kind;
        register_together(e.operation, e.where, *e.sizes,
                          [kind](std::size_t n) { return sorts(kind, n); });
    }

    register_together("reverse", node_layout::fresh, sizes, [](std::size_t n) {
        auto values = batches_of(input::random, n);
        return subjects{nodes_of(*values),
                        {side<library_side>("lists", values, reverse<library_side>),
                         side<standard_side>("forward_list", values, reverse<standard_side>)}};
    });
    register_together("copy", node_layout::fresh, sizes, [](std::size_t n) {
        auto values = batches_of(input::random, n);
        return subjects{2 * nodes_of(*values),
                        {side<library_side>("lists", values, copy<library_side>),
                         side<standard_side>("forward_list", values, copy<standard_side>)}};
    });
    register_together("remove_all", node_layout::fresh, sizes, [](std::size_t n) {
        auto values = batches_of(input::few, n);
        return subjects{nodes_of(*values),
                        {side<library_side>("lists", values, remove_all<library_side>),
                         side<standard_side>("forward_list", values, remove_all<standard_side>)}};
    });
}
