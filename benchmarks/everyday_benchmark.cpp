// SPDX-License-Identifier: MIT
// list_from_array, appends with list_insert_after, list_last, list_index_of,
// list_compare, list_to_array, list_find_if, list_fprint and list_print beside
// std::forward_list<int> doing the same work and, for the walks and the
// printing, a floor; named operation/subject, or "operation scattered"/subject,
// with the size n as argument:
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
// Both sides start from the same heap state: its free blocks given back
// (malloc_trim), so that nodes come in list order; for "scattered",
// node-sized blocks then allocated and freed in a shuffled order, so that
// they come from all over it. The walks build their lists so once and time
// the walk over them again and again; from_array and insert_after build
// lists for each timed run, in batches whose size the counter "lists" gives,
// and only the building is timed.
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
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Values spread over all of int but the negative ones, which the searches
// look for and the predicate takes: no node matches.
std::vector<int> random_values(std::size_t n)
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

// Times build(values) for a batch of lists, each built in the given layout;
// the lists are released untimed.
template <typename Handle, typename Build, typename Release>
void time_building(benchmark::State &state, node_layout where, Build build, Release release)
{
    auto n = static_cast<std::size_t>(state.range(0));
    std::size_t count = std::max<std::size_t>(1, batch_nodes / n);
    std::vector<int> values = random_values(n);
    std::vector<Handle> built(count);
    for (auto _ : state) {
        prepare_heap(where, n * count);
        auto start = std::chrono::steady_clock::now();
        for (Handle &l : built)
            l = build(values);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        for (Handle &l : built) {
            benchmark::DoNotOptimize(l);
            release(l);
        }
    }
    state.counters["lists"] = static_cast<double>(count);
}

void from_array_lists(benchmark::State &state, node_layout where)
{
    time_building<list *>(
        state, where,
        [](const std::vector<int> &values) {
            list *l = nullptr;
            if (list_from_array(values.data(), values.size(), &l) != 0)
                std::abort();
            return l;
        },
        library_lists::release);
}

void from_array_forward_list(benchmark::State &state, node_layout where)
{
    time_building<std::forward_list<int> *>(
        state, where,
        [](const std::vector<int> &values) {
            auto *l = new std::forward_list<int>;
            l->assign(values.begin(), values.end());
            return l;
        },
        standard_lists::release);
}

void insert_after_lists(benchmark::State &state, node_layout where)
{
    time_building<list *>(
        state, where,
        [](const std::vector<int> &values) {
            list *l = list_append(nullptr, values.front());
            list *last = l;
            for (std::size_t ind = 1; ind < values.size() && last != nullptr; ind++)
                last = list_insert_after(last, values[ind]);
            if (last == nullptr)
                std::abort();
            return l;
        },
        library_lists::release);
}

void insert_after_forward_list(benchmark::State &state, node_layout where)
{
    time_building<std::forward_list<int> *>(
        state, where,
        [](const std::vector<int> &values) {
            auto *l = new std::forward_list<int>;
            auto last = l->before_begin();
            for (int e : values)
                last = l->insert_after(last, e);
            return l;
        },
        standard_lists::release);
}

// The walks: the lists, two for compare, built once in the given layout.
template <typename Side>
struct walked {
    walked(node_layout where, std::size_t n, std::size_t lists_built)
    {
        std::vector<int> values = random_values(n);
        prepare_heap(where, n * lists_built);
        for (std::size_t ind = 0; ind < lists_built; ind++)
            lists.push_back(Side::build(values));
    }
    ~walked()
    {
        for (auto l : lists)
            Side::release(l);
    }
    walked(const walked &) = delete;
    walked &operator=(const walked &) = delete;

    std::vector<typename Side::handle> lists;
};

template <typename Side, typename Walk>
void time_walk(benchmark::State &state, node_layout where, std::size_t lists_built, Walk walk)
{
    walked<Side> built(where, static_cast<std::size_t>(state.range(0)), lists_built);
    for (auto _ : state)
        walk(built.lists);
}

using library_handles = std::vector<list *>;
using standard_handles = std::vector<std::forward_list<int> *>;

void last_lists(benchmark::State &state, node_layout where)
{
    time_walk<library_lists>(state, where, 1,
                             [](library_handles &l) { benchmark::DoNotOptimize(list_last(l[0])); });
}

void last_forward_list(benchmark::State &state, node_layout where)
{
    time_walk<standard_lists>(state, where, 1, [](standard_handles &l) {
        auto last = l[0]->begin();
        for (auto next = std::next(last); next != l[0]->end(); ++next)
            last = next;
        benchmark::DoNotOptimize(last);
    });
}

void index_of_lists(benchmark::State &state, node_layout where)
{
    time_walk<library_lists>(state, where, 1, [](library_handles &l) {
        benchmark::DoNotOptimize(list_index_of(l[0], -1));
    });
}

void index_of_forward_list(benchmark::State &state, node_layout where)
{
    time_walk<standard_lists>(state, where, 1, [](standard_handles &l) {
        std::size_t ind = 0;
        auto value = l[0]->begin();
        for (; value != l[0]->end() && *value != -1; ++value)
            ind++;
        benchmark::DoNotOptimize(value == l[0]->end() ? SIZE_MAX : ind);
    });
}

void compare_lists(benchmark::State &state, node_layout where)
{
    time_walk<library_lists>(state, where, 2, [](library_handles &l) {
        benchmark::DoNotOptimize(list_compare(l[0], l[1]));
    });
}

void compare_forward_list(benchmark::State &state, node_layout where)
{
    time_walk<standard_lists>(
        state, where, 2, [](standard_handles &l) { benchmark::DoNotOptimize(*l[0] <=> *l[1]); });
}

void compare_floor(benchmark::State &state, node_layout where)
{
    time_walk<library_lists>(state, where, 2, [](library_handles &l) {
        const list *a = l[0];
        const list *b = l[1];
        while (a->next != nullptr && b->next != nullptr) {
            a = a->next;
            b = b->next;
        }
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    });
}

void to_array_lists(benchmark::State &state, node_layout where)
{
    std::vector<int> array(static_cast<std::size_t>(state.range(0)));
    time_walk<library_lists>(state, where, 1, [&array](library_handles &l) {
        benchmark::DoNotOptimize(list_to_array(l[0], array.data(), array.size()));
        benchmark::ClobberMemory();
    });
}

void to_array_forward_list(benchmark::State &state, node_layout where)
{
    std::vector<int> array(static_cast<std::size_t>(state.range(0)));
    time_walk<standard_lists>(state, where, 1, [&array](standard_handles &l) {
        benchmark::DoNotOptimize(std::copy(l[0]->begin(), l[0]->end(), array.begin()));
        benchmark::ClobberMemory();
    });
}

void find_if_lists(benchmark::State &state, node_layout where)
{
    time_walk<library_lists>(state, where, 1, [](library_handles &l) {
        benchmark::DoNotOptimize(list_find_if(l[0], negative, nullptr));
    });
}

void find_if_forward_list(benchmark::State &state, node_layout where)
{
    time_walk<standard_lists>(state, where, 1, [](standard_handles &l) {
        benchmark::DoNotOptimize(
            std::find_if(l[0]->begin(), l[0]->end(), [](int e) { return e < 0; }));
    });
}

void walk_floor(benchmark::State &state, node_layout where)
{
    time_walk<library_lists>(state, where, 1,
                             [](library_handles &l) { benchmark::DoNotOptimize(bare_walk(l[0])); });
}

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
    walked<library_lists> built(node_layout::fresh, static_cast<std::size_t>(state.range(0)), 1);
    output out(where, through_stdout);
    for (auto _ : state) {
        std::FILE *stream = out.stream();
        if (through_stdout)
            list_print(built.lists[0]);
        else if (list_fprint(stream, built.lists[0]) != 0)
            state.SkipWithError("list_fprint failed");
    }
}

void print_floor(benchmark::State &state, target where, bool through_stdout)
{
    auto n = static_cast<std::size_t>(state.range(0));
    walked<library_lists> built(node_layout::fresh, n, 1);
    std::vector<char> text(n * 15 + 1);
    output out(where, through_stdout);
    for (auto _ : state) {
        std::FILE *stream = out.stream();
        char *end = text.data();
        for (const list *tmp = built.lists[0]; tmp != nullptr; tmp = tmp->next) {
            end = std::to_chars(end, text.data() + text.size(), tmp->data).ptr;
            if (tmp->next != nullptr)
                end = std::copy_n(" -> ", 4, end);
        }
        *end++ = '\n';
        std::fwrite(text.data(), 1, static_cast<std::size_t>(end - text.data()), stream);
    }
}

void add(const std::string &name, void (*function)(benchmark::State &, node_layout),
         bool manual_time = false)
{
    for (node_layout where : {node_layout::fresh, node_layout::scattered}) {
        std::string operation = name.substr(0, name.find('/'));
        std::string subject = name.substr(name.find('/'));
        if (where == node_layout::scattered)
            operation += " scattered";
        auto *b = benchmark::RegisterBenchmark(
            (operation + subject).c_str(),
            [function, where](benchmark::State &state) { function(state, where); });
        fastest(b);
        if (manual_time)
            b->UseManualTime();
        b->ArgName("n");
        for (std::int64_t n : {1'000, 100'000, 1'000'000})
            b->Arg(n);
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
    add("from_array/lists", from_array_lists, true);
    add("from_array/forward_list", from_array_forward_list, true);
    add("insert_after/lists", insert_after_lists, true);
    add("insert_after/forward_list", insert_after_forward_list, true);
    add("last/lists", last_lists);
    add("last/forward_list", last_forward_list);
    add("last/floor", walk_floor);
    add("index_of/lists", index_of_lists);
    add("index_of/forward_list", index_of_forward_list);
    add("index_of/floor", walk_floor);
    add("compare/lists", compare_lists);
    add("compare/forward_list", compare_forward_list);
    add("compare/floor", compare_floor);
    add("to_array/lists", to_array_lists);
    add("to_array/forward_list", to_array_forward_list);
    add("to_array/floor", walk_floor);
    add("find_if/lists", find_if_lists);
    add("find_if/forward_list", find_if_forward_list);
    add("find_if/floor", walk_floor);
    add_printing("fprint null", target::null, false);
    add_printing("fprint file", target::file, false);
    add_printing("print null", target::null, true);
    add_printing("print file", target::file, true);
    return true;
}

[[maybe_unused]] const bool registered = register_benchmarks();

} // namespace
