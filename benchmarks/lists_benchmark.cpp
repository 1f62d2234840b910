// Each list operation beside std::forward_list<int> doing the same work on a
// list of the same size, and a bare p = p->next walk over the library's own
// nodes as the floor for the walks. Benchmarks are named operation/subject,
// with the size as argument; the node at position i holds i.
#include "benchmark_support.h"
#include "lists.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <forward_list>
#include <iterator>
#include <map>
#include <vector>

namespace {

list *build_list(std::int64_t n)
{
    list *l = nullptr;
    for (auto e = static_cast<int>(n); e-- > 0;)
        l = list_append(l, e);
    return l;
}

std::forward_list<int> build_forward_list(std::int64_t n)
{
    std::forward_list<int> l;
    for (auto e = static_cast<int>(n); e-- > 0;)
        l.push_front(e);
    return l;
}

// Every benchmark that walks reads one list of each size, built before any
// benchmark runs, while the heap is fresh: the floor and all the walks over
// the library's nodes see the same nodes, laid out as forward_list's are.
// Benchmarks that add and take away a node leave these lists as they were.
list *shared_list(std::int64_t n)
{
    static std::map<std::int64_t, lists::owned_list> built;
    lists::owned_list &l = built[n];
    if (!l)
        l.reset(build_list(n));
    return l.get();
}

std::forward_list<int> &shared_forward_list(std::int64_t n)
{
    static std::map<std::int64_t, std::forward_list<int>> built;
    std::forward_list<int> &l = built[n];
    if (l.empty())
        l = build_forward_list(n);
    return l;
}

void sizes(benchmark::internal::Benchmark *b)
{
    fastest(b);
    b->Arg(1'000)->Arg(100'000)->Arg(1'000'000);
}

void append_lists(benchmark::State &state)
{
    for (auto _ : state) {
        list *l = build_list(state.range(0));
        benchmark::DoNotOptimize(l);
        state.PauseTiming();
        list_destroy(l);
        state.ResumeTiming();
    }
}

void append_forward_list(benchmark::State &state)
{
    for (auto _ : state) {
        auto *l = new std::forward_list<int>(build_forward_list(state.range(0)));
        benchmark::DoNotOptimize(l);
        state.PauseTiming();
        delete l;
        state.ResumeTiming();
    }
}

void destroy_lists(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        list *l = build_list(state.range(0));
        state.ResumeTiming();
        list_destroy(l);
    }
}

void destroy_forward_list(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *l = new std::forward_list<int>(build_forward_list(state.range(0)));
        state.ResumeTiming();
        delete l;
    }
}

void walk_floor(benchmark::State &state)
{
    list *l = shared_list(state.range(0));
    for (auto _ : state) {
        const list *p = l;
        while (p->next != nullptr)
            p = p->next;
        benchmark::DoNotOptimize(p);
    }
}

void count_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(list_count(l));
}

void count_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::distance(l.begin(), l.end()));
}

void find_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(list_find(l, -1));
}

void find_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find(l.begin(), l.end(), -1));
}

void get_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(list_get(l, state.range(0) - 1));
}

void get_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::next(l.begin(), state.range(0) - 1));
}

// Insertion and deletion run as a pair at one position, so that the list
// keeps its size; range(1) chooses the position: 0, the middle or the end.
std::size_t position(const benchmark::State &state)
{
    std::int64_t n = state.range(0);
    return static_cast<std::size_t>(state.range(1) == 0 ? 0 : state.range(1) == 1 ? n / 2 : n);
}

void insert_delete_at_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0));
    std::size_t index = position(state);
    for (auto _ : state) {
        list_insert(&l, index, -1);
        std::free(list_delete_at(&l, index));
    }
}

void insert_delete_at_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0));
    auto index = static_cast<std::ptrdiff_t>(position(state));
    for (auto _ : state) {
        l.insert_after(std::next(l.before_begin(), index), -1);
        l.erase_after(std::next(l.before_begin(), index));
    }
}

void positions(benchmark::internal::Benchmark *b)
{
    fastest(b);
    b->ArgNames({"n", "at"});
    for (std::int64_t at : {0, 1, 2})
        for (std::int64_t n : {1'000, 100'000, 1'000'000})
            b->Args({n, at});
    b->Args({1, 0});
}

// Removal of the last value, which walks the whole list, then its return.
void remove_lists(benchmark::State &state)
{
    std::int64_t n = state.range(0);
    list *l = shared_list(n);
    for (auto _ : state) {
        list_remove(&l, static_cast<int>(n - 1));
        list_insert(&l, static_cast<std::size_t>(n - 1), static_cast<int>(n - 1));
    }
}

void remove_forward_list(benchmark::State &state)
{
    std::int64_t n = state.range(0);
    auto &l = shared_forward_list(n);
    for (auto _ : state) {
        auto before = l.before_begin();
        while (std::next(before) != l.end() && *std::next(before) != n - 1)
            ++before;
        l.erase_after(before);
        l.insert_after(std::next(l.before_begin(), n - 1), static_cast<int>(n - 1));
    }
}

BENCHMARK(append_lists)->Name("append/lists")->Apply(sizes);
BENCHMARK(append_forward_list)->Name("append/forward_list")->Apply(sizes);
BENCHMARK(count_lists)->Name("count/lists")->Apply(sizes);
BENCHMARK(count_forward_list)->Name("count/forward_list")->Apply(sizes);
BENCHMARK(walk_floor)->Name("walk/floor")->Apply(sizes);
BENCHMARK(find_lists)->Name("find/lists")->Apply(sizes);
BENCHMARK(find_forward_list)->Name("find/forward_list")->Apply(sizes);
BENCHMARK(get_lists)->Name("get/lists")->Apply(sizes);
BENCHMARK(get_forward_list)->Name("get/forward_list")->Apply(sizes);
BENCHMARK(insert_delete_at_lists)->Name("insert+delete_at/lists")->Apply(positions);
BENCHMARK(insert_delete_at_forward_list)->Name("insert+delete_at/forward_list")->Apply(positions);
BENCHMARK(remove_lists)->Name("remove+insert/lists")->Apply(sizes);
BENCHMARK(remove_forward_list)->Name("remove+insert/forward_list")->Apply(sizes);
BENCHMARK(destroy_lists)->Name("destroy/lists")->Apply(sizes);
BENCHMARK(destroy_forward_list)->Name("destroy/forward_list")->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    for (std::int64_t n : {1, 1'000, 100'000, 1'000'000}) {
        shared_list(n);
        shared_forward_list(n);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
