// SPDX-License-Identifier: MIT
// lists::owned_list's members beside the C calls that they make and beside
// std::forward_list<int> doing the same work, named "owner OPERATION"/subject
// or "owner OPERATION scattered"/subject, subject owned_list, c or
// forward_list, with the size n as argument:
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
// Each timed run gets its lists built for it, both sides in the same heap
// state (prepare_heap: fresh, in list order, or scattered over the heap);
// only the operation is timed, short lists in batches whose size the counter
// "lists" gives.
#include "benchmark_support.h"
#include "lists.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <forward_list>
#include <iterator>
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

std::vector<int> random_values(std::size_t n, std::mt19937 &random)
{
    std::vector<int> values(n);
    for (int &e : values)
        e = static_cast<int>(random());
    return values;
}

// One timed run of op (not push_front or insert_after) on lists of each side built in the
// heap state where: the lists, and the other lists that merge and == take;
// copy's copies come from the same heap state.
template <typename Side>
double timed_run(operation op, node_layout where, const std::vector<std::vector<int>> &values,
                 const std::vector<std::vector<int>> &others)
{
    using handle = typename Side::handle;
    std::size_t count = values.size();
    bool takes_two = op == operation::merge || op == operation::equal;
    std::size_t nodes = values[0].size();
    if (takes_two)
        nodes += others[0].size();
    else if (op == operation::copy)
        nodes *= 2;
    std::vector<handle> lists(count), second(count), results(count);
    prepare_heap(where, nodes * count);
    for (std::size_t ind = 0; ind < count; ind++) {
        lists[ind] = Side::build(values[ind]);
        if (takes_two)
            second[ind] = Side::build(others[ind]);
    }
    auto start = std::chrono::steady_clock::now();
    for (std::size_t ind = 0; ind < count; ind++) {
        switch (op) {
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
        case operation::push_front:
        case operation::insert_after:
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
    return elapsed.count();
}

template <typename Side>
void run(benchmark::State &state, operation op, node_layout where)
{
    auto n = static_cast<std::size_t>(state.range(0));
    std::size_t count = std::max<std::size_t>(1, batch_nodes / n);
    std::vector<std::vector<int>> values(count), others(count);
    std::mt19937 random(12);
    for (std::size_t ind = 0; ind < count; ind++) {
        if (op == operation::merge) {
            values[ind] = random_values(n / 2, random);
            others[ind] = random_values(n - n / 2, random);
            std::sort(values[ind].begin(), values[ind].end());
            std::sort(others[ind].begin(), others[ind].end());
        } else {
            values[ind] = random_values(n, random);
            others[ind] = values[ind];
        }
    }
    // The building runs time the building alone: prepare_heap, then build.
    if (op == operation::push_front || op == operation::insert_after) {
        for (auto _ : state) {
            std::vector<typename Side::handle> lists(count);
            prepare_heap(where, n * count);
            auto start = std::chrono::steady_clock::now();
            for (std::size_t ind = 0; ind < count; ind++) {
                lists[ind] = op == operation::push_front ? Side::build(values[ind])
                                                         : Side::append(values[ind]);
            }
            std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(elapsed.count());
            for (auto &l : lists)
                Side::release(l);
        }
    } else {
        for (auto _ : state)
            state.SetIterationTime(timed_run<Side>(op, where, values, others));
    }
    state.counters["lists"] = static_cast<double>(count);
}

template <typename Side>
void register_side(const std::string &subject)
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
            auto *b = benchmark::RegisterBenchmark(
                (full + "/" + subject).c_str(),
                [chosen, where](benchmark::State &state) { run<Side>(state, chosen, where); });
            fastest(b);
            b->UseManualTime()->ArgName("n");
            for (std::int64_t n : {1'000, 100'000, 1'000'000})
                b->Arg(n);
        }
    }
}

[[maybe_unused]] const bool registered = (register_side<owner_side>("owned_list"),
                                          register_side<c_side>("c"),
                                          register_side<standard_side>("forward_list"), true);

} // namespace
