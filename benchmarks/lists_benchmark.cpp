// SPDX-License-Identifier: MIT
// Each list operation beside std::forward_list<int> doing the same work on a
// list of the same size, and a bare p = p->next walk over the library's own
// nodes as the floor for the walks. Benchmarks are named operation/subject,
// with the size as first argument; the node at position i holds i.
//
// Sequential lists have their nodes in memory in list order. Scattered lists
// ("scattered" in the operation's name) hold the same values, but their nodes
// are linked in an order unrelated to their addresses, as a sort by value
// leaves nodes allocated with a random permutation of the values.
#include "benchmark_support.h"
#include "lists.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <forward_list>
#include <initializer_list>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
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

// The position of the i-th node allocated in a scattered list: the same
// random permutation for both kinds of list.
std::vector<int> scattered_positions(std::int64_t n)
{
    std::vector<int> position(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < position.size(); ++i)
        position[i] = static_cast<int>(i);
    std::shuffle(position.begin(), position.end(), std::mt19937_64(1));
    return position;
}

list *build_scattered_list(std::int64_t n)
{
    std::vector<int> position = scattered_positions(n);
    std::vector<list *> by_position(position.size());
    for (int e : position)
        by_position[static_cast<std::size_t>(e)] = list_append(nullptr, e);
    for (std::size_t ind = 0; ind + 1 < by_position.size(); ++ind)
        by_position[ind]->next = by_position[ind + 1];
    return by_position.front();
}

std::forward_list<int> build_scattered_forward_list(std::int64_t n)
{
    std::vector<int> position = scattered_positions(n);
    std::vector<std::forward_list<int>> by_position(position.size());
    for (int e : position)
        by_position[static_cast<std::size_t>(e)].push_front(e);
    std::forward_list<int> l;
    auto last = l.before_begin();
    for (auto &node : by_position) {
        l.splice_after(last, node);
        ++last;
    }
    return l;
}

enum class layout { sequential, scattered };

// Every benchmark that walks reads one list of each size and layout, built
// by main before any benchmark runs, while the heap is fresh: the floor and
// all the walks over the library's nodes see the same nodes, laid out as
// forward_list's are. Benchmarks that add and take away a node leave these
// lists as they were.
list *shared_list(std::int64_t n, layout order)
{
    static std::map<std::pair<std::int64_t, layout>, lists::owned_list> built;
    lists::owned_list &l = built[{n, order}];
    if (!l)
        l.reset(order == layout::sequential ? build_list(n) : build_scattered_list(n));
    return l.get();
}

std::forward_list<int> &shared_forward_list(std::int64_t n, layout order)
{
    static std::map<std::pair<std::int64_t, layout>, std::forward_list<int>> built;
    std::forward_list<int> &l = built[{n, order}];
    if (l.empty())
        l = order == layout::sequential ? build_forward_list(n) : build_scattered_forward_list(n);
    return l;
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

template <layout order>
void walk_floor(benchmark::State &state)
{
    list *l = shared_list(state.range(0), order);
    for (auto _ : state) {
        const list *p = l;
        while (p->next != nullptr)
            p = p->next;
        benchmark::DoNotOptimize(p);
    }
}

template <layout order>
void count_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0), order);
    for (auto _ : state)
        benchmark::DoNotOptimize(list_count(l));
}

template <layout order>
void count_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0), order);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::distance(l.begin(), l.end()));
}

template <layout order>
void find_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0), order);
    for (auto _ : state)
        benchmark::DoNotOptimize(list_find(l, -1));
}

template <layout order>
void find_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0), order);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find(l.begin(), l.end(), -1));
}

template <layout order>
void get_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0), order);
    for (auto _ : state)
        benchmark::DoNotOptimize(list_get(l, state.range(0) - 1));
}

template <layout order>
void get_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0), order);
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

template <layout order>
void insert_delete_at_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0), order);
    std::size_t index = position(state);
    for (auto _ : state) {
        // A failed insertion would leave the deletion a node of the list to take.
        if (list_insert(&l, index, -1) != 0) {
            state.SkipWithError("list_insert failed");
            break;
        }
        std::free(list_delete_at(&l, index));
    }
}

template <layout order>
void insert_delete_at_forward_list(benchmark::State &state)
{
    auto &l = shared_forward_list(state.range(0), order);
    auto index = static_cast<std::ptrdiff_t>(position(state));
    for (auto _ : state) {
        l.insert_after(std::next(l.before_begin(), index), -1);
        l.erase_after(std::next(l.before_begin(), index));
    }
}

// Removal of the last value, which walks the whole list, then its return.
template <layout order>
void remove_lists(benchmark::State &state)
{
    std::int64_t n = state.range(0);
    list *l = shared_list(n, order);
    for (auto _ : state) {
        list_remove(&l, static_cast<int>(n - 1));
        if (list_insert(&l, static_cast<std::size_t>(n - 1), static_cast<int>(n - 1)) != 0) {
            state.SkipWithError("list_insert failed");
            break;
        }
    }
}

template <layout order>
void remove_forward_list(benchmark::State &state)
{
    std::int64_t n = state.range(0);
    auto &l = shared_forward_list(n, order);
    for (auto _ : state) {
        auto before = l.before_begin();
        while (std::next(before) != l.end() && *std::next(before) != n - 1)
            ++before;
        l.erase_after(before);
        l.insert_after(std::next(l.before_begin(), n - 1), static_cast<int>(n - 1));
    }
}

// Standard output goes to /dev/null while printing is measured, with the
// buffering it already has.
class stdout_to_null {
public:
    stdout_to_null() : saved_(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~stdout_to_null()
    {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    stdout_to_null(const stdout_to_null &) = delete;
    stdout_to_null &operator=(const stdout_to_null &) = delete;

private:
    int saved_;
};

void print_lists(benchmark::State &state)
{
    list *l = shared_list(state.range(0), layout::sequential);
    stdout_to_null to_null;
    for (auto _ : state)
        list_print(l);
}

// The same bytes to the same stream: the values formatted with to_chars
// into one buffer, written with one fwrite.
void print_floor(benchmark::State &state)
{
    list *l = shared_list(state.range(0), layout::sequential);
    std::vector<char> text(static_cast<std::size_t>(state.range(0)) * 15 + 1);
    stdout_to_null to_null;
    for (auto _ : state) {
        char *end = text.data();
        for (const list *tmp = l; tmp != nullptr; tmp = tmp->next) {
            end = std::to_chars(end, text.data() + text.size(), tmp->data).ptr;
            if (tmp->next != nullptr)
                end = std::copy_n(" -> ", 4, end);
        }
        *end++ = '\n';
        std::fwrite(text.data(), 1, static_cast<std::size_t>(end - text.data()), stdout);
    }
}

const std::vector<std::int64_t> table_sizes{1'000, 100'000, 1'000'000, 10'000'000};
const std::vector<std::int64_t> small_table_sizes{1'000, 100'000, 1'000'000};
// The cost curve: about 2x apart, from the first-level cache to main memory.
const std::vector<std::int64_t> curve_sizes{
    100,    200,     500,     1'000,   2'000,     5'000,     10'000,    20'000,
    50'000, 100'000, 200'000, 500'000, 1'000'000, 2'000'000, 5'000'000, 10'000'000};

// The name and sizes of every benchmark that reads the shared lists, so that
// main builds only those that the filter selects.
std::vector<std::pair<std::string, std::int64_t>> shared_readers;

void add(const std::string &name, void (*function)(benchmark::State &),
         const std::vector<std::int64_t> &sizes, bool reads_shared = true)
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), function);
    fastest(b);
    for (std::int64_t n : sizes) {
        b->Arg(n);
        if (reads_shared)
            shared_readers.emplace_back(name + "/" + std::to_string(n), n);
    }
}

void add_positions(const std::string &name, void (*function)(benchmark::State &),
                   const std::vector<std::int64_t> &sizes,
                   const std::vector<std::int64_t> &positions = {0, 1, 2})
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), function);
    fastest(b);
    b->ArgNames({"n", "at"});
    for (std::int64_t at : positions)
        for (std::int64_t n : sizes) {
            b->Args({n, at});
            shared_readers.emplace_back(
                name + "/n:" + std::to_string(n) + "/at:" + std::to_string(at), n);
        }
}

template <layout order>
void add_walks(const std::string &prefix, const std::vector<std::int64_t> &sizes)
{
    add(prefix + "walk/floor", walk_floor<order>, curve_sizes);
    add(prefix + "count/lists", count_lists<order>, curve_sizes);
    add(prefix + "count/forward_list", count_forward_list<order>, table_sizes);
    add(prefix + "find/lists", find_lists<order>, curve_sizes);
    add(prefix + "find/forward_list", find_forward_list<order>, table_sizes);
    add(prefix + "get/lists", get_lists<order>, table_sizes);
    add(prefix + "get/forward_list", get_forward_list<order>, table_sizes);
    add_positions(prefix + "insert+delete_at/lists", insert_delete_at_lists<order>, sizes);
    add_positions(prefix + "insert+delete_at/forward_list", insert_delete_at_forward_list<order>,
                  sizes);
    add(prefix + "remove+insert/lists", remove_lists<order>, sizes);
    add(prefix + "remove+insert/forward_list", remove_forward_list<order>, sizes);
}

void register_benchmarks()
{
    add("append/lists", append_lists, small_table_sizes, false);
    add("append/forward_list", append_forward_list, small_table_sizes, false);
    add_walks<layout::sequential>("", small_table_sizes);
    add_positions("insert+delete_at/lists", insert_delete_at_lists<layout::sequential>, {1}, {0});
    add_positions("insert+delete_at/forward_list",
                  insert_delete_at_forward_list<layout::sequential>, {1}, {0});
    add_walks<layout::scattered>("scattered ", table_sizes);
    add("destroy/lists", destroy_lists, small_table_sizes, false);
    add("destroy/forward_list", destroy_forward_list, small_table_sizes, false);
    add("print/lists", print_lists, {1'000, 100'000});
    add("print/floor", print_floor, {1'000, 100'000});
    register_whole_list_benchmarks();
}

// The sizes of the shared lists that the benchmark filter selects.
std::set<std::int64_t> selected_sizes()
{
    std::string filter = benchmark::GetBenchmarkFilter();
    bool negated = filter.starts_with('-');
    if (negated)
        filter.erase(0, 1);
    if (filter.empty() || filter == "all")
        filter = ".";
    std::regex selects(filter, std::regex::extended);
    std::set<std::int64_t> sizes;
    for (const auto &[name, n] : shared_readers)
        if (std::regex_search(name, selects) != negated)
            sizes.insert(n);
    return sizes;
}

} // namespace

int main(int argc, char **argv)
{
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (std::int64_t n : selected_sizes())
        for (layout order : {layout::sequential, layout::scattered}) {
            shared_list(n, order);
            shared_forward_list(n, order);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
