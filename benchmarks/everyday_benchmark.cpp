// SPDX-License-Identifier: MIT
// list_from_array, appends with list_insert_after, list_last, list_index_of,
// list_compare, list_to_array, list_find_if, list_fprint and list_print beside
// std::forward_list<int> doing the same work and, for the walks and the
// printing, a floor. The printing is named operation/subject (lists, floor),
// the others operation/together or "operation scattered"/together, their
// subjects lists, forward_list and for the walks floor timed in turn
// (register_together), with the size n as argument:
//   from_array    a list of n values from an array; forward_list::assign
//   insert_after  n appends, each after the last node kept; insert_after
//   last          list_last; a walk to the last element
//   index_of      list_index_of of a value that no node holds; a walk counting
//   compare       list_compare of two lists of the same n values; <=>
//   to_array      list_to_array of the whole list; std::copy
//   find_if       list_find_if, its predicate a C function called through a
//                 pointer and matching nothing; std::find_if with a lambda
//   fprint null, fprint file, print null, print file
//                 list_fprint to /dev/null or to a file, list_print with
//                 standard output sent there; the floor formats the same bytes
//                 with std::to_chars into one buffer and writes it with one
//                 fwrite to the same stream
// The floor of the walks is a bare p = p->next walk over the library's list
// (for compare, over both lists side by side).
//
// Every side starts from the same heap state (prepare_heap): its free blocks
// merged, so that nodes come in list order; for "scattered", node-sized
// blocks then allocated and freed in a shuffled order, so that they come from
// all over it. Each timed run of a walk builds its lists and times the walk
// over them again and again, over walked_nodes nodes at least; from_array
// and insert_after build batches of about batch_nodes nodes, and only the
// building is timed. The printing prints one list built in a fresh heap.
#include "benchmark_support.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <forward_list>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Values spread over all of int but the negative ones, which the searches
// look for and the predicate takes: no node matches.
std::vector<int> nonnegative_values(std::size_t n)
{
    std::mt19937 random(21);
    std::vector<int> values(n);
    for (int &e : values)
        e = static_cast<int>(random() >> 1U);
    return values;
}

int negative(int e, void * /*ctx*/) { return e < 0 ? 1 : 0; }

const list *bare_walk(const list *l)
{
    const list *p = l;
    while (p->next != nullptr)
        p = p->next;
    return p;
}

// Builds a batch of lists from values with build, in the heap state that
// prepare_heap left, timing only the building, and releases them. The
// seconds per list.
template <typename Handle, typename Build, typename Release>
double time_building(const std::vector<int> &values, Build build, Release release)
{
    std::vector<Handle> built(std::max<std::size_t>(1, batch_nodes / values.size()));
    auto start = std::chrono::steady_clock::now();
    for (Handle &l : built)
        l = build(values);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (Handle &l : built) {
        benchmark::DoNotOptimize(l);
        release(l);
    }
    return elapsed.count() / static_cast<double>(built.size());
}

list *from_array_lists(const std::vector<int> &values)
{
    list *l = nullptr;
    if (list_from_array(values.data(), values.size(), &l) != 0)
        std::abort();
    return l;
}

std::forward_list<int> *from_array_forward_list(const std::vector<int> &values)
{
    auto *l = new std::forward_list<int>;
    l->assign(values.begin(), values.end());
    return l;
}

std::forward_list<int> *insert_after_forward_list(const std::vector<int> &values)
{
    auto *l = new std::forward_list<int>;
    auto last = l->before_begin();
    for (int e : values)
        last = l->insert_after(last, e);
    return l;
}

// Walks of lists of this many nodes, or more, are timed in one run.
constexpr std::size_t walked_nodes = std::size_t{1} << 16;

// Builds lists_built lists of values with Side in the heap state that
// prepare_heap left, times walk over them again and again and releases them.
// The seconds per walk.
template <typename Side, typename Walk>
double time_walk(const std::vector<int> &values, std::size_t lists_built, Walk walk)
{
    std::vector<typename Side::handle> lists;
    for (std::size_t ind = 0; ind < lists_built; ind++)
        lists.push_back(Side::build(values));
    std::size_t walks = std::max<std::size_t>(1, walked_nodes / values.size());
    auto start = std::chrono::steady_clock::now();
    for (std::size_t ind = 0; ind < walks; ind++)
        walk(lists);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (auto l : lists)
        Side::release(l);
    return elapsed.count() / static_cast<double>(walks);
}

using library_handles = std::vector<list *>;
using standard_handles = std::vector<std::forward_list<int> *>;

void last_lists(library_handles &l) { benchmark::DoNotOptimize(list_last(l[0])); }

void last_forward_list(standard_handles &l)
{
    auto last = l[0]->begin();
    for (auto next = std::next(last); next != l[0]->end(); ++next)
        last = next;
    benchmark::DoNotOptimize(last);
}

void index_of_lists(library_handles &l) { benchmark::DoNotOptimize(list_index_of(l[0], -1)); }

void index_of_forward_list(standard_handles &l)
{
    std::size_t ind = 0;
    auto value = l[0]->begin();
    for (; value != l[0]->end() && *value != -1; ++value)
        ind++;
    benchmark::DoNotOptimize(value == l[0]->end() ? SIZE_MAX : ind);
}

void compare_lists(library_handles &l) { benchmark::DoNotOptimize(list_compare(l[0], l[1])); }

void compare_forward_list(standard_handles &l) { benchmark::DoNotOptimize(*l[0] <=> *l[1]); }

void compare_floor(library_handles &l)
{
    const list *a = l[0];
    const list *b = l[1];
    while (a->next != nullptr && b->next != nullptr) {
        a = a->next;
        b = b->next;
    }
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
}

void find_if_lists(library_handles &l)
{
    benchmark::DoNotOptimize(list_find_if(l[0], negative, nullptr));
}

void find_if_forward_list(standard_handles &l)
{
    benchmark::DoNotOptimize(std::find_if(l[0]->begin(), l[0]->end(), [](int e) { return e < 0; }));
}

void walk_floor(library_handles &l) { benchmark::DoNotOptimize(bare_walk(l[0])); }

// The subjects of a walk over lists_built lists of n values, as lists and
// forward_list walk them, and the floor's bare walk over the library's. These
// walks, and the building below, branch on the values only where they stop,
// so every run takes the same values.
subjects walks(std::size_t n, std::size_t lists_built, void (*lists_walk)(library_handles &),
               void (*standard_walk)(standard_handles &), void (*floor_walk)(library_handles &))
{
    std::vector<int> values = nonnegative_values(n);
    return {n * lists_built,
            {{"lists",
              [=](std::size_t /*batch*/) {
                  return time_walk<library_lists>(values, lists_built, lists_walk);
              }},
             {"forward_list",
              [=](std::size_t /*batch*/) {
                  return time_walk<standard_lists>(values, lists_built, standard_walk);
              }},
             {"floor", [=](std::size_t /*batch*/) {
                  return time_walk<library_lists>(values, lists_built, floor_walk);
              }}}};
}

// to_array's walks, into an array of n values.
subjects to_array_walks(std::size_t n)
{
    std::vector<int> values = nonnegative_values(n);
    auto array = std::make_shared<std::vector<int>>(n);
    auto lists_walk = [array](library_handles &l) {
        benchmark::DoNotOptimize(list_to_array(l[0], array->data(), array->size()));
        benchmark::ClobberMemory();
    };
    auto standard_walk = [array](standard_handles &l) {
        benchmark::DoNotOptimize(std::copy(l[0]->begin(), l[0]->end(), array->begin()));
        benchmark::ClobberMemory();
    };
    return {
        n,
        {{"lists",
          [=](std::size_t /*batch*/) { return time_walk<library_lists>(values, 1, lists_walk); }},
         {"forward_list",
          [=](std::size_t /*batch*/) {
              return time_walk<standard_lists>(values, 1, standard_walk);
          }},
         {"floor",
          [=](std::size_t /*batch*/) { return time_walk<library_lists>(values, 1, walk_floor); }}}};
}

// The subjects of building lists of n values with the library's build and
// forward_list's.
subjects building(std::size_t n, list *(*lists_build)(const std::vector<int> &),
                  std::forward_list<int> *(*standard_build)(const std::vector<int> &))
{
    std::vector<int> values = nonnegative_values(n);
    return {std::max<std::size_t>(1, batch_nodes / n) * n,
            {{"lists",
              [=](std::size_t /*batch*/) {
                  return time_building<list *>(values, lists_build, library_lists::release);
              }},
             {"forward_list", [=](std::size_t /*batch*/) {
                  return time_building<std::forward_list<int> *>(values, standard_build,
                                                                 standard_lists::release);
              }}}};
}

// The list that a printing benchmark prints, built once in a fresh heap.
struct printed {
    explicit printed(std::size_t n)
    {
        prepare_heap(node_layout::fresh, n);
        l = library_lists::build(nonnegative_values(n));
    }
    ~printed() { library_lists::release(l); }
    printed(const printed &) = delete;
    printed &operator=(const printed &) = delete;

    list *l;
};

// Where the printing goes: a stream of its own, or standard output sent
// there for list_print, with the buffering it already has; a file is
// rewound before each line, so that it does not grow.
enum class target { null, file };

class output {
public:
    output(target where, bool through_stdout) : through_stdout_(through_stdout)
    {
        stream_ = where == target::null ? std::fopen("/dev/null", "w") : std::tmpfile();
        if (stream_ == nullptr)
            std::abort();
        if (through_stdout_) {
            std::fflush(stdout);
            saved_ = dup(STDOUT_FILENO);
            dup2(fileno(stream_), STDOUT_FILENO);
        }
    }
    ~output()
    {
        if (through_stdout_) {
            std::fflush(stdout);
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
        }
        std::fclose(stream_);
    }
    output(const output &) = delete;
    output &operator=(const output &) = delete;

    // The stream to write to, at its start.
    std::FILE *stream()
    {
        std::FILE *written = through_stdout_ ? stdout : stream_;
        std::fseek(written, 0, SEEK_SET);
        return written;
    }

private:
    bool through_stdout_;
    std::FILE *stream_ = nullptr;
    int saved_ = -1;
};

void print_lists(benchmark::State &state, target where, bool through_stdout)
{
    printed built(static_cast<std::size_t>(state.range(0)));
    output out(where, through_stdout);
    for (auto _ : state) {
        std::FILE *stream = out.stream();
        if (through_stdout)
            list_print(built.l);
        else if (list_fprint(stream, built.l) != 0)
            state.SkipWithError("list_fprint failed");
    }
}

void print_floor(benchmark::State &state, target where, bool through_stdout)
{
    auto n = static_cast<std::size_t>(state.range(0));
    printed built(n);
    std::vector<char> text(n * 15 + 1);
    output out(where, through_stdout);
    for (auto _ : state) {
        std::FILE *stream = out.stream();
        char *end = text.data();
        for (const list *tmp = built.l; tmp != nullptr; tmp = tmp->next) {
            end = std::to_chars(end, text.data() + text.size(), tmp->data).ptr;
            if (tmp->next != nullptr)
                end = std::copy_n(" -> ", 4, end);
        }
        *end++ = '\n';
        std::fwrite(text.data(), 1, static_cast<std::size_t>(end - text.data()), stream);
    }
}

// Registers operation/together, fresh and scattered, at the tables' sizes.
void add(const std::string &operation, const std::function<subjects(std::size_t n)> &make)
{
    for (node_layout where : {node_layout::fresh, node_layout::scattered}) {
        register_together(where == node_layout::scattered ? operation + " scattered" : operation,
                          where, {1'000, 100'000, 1'000'000}, make);
    }
}

void add_printing(const std::string &operation, target where, bool through_stdout)
{
    using printing = void (*)(benchmark::State &, target, bool);
    const std::pair<const char *, printing> sides[] = {{"lists", print_lists},
                                                       {"floor", print_floor}};
    for (const auto &side : sides) {
        printing function = side.second;
        auto *b = benchmark::RegisterBenchmark(
            (operation + "/" + side.first).c_str(),
            [function, where, through_stdout](benchmark::State &state) {
                function(state, where, through_stdout);
            });
        fastest(b);
        b->ArgName("n");
        for (std::int64_t n : {1'000, 100'000, 1'000'000})
            b->Arg(n);
    }
}

bool register_benchmarks()
{
    add("from_array",
        [](std::size_t n) { return building(n, from_array_lists, from_array_forward_list); });
    add("insert_after", [](std::size_t n) {
        return building(n, library_lists::append, insert_after_forward_list);
    });
    add("last",
        [](std::size_t n) { return walks(n, 1, last_lists, last_forward_list, walk_floor); });
    add("index_of", [](std::size_t n) {
        return walks(n, 1, index_of_lists, index_of_forward_list, walk_floor);
    });
    add("compare", [](std::size_t n) {
        return walks(n, 2, compare_lists, compare_forward_list, compare_floor);
    });
    add("to_array", to_array_walks);
    add("find_if",
        [](std::size_t n) { return walks(n, 1, find_if_lists, find_if_forward_list, walk_floor); });
    add_printing("fprint null", target::null, false);
    add_printing("fprint file", target::file, false);
    add_printing("print null", target::null, true);
    add_printing("print file", target::file, true);
    return true;
}

[[maybe_unused]] const bool registered = register_benchmarks();

} // namespace
