// SPDX-License-Identifier: MIT
// list_merge, list_concat, list_split, list_unique, list_remove_if,
// lists::erase_if and list_insert_sorted beside what std::forward_list<int>
// offers for the same work, named operation/together, or "operation
// scattered"/together, with the size n as argument, the subjects lists and
// forward_list timed in turn (register_together):
//   merge          list_merge of two sorted lists of n / 2 nodes; merge
//   concat         list_concat of two lists of n / 2 nodes; a walk to the last
//                  node and splice_after of the whole other list (which walks
//                  that list to its last node)
//   split          list_split at n / 2; splice_after of the range from n / 2
//                  to the end into a new list (which walks the range)
//   unique         list_unique of values 0 to 3; unique
//   remove_if      list_remove_if, its predicate called through a pointer;
//                  remove_if with a lambda
//   erase_if       lists::erase_if with a lambda; std::erase_if with the same
//   insert_sorted  list_insert_sorted into the middle of a sorted list; a walk
//                  to the last node not greater and insert_after
// Each timed run gets its lists built for it, both sides in the same heap
// state (prepare_heap): the heap's free blocks merged first, so that nodes
// come in list order; for "scattered", node-sized blocks are then allocated
// and freed in a shuffled order, so that they come from all over it. Only the
// operation is timed, short lists in batches of about batch_nodes nodes.
#include "benchmark_support.h"
#include "lists.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <forward_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Removed by remove_if and erase_if: a quarter of random values.
bool removed(int e) { return (e & 3) == 0; }

int removed_callback(int e, void * /*ctx*/) { return removed(e) ? 1 : 0; }

struct library_side : library_lists {
    // The other list's nodes are the list's now.
    static void merge(handle &l, handle &other)
    {
        list_merge(&l, other);
        other = nullptr;
    }
    static void concat(handle &l, handle &other)
    {
        list_concat(&l, other);
        other = nullptr;
    }
    static handle split(handle &l, std::size_t index) { return list_split(&l, index); }
    static std::size_t unique(handle &l) { return list_unique(&l); }
    static std::size_t remove_if(handle &l)
    {
        return list_remove_if(&l, removed_callback, nullptr);
    }
    static std::size_t erase_if(handle &l)
    {
        lists::owned_list owner(l);
        std::size_t nbr_removed = lists::erase_if(owner, [](int e) { return removed(e); });
        l = owner.release();
        return nbr_removed;
    }
    static int insert_sorted(handle &l, int e) { return list_insert_sorted(&l, e); }
};

struct standard_side : standard_lists {
    // The other list is left empty, to be released.
    static void merge(handle &l, handle &other) { l->merge(*other); }
    static void concat(handle &l, handle &other)
    {
        auto last = l->before_begin();
        for (auto next = l->begin(); next != l->end(); ++next)
            last = next;
        l->splice_after(last, *other);
    }
    static handle split(handle &l, std::size_t index)
    {
        auto *tail = new std::forward_list<int>;
        auto before = std::next(l->before_begin(), static_cast<std::ptrdiff_t>(index));
        tail->splice_after(tail->before_begin(), *l, before, l->end());
        return tail;
    }
    static std::size_t unique(handle &l) { return l->unique(); }
    static std::size_t remove_if(handle &l)
    {
        return l->remove_if([](int e) { return removed(e); });
    }
    static std::size_t erase_if(handle &l)
    {
        return std::erase_if(*l, [](int e) { return removed(e); });
    }
    static int insert_sorted(handle &l, int e)
    {
        auto last = l->before_begin();
        for (auto next = l->begin(); next != l->end() && *next <= e; ++next)
            last = next;
        l->insert_after(last, e);
        return 0;
    }
};

// Times operate(l, other, n) on a batch of lists of n values built from
// values in the heap state that prepare_heap left; operate returns a list to
// release afterwards, untimed, or none, and may take the other list's nodes
// into l, leaving other null. The seconds per list.
template <typename Side, typename Operation>
double timed_run(const inputs *batch, std::size_t count, std::size_t n, Operation operate)
{
    using handle = typename Side::handle;
    std::vector<handle> lists(count), others(count), results(count);
    for (std::size_t ind = 0; ind < count; ind++) {
        lists[ind] = Side::build(batch[ind].first);
        others[ind] = Side::build(batch[ind].second);
    }
    auto start = std::chrono::steady_clock::now();
    for (std::size_t ind = 0; ind < count; ind++)
        results[ind] = operate(lists[ind], others[ind], n);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (std::size_t ind = 0; ind < count; ind++) {
        benchmark::DoNotOptimize(lists[ind]);
        Side::release(results[ind]);
        Side::release(lists[ind]);
        Side::release(others[ind]);
    }
    return elapsed.count() / static_cast<double>(count);
}

inputs two_halves(std::size_t n, std::mt19937 &random)
{
    return {random_values(n / 2, random), random_values(n - n / 2, random)};
}

// The even numbers from 0: the odd number n, inserted, goes in the middle.
inputs even_numbers(std::size_t n, std::mt19937 & /*random*/)
{
    std::vector<int> values(n);
    for (std::size_t ind = 0; ind < n; ind++)
        values[ind] = static_cast<int>(2 * ind);
    return {values, {}};
}

// The operations of Side, each taking (l, other, n).
template <typename Side>
struct operations {
    using handle = typename Side::handle;

    static handle merge(handle &l, handle &other, std::size_t /*n*/)
    {
        Side::merge(l, other);
        return handle{};
    }
    static handle concat(handle &l, handle &other, std::size_t /*n*/)
    {
        Side::concat(l, other);
        return handle{};
    }
    static handle split(handle &l, handle & /*other*/, std::size_t n)
    {
        return Side::split(l, n / 2);
    }
    static handle unique(handle &l, handle & /*other*/, std::size_t /*n*/)
    {
        benchmark::DoNotOptimize(Side::unique(l));
        return handle{};
    }
    static handle remove_if(handle &l, handle & /*other*/, std::size_t /*n*/)
    {
        benchmark::DoNotOptimize(Side::remove_if(l));
        return handle{};
    }
    static handle erase_if(handle &l, handle & /*other*/, std::size_t /*n*/)
    {
        benchmark::DoNotOptimize(Side::erase_if(l));
        return handle{};
    }
    static handle insert_sorted(handle &l, handle & /*other*/, std::size_t n)
    {
        benchmark::DoNotOptimize(Side::insert_sorted(l, static_cast<int>(n) - 1));
        return handle{};
    }
};

using library_operation = list *(*)(list *&, list *&, std::size_t);
using standard_operation = standard_side::handle (*)(standard_side::handle &,
                                                     standard_side::handle &, std::size_t);

// Registers operation/together, fresh and scattered, the subjects lists and
// forward_list.
void add(const std::string &operation, inputs (*make)(std::size_t, std::mt19937 &),
         library_operation lists_operation, standard_operation standard)
{
    for (node_layout where : {node_layout::fresh, node_layout::scattered}) {
        register_together(
            where == node_layout::scattered ? operation + " scattered" : operation, where,
            {1'000, 100'000, 1'000'000}, [=](std::size_t n) {
                auto all = std::make_shared<const batches>(n, make);
                return subjects{n * all->count,
                                {{"lists",
                                  [=](std::size_t index) {
                                      return timed_run<library_side>(all->batch(index), all->count,
                                                                     n, lists_operation);
                                  }},
                                 {"forward_list", [=](std::size_t index) {
                                      return timed_run<standard_side>(all->batch(index), all->count,
                                                                      n, standard);
                                  }}}};
            });
    }
}

bool register_benchmarks()
{
    using library = operations<library_side>;
    using standard = operations<standard_side>;
    add("merge", two_sorted_halves, library::merge, standard::merge);
    add("concat", two_halves, library::concat, standard::concat);
    add("split", one_list, library::split, standard::split);
    add("unique", few_values, library::unique, standard::unique);
    add("remove_if", one_list, library::remove_if, standard::remove_if);
    add("erase_if", one_list, library::erase_if, standard::erase_if);
    add("insert_sorted", even_numbers, library::insert_sorted, standard::insert_sorted);
    return true;
}

[[maybe_unused]] const bool registered = register_benchmarks();

} // namespace
