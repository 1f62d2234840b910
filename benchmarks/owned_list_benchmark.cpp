// SPDX-License-Identifier: MIT
// lists::owned_list's members beside the C calls that they make and beside
// std::forward_list<int> doing the same work, named "owner OPERATION/together"
// or "owner OPERATION scattered/together" with the size n as argument, the
// subjects owned_list, c and forward_list timed in turn (register_together):
//   push_front  building a list of n values by putting each in front:
//               owned_list::push_front; list_append; push_front
//   insert_after  building a list of n values by appending each after the
//               last node kept: push_front then owned_list::insert_after;
//               list_append then list_insert_after; insert_after from
//               before_begin
//   iterate     the sum of the values by range-for over the owner; a walk
//               along next; range-for over the forward_list
//   size        owned_list::size; list_count; std::distance
//   sort        of random values: owned_list::sort; list_sort; sort
//   merge       of two sorted lists of n / 2 nodes: owned_list::merge;
//               list_merge; merge
//   copy        owned_list::copy; list_copy; the copy constructor
//   equal       == of two lists of the same n values: owned_list's; a walk
//               along both; forward_list's
// Each timed run gets its lists built for it, every side in the same heap
// state (prepare_heap: fresh, in list order, or scattered over the heap);
// only the operation is timed, short lists in batches of about batch_nodes
// nodes.
#include "benchmark_support.h"
#include "lists.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <forward_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// What each side builds: the owner's lists by push_front, as a user would.
struct owner_side {
    using handle = lists::owned_list;

    static handle build(const std::vector<int> &values)
    {
        lists::owned_list l;
        for (auto e = values.rbegin(); e != values.rend(); ++e)
            l.push_front(*e);
        return l;
    }
    static handle append(const std::vector<int> &values)
    {
        lists::owned_list l;
        l.push_front(values.front());
        lists::owned_list::iterator last = l.begin();
        for (std::size_t ind = 1; ind < values.size(); ind++)
            last = l.insert_after(last, values[ind]);
        return l;
    }
    static int sum(const handle &l)
    {
        int total = 0;
        for (int e : l)
            total += e;
        return total;
    }
    static std::size_t size(const handle &l) { return l.size(); }
    static void sort(handle &l) { l.sort(); }
    static void merge(handle &l, handle &other) { l.merge(std::move(other)); }
    static handle copy(const handle &l) { return l.copy(); }
    static bool equal(const handle &a, const handle &b) { return a == b; }
    static void release(handle &l) { l.reset(); }
};

struct c_side {
    using handle = list *;

    static handle build(const std::vector<int> &values)
    {
        list *l = nullptr;
        for (auto e = values.rbegin(); e != values.rend(); ++e) {
            list *new_node = list_append(l, *e);
            if (new_node == nullptr)
                std::abort();
            l = new_node;
        }
        return l;
    }
    static handle append(const std::vector<int> &values) { return library_lists::append(values); }
    static int sum(const list *l)
    {
        int total = 0;
        for (const list *tmp = l; tmp != nullptr; tmp = tmp->next)
            total += tmp->data;
        return total;
    }
    static std::size_t size(const list *l) { return list_count(l); }
    static void sort(handle &l) { list_sort(&l); }
    static void merge(handle &l, handle &other) { list_merge(&l, std::exchange(other, nullptr)); }
    static handle copy(const list *l)
    {
        list *made = nullptr;
        if (list_copy(l, &made) != 0)
            std::abort();
        return made;
    }
    static bool equal(const list *a, const list *b)
    {
        for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
            if (a->data != b->data)
                return false;
        }
        return a == b;
    }
    static void release(handle &l) { list_destroy(std::exchange(l, nullptr)); }
};

struct standard_side {
    using handle = std::forward_list<int>;

    static handle build(const std::vector<int> &values)
    {
        std::forward_list<int> l;
        for (auto e = values.rbegin(); e != values.rend(); ++e)
            l.push_front(*e);
        return l;
    }
    static handle append(const std::vector<int> &values)
    {
        std::forward_list<int> l;
        auto last = l.before_begin();
        for (int e : values)
            last = l.insert_after(last, e);
        return l;
    }
    static int sum(const handle &l)
    {
        int total = 0;
        for (int e : l)
            total += e;
        return total;
    }
    static std::size_t size(const handle &l)
    {
        return static_cast<std::size_t>(std::distance(l.begin(), l.end()));
    }
    static void sort(handle &l) { l.sort(); }
    static void merge(handle &l, handle &other) { l.merge(other); }
    static handle copy(const handle &l) { return l; }
    static bool equal(const handle &a, const handle &b) { return a == b; }
    static void release(handle &l) { l.clear(); }
};

enum class operation { push_front, insert_after, iterate, size, sort, merge, copy, equal };

// A list of n random values and a copy of it, for ==.
inputs one_list_twice(std::size_t n, std::mt19937 &random)
{
    std::vector<int> values = random_values(n, random);
    return {values, values};
}

// One timed run of op on lists of each side built in the heap state that
// prepare_heap left: the lists, and the other lists that merge and == take;
// copy's copies come from the same heap state. The building operations time
// the building. The seconds per list.
template <typename Side>
double timed_run(operation op, const inputs *batch, std::size_t count)
{
    using handle = typename Side::handle;
    bool building = op == operation::push_front || op == operation::insert_after;
    bool takes_two = op == operation::merge || op == operation::equal;
    std::vector<handle> lists(count), second(count), results(count);
    for (std::size_t ind = 0; ind < count && !building; ind++) {
        lists[ind] = Side::build(batch[ind].first);
        if (takes_two)
            second[ind] = Side::build(batch[ind].second);
    }
    auto start = std::chrono::steady_clock::now();
    for (std::size_t ind = 0; ind < count; ind++) {
        switch (op) {
        case operation::push_front:
            lists[ind] = Side::build(batch[ind].first);
            break;
        case operation::insert_after:
            lists[ind] = Side::append(batch[ind].first);
            break;
        case operation::iterate:
            benchmark::DoNotOptimize(Side::sum(lists[ind]));
            break;
        case operation::size:
            benchmark::DoNotOptimize(Side::size(lists[ind]));
            break;
        case operation::sort:
            Side::sort(lists[ind]);
            break;
        case operation::merge:
            Side::merge(lists[ind], second[ind]);
            break;
        case operation::copy:
            results[ind] = Side::copy(lists[ind]);
            break;
        case operation::equal:
            benchmark::DoNotOptimize(Side::equal(lists[ind], second[ind]));
            break;
        }
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (std::size_t ind = 0; ind < count; ind++) {
        benchmark::DoNotOptimize(lists[ind]);
        Side::release(results[ind]);
        Side::release(second[ind]);
        Side::release(lists[ind]);
    }
    return elapsed.count() / static_cast<double>(count);
}

// The three sides' runs of op on lists of n values, as many lists as make a
// batch, each batch its own values.
subjects sides(operation op, std::size_t n)
{
    auto all = std::make_shared<const batches>(n, op == operation::merge ? two_sorted_halves
                                                                         : one_list_twice);
    std::size_t nodes = n;
    if (op == operation::equal || op == operation::copy)
        nodes *= 2;
    auto side = [&](const char *name, double (*run)(operation, const inputs *, std::size_t)) {
        return subject{name, [op, all, run](std::size_t index) {
                           return run(op, all->batch(index), all->count);
                       }};
    };
    return {nodes * all->count,
            {side("owned_list", timed_run<owner_side>), side("c", timed_run<c_side>),
             side("forward_list", timed_run<standard_side>)}};
}

bool register_benchmarks()
{
    const std::pair<const char *, operation> operations[] = {
        {"push_front", operation::push_front},
        {"insert_after", operation::insert_after},
        {"iterate", operation::iterate},
        {"size", operation::size},
        {"sort", operation::sort},
        {"merge", operation::merge},
        {"copy", operation::copy},
        {"equal", operation::equal},
    };
    for (const auto &[name, op] : operations) {
        for (node_layout where : {node_layout::fresh, node_layout::scattered}) {
            std::string full = std::string("owner ") + name;
            if (where == node_layout::scattered)
                full += " scattered";
            operation chosen = op;
            register_together(full, where, {1'000, 100'000, 1'000'000},
                              [chosen](std::size_t n) { return sides(chosen, n); });
        }
    }
    return true;
}

[[maybe_unused]] const bool registered = register_benchmarks();

} // namespace
