// SPDX-License-Identifier: MIT
// The stack that the operations need: every operation on a thread of the
// smallest stack the system allows, and the sort's depth measured and bounded.
//
// The sanitizers give each frame redzones and move locals elsewhere, so
// stack depth means nothing there: these tests run only in the plain builds.
#include "capture_stdout.h"
#include "list_testing.h"
#include "lists.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#else
#define RUNNING_ON_VALGRIND 0
#define VALGRIND_MAKE_MEM_DEFINED(address, size) static_cast<void>(size)
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// The bound that lists.h states for list_sort's whole call, and the room that
// every plain build leaves below it, so that no compiler's version comes close.
constexpr std::size_t sort_stack_bound = 8 * 1024;
constexpr std::size_t sort_stack_spare = 512;

// The smallest thread stack of the system this runs on, as sysconf gives it
// (PTHREAD_STACK_MIN where sysconf does not say), and no less than 16 KiB:
// glibc's minimum is 16 KiB on x86-64 and 128 KiB on aarch64.
std::size_t smallest_thread_stack() noexcept
{
    long minimum = sysconf(_SC_THREAD_STACK_MIN);
    std::size_t bytes = minimum > 0 ? static_cast<std::size_t>(minimum) : PTHREAD_STACK_MIN;
    return std::max<std::size_t>(bytes, 16 * 1024);
}
const std::size_t small_stack = smallest_thread_stack();

// Runs work() on a new thread made with attributes, and waits for it.
template <typename Work>
void run_on_thread(const pthread_attr_t *attributes, Work &work)
{
    pthread_t thread{};
    auto start = [](void *argument) -> void * {
        (*static_cast<Work *>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, attributes, start, &work), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

// Runs work() on a new thread whose stack is stack_size bytes.
template <typename Work>
void run_with_stack(std::size_t stack_size, Work &work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stack_size), 0);
    run_on_thread(&attributes, work);
    pthread_attr_destroy(&attributes);
}

// A list of values that the test releases itself.
list *build(const std::vector<int> &values) { return make_list(values).release(); }

std::size_t out_of_order(const list *l)
{
    std::size_t found = 0;
    for (; l != nullptr && l->next != nullptr; l = l->next)
        found += l->data > l->next->data;
    return found;
}

// One operation of lists.h on a list built from values: apply runs on the
// small stack and returns what it found, expected says what that must be.
struct operation_case {
    const char *name;
    std::size_t (*apply)(list **l, const std::vector<int> &values);
    std::size_t (*expected)(const std::vector<int> &values);
};

std::size_t size_of(const std::vector<int> &values) { return values.size(); }
std::size_t zero(const std::vector<int> &) { return 0; }
std::size_t one(const std::vector<int> &) { return 1; }
int last_or_zero(const std::vector<int> &values) { return values.empty() ? 0 : values.back(); }

// The comparator and likeness of the operations by a comparator: ascending
// values, and equal values.
int ascending(int a, int b, void * /*ctx*/) { return (a > b) - (a < b); }
int equal(int a, int b, void * /*ctx*/) { return a == b; }

const operation_case operations[] = {
    {"list_append",
     [](list **l, const std::vector<int> &) -> std::size_t {
         list *new_node = list_append(*l, 5);
         if (new_node == nullptr)
             return 0;
         *l = new_node;
         return list_count(*l);
     },
     [](const std::vector<int> &values) { return values.size() + 1; }},
    {"list_count", [](list **l, const std::vector<int> &) { return list_count(*l); }, size_of},
    {"list_insert",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         return list_insert(l, values.size(), 7) == 0 && list_get(*l, values.size())->data == 7;
     },
     one},
    {"list_get",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         return list_get(*l, values.size()) == nullptr;
     },
     one},
    {"list_find",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         const list *found = list_find(*l, last_or_zero(values));
         return found == nullptr ? 0 : 1;
     },
     [](const std::vector<int> &values) -> std::size_t { return values.empty() ? 0 : 1; }},
    {"list_delete_at",
     [](list **l, const std::vector<int> &values) {
         std::free(list_delete_at(l, values.size() - 1));
         return list_count(*l);
     },
     [](const std::vector<int> &values) -> std::size_t {
         return values.empty() ? 0 : values.size() - 1;
     }},
    {"list_remove",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         return list_remove(l, last_or_zero(values));
     },
     [](const std::vector<int> &values) -> std::size_t { return values.empty() ? 0 : 1; }},
    {"list_print",
     [](list **l, const std::vector<int> &) -> std::size_t {
         list_print(*l);
         return 0;
     },
     zero},
    {"list_destroy",
     [](list **l, const std::vector<int> &) -> std::size_t {
         list_destroy(*l);
         *l = nullptr;
         return 0;
     },
     zero},
    {"list_reverse",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         list_reverse(l);
         return *l == nullptr ? 0 : (*l)->data == values.back();
     },
     [](const std::vector<int> &values) -> std::size_t { return values.empty() ? 0 : 1; }},
    {"list_sort",
     [](list **l, const std::vector<int> &) -> std::size_t {
         list_sort(l);
         return out_of_order(*l) + list_count(*l);
     },
     size_of},
    {"list_copy",
     [](list **l, const std::vector<int> &) -> std::size_t {
         list *copy = nullptr;
         if (list_copy(*l, &copy) != 0)
             return 0;
         std::size_t copied = list_count(copy);
         list_destroy(copy);
         return copied;
     },
     size_of},
    {"list_remove_all",
     [](list **l, const std::vector<int> &values) {
         return list_remove_all(l, last_or_zero(values));
     },
     [](const std::vector<int> &values) -> std::size_t {
         return static_cast<std::size_t>(
             std::count(values.begin(), values.end(), last_or_zero(values)));
     }},
    {"list_concat",
     [](list **l, const std::vector<int> &) {
         list_concat(l, build({1, 2, 3}));
         return list_count(*l);
     },
     [](const std::vector<int> &values) { return values.size() + 3; }},
    {"list_split",
     [](list **l, const std::vector<int> &values) {
         list *rest = list_split(l, values.size() / 2);
         std::size_t split_off = list_count(rest);
         list_destroy(rest);
         return split_off;
     },
     [](const std::vector<int> &values) { return values.size() - values.size() / 2; }},
    {"list_merge",
     [](list **l, const std::vector<int> &) {
         list_sort(l);
         list_merge(l, build({INT_MIN, 0, INT_MAX}));
         return out_of_order(*l) + list_count(*l);
     },
     [](const std::vector<int> &values) { return values.size() + 3; }},
    {"list_unique",
     [](list **l, const std::vector<int> &) { return list_unique(l) + list_count(*l); }, size_of},
    {"list_remove_if",
     [](list **l, const std::vector<int> &) {
         return list_remove_if(
             l, [](int e, void *) { return e % 2; }, nullptr);
     },
     [](const std::vector<int> &values) -> std::size_t {
         return static_cast<std::size_t>(
             std::count_if(values.begin(), values.end(), [](int e) { return e % 2 != 0; }));
     }},
    {"list_insert_sorted",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         list_sort(l);
         if (list_insert_sorted(l, last_or_zero(values)) != 0)
             return 0;
         return out_of_order(*l) + list_count(*l);
     },
     [](const std::vector<int> &values) { return values.size() + 1; }},
    {"list_insert_after",
     [](list **l, const std::vector<int> &) -> std::size_t {
         list *last = list_last(*l);
         if (last == nullptr || list_insert_after(last, 7) == nullptr)
             return 0;
         return list_count(*l);
     },
     [](const std::vector<int> &values) -> std::size_t {
         return values.empty() ? 0 : values.size() + 1;
     }},
    {"list_delete_after",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         if (values.size() < 2)
             return list_delete_after(*l) == nullptr ? 0 : 1;
         std::free(list_delete_after(list_get(*l, values.size() - 2)));
         return list_count(*l);
     },
     [](const std::vector<int> &values) -> std::size_t {
         return values.size() < 2 ? 0 : values.size() - 1;
     }},
    {"list_last",
     [](list **l, const std::vector<int> &) -> std::size_t {
         const list *last = list_last(*l);
         return last == nullptr ? 0 : last->next == nullptr;
     },
     [](const std::vector<int> &values) -> std::size_t { return values.empty() ? 0 : 1; }},
    {"list_index_of",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         return list_index_of(*l, last_or_zero(values)) + 1;
     },
     [](const std::vector<int> &values) -> std::size_t {
         auto match = std::find(values.begin(), values.end(), last_or_zero(values));
         return static_cast<std::size_t>(match - values.begin()) + (match == values.end() ? 0 : 1);
     }},
    {"list_find_if",
     [](list **l, const std::vector<int> &) {
         const list *found = list_find_if(
             *l, [](int, void *) { return 0; }, nullptr);
         return std::size_t{found == nullptr};
     },
     one},
    {"list_compare",
     [](list **l, const std::vector<int> &) {
         list *copy = nullptr;
         if (list_copy(*l, &copy) != 0)
             return std::size_t{0};
         int order = list_compare(*l, copy);
         list_destroy(copy);
         return std::size_t{order == 0};
     },
     one},
    {"list_from_array",
     [](list **l, const std::vector<int> &values) {
         list *made = nullptr;
         if (list_from_array(values.data(), values.size(), &made) != 0)
             return std::size_t{0};
         int order = list_compare(*l, made);
         list_destroy(made);
         return std::size_t{order == 0};
     },
     one},
    {"list_to_array",
     [](list **l, const std::vector<int> &values) {
         std::vector<int> array(values.size());
         std::size_t count = list_to_array(*l, array.data(), array.size());
         return std::size_t{count == values.size() && array == values};
     },
     one},
    {"list_fprint",
     [](list **l, const std::vector<int> &) { return std::size_t{list_fprint(stdout, *l) == 0}; },
     one},
    {"list_sort_by",
     [](list **l, const std::vector<int> &) -> std::
                                                size_t {
                                                    list_sort_by(l, ascending, nullptr);
                                                    return out_of_order(*l) + list_count(*l);
                                                },
     size_of},
    {"list_merge_by",
     [](list **l, const std::vector<int> &) {
         list_sort_by(l, ascending, nullptr);
         list_merge_by(l, build({INT_MIN, 0, INT_MAX}), ascending, nullptr);
         return out_of_order(*l) + list_count(*l);
     },
     [](const std::vector<int> &values) { return values.size() + 3; }},
    {"list_insert_sorted_by",
     [](list **l, const std::vector<int> &values) -> std::size_t {
         list_sort_by(l, ascending, nullptr);
         if (list_insert_sorted_by(l, last_or_zero(values), ascending, nullptr) != 0)
             return 0;
         return out_of_order(*l) + list_count(*l);
     },
     [](const std::vector<int> &values) { return values.size() + 1; }},
    {"list_unique_by",
     [](list **l,
        const std::vector<int> &) { return list_unique_by(l, equal, nullptr) + list_count(*l); },
     size_of},
    {"list_get_version",
     [](list **, const std::vector<int> &)
         -> std::size_t { return list_get_version() == LISTS_VERSION_NUMBER; },
     one},
};

std::string printed(const std::vector<int> &values)
{
    std::string line;
    for (std::size_t ind = 0; ind < values.size(); ind++)
        line += (ind == 0 ? "" : " -> ") + std::to_string(values[ind]);
    return line + "\n";
}

// Lengths up to a million, ten thousand under valgrind, which runs them 50 times slower.
std::vector<std::size_t> lengths()
{
    std::vector<std::size_t> found = {0, 1, 2, 3, 16, 17, 256, 257, 1'000, 5'000, 10'000};
    if (RUNNING_ON_VALGRIND == 0)
        found.insert(found.end(), {100'000, 1'000'000});
    return found;
}

TEST(SmallStack, EveryOperationRunsOnTheSmallestThreadStack)
{
    if (sanitized)
        GTEST_SKIP() << "stack depth is not the plain build's under the sanitizers";
    std::mt19937 random(3);
    for (std::size_t n : lengths()) {
        for (bool sorted : {true, false}) {
            std::vector<int> values(n);
            for (std::size_t ind = 0; ind < n; ind++)
                values[ind] = sorted ? static_cast<int>(ind) : static_cast<int>(random());
            for (const operation_case &operation : operations) {
                SCOPED_TRACE(::testing::Message() << operation.name << ", " << n << " nodes, "
                                                  << (sorted ? "sorted" : "unsorted"));
                list *l = build(values);
                std::size_t found = 0;
                auto work = [&] { found = operation.apply(&l, values); };
                std::string output = capture_stdout([&] { run_with_stack(small_stack, work); });
                list_destroy(l);
                EXPECT_EQ(found, operation.expected(values));
                bool prints = std::string(operation.name) == "list_print" ||
                              std::string(operation.name) == "list_fprint";
                EXPECT_EQ(output, prints ? printed(values) : "");
            }
        }
    }
}

// The inputs that take the sort down each of its paths, the deepest among them.
std::vector<std::vector<int>> sort_inputs()
{
    std::size_t n = RUNNING_ON_VALGRIND == 0 ? 1'000'000 : 20'000;
    std::mt19937 random(8);
    std::vector<std::vector<int>> inputs;
    for (std::size_t length : {std::size_t{3}, std::size_t{16}, std::size_t{200}, n}) {
        std::vector<int> any(length);
        for (int &e : any)
            e = static_cast<int>(random());
        inputs.push_back(any);
    }
    // Nearly all keys alike in their top bits: the first split leaves one long chain.
    std::vector<int> outliers(n);
    for (int &e : outliers)
        e = static_cast<int>(random() % (1U << 20));
    outliers[n / 3] = INT_MIN;
    outliers[n / 2] = INT_MAX;
    inputs.push_back(outliers);
    // Only the top byte varies: the split leaves chains of equal keys.
    std::vector<int> top(n);
    for (int &e : top)
        e = static_cast<int>((random() % 256) << 24U);
    inputs.push_back(top);
    // Mostly one value, the others as the outliers': the list is cut around
    // that value, and each side is split as a list of its own.
    std::vector<int> mostly(n, 1 << 19);
    for (std::size_t ind = 0; ind < n; ind += 8)
        mostly[ind] = outliers[ind];
    mostly[8] = INT_MIN;
    mostly[16] = INT_MAX;
    inputs.push_back(mostly);
    // The outliers' first 65,536 nodes, as many as the first walk takes, then
    // any keys: the first split, by the bits of those first nodes, leaves two
    // long pieces below and above them, split in the frames below it.
    std::vector<int> sampled(n);
    for (std::size_t ind = 0; ind < n; ind++)
        sampled[ind] = ind < 65'536 ? outliers[ind] : static_cast<int>(random());
    inputs.push_back(sampled);
    return inputs;
}

// Runs sort (list_sort by default) on a thread whose stack is ours, painted
// beforehand, and returns how many bytes below the caller's frame it wrote.
std::size_t sort_depth(const std::vector<int> &values, void (*sort)(list **l) = list_sort)
{
    constexpr std::size_t size = 64 * 1024;
    constexpr unsigned char paint = 0xa5;
    std::vector<unsigned char> stack(size + 4096, paint);
    auto *bottom = reinterpret_cast<unsigned char *>(
        (reinterpret_cast<std::uintptr_t>(stack.data()) + 4095) & ~std::uintptr_t{4095});
    list *l = build(values);
    std::uintptr_t caller = 0;
    auto work = [&] {
        unsigned char here = 0;
        caller = reinterpret_cast<std::uintptr_t>(&here);
        sort(&l);
    };
    pthread_attr_t attributes;
    EXPECT_EQ(pthread_attr_init(&attributes), 0);
    EXPECT_EQ(pthread_attr_setstack(&attributes, bottom, size), 0);
    run_on_thread(&attributes, work);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(out_of_order(l), 0U);
    list_destroy(l);
    // (valgrind takes the thread's popped frames for inaccessible.)
    VALGRIND_MAKE_MEM_DEFINED(bottom, size);
    const unsigned char *deepest = bottom;
    while (*deepest == paint)
        deepest++;
    return caller - reinterpret_cast<std::uintptr_t>(deepest);
}

TEST(SmallStack, SortWritesNoDeeperThanItsBound)
{
    if (sanitized)
        GTEST_SKIP() << "stack depth is not the plain build's under the sanitizers";
    std::size_t deepest = 0;
    for (const std::vector<int> &values : sort_inputs()) {
        std::size_t depth = sort_depth(values);
        EXPECT_LE(depth + sort_stack_spare, sort_stack_bound) << values.size() << " nodes";
        deepest = std::max(deepest, depth);
    }
    RecordProperty("deepest_sort_bytes", std::to_string(deepest));
    std::printf("list_sort wrote at most %zu bytes of stack\n", deepest);
}

// The bound that lists.h states for list_sort_by, with its comparator's frame.
constexpr std::size_t sort_by_stack_bound = 2 * 1024;

TEST(SmallStack, SortByWritesNoDeeperThanItsBound)
{
    if (sanitized)
        GTEST_SKIP() << "stack depth is not the plain build's under the sanitizers";
    std::size_t deepest = 0;
    for (const std::vector<int> &values : sort_inputs()) {
        std::size_t depth =
            sort_depth(values, [](list **l) { list_sort_by(l, ascending, nullptr); });
        EXPECT_LE(depth, sort_by_stack_bound) << values.size() << " nodes";
        deepest = std::max(deepest, depth);
    }
    RecordProperty("deepest_sort_by_bytes", std::to_string(deepest));
    std::printf("list_sort_by wrote at most %zu bytes of stack\n", deepest);
}

// Takes the stack down, frame by frame, to about left bytes above its end,
// then sorts *l.
[[gnu::noinline]] void sort_with_stack_left(list **l, std::uintptr_t end, std::size_t left)
{
    volatile unsigned char frame[256] = {};
    if (reinterpret_cast<std::uintptr_t>(&frame[0]) > end + left + sizeof frame) {
        sort_with_stack_left(l, end, left);
        frame[0] = frame[1];
    } else {
        list_sort(l);
    }
}

TEST(SmallStack, SortRunsWithOnlyItsBoundOfStackLeft)
{
    if (sanitized)
        GTEST_SKIP() << "stack depth is not the plain build's under the sanitizers";
    for (const std::vector<int> &values : sort_inputs()) {
        SCOPED_TRACE(::testing::Message() << values.size() << " nodes");
        list *l = build(values);
        auto work = [&] {
            pthread_attr_t attributes;
            void *end = nullptr;
            std::size_t size = 0;
            if (pthread_getattr_np(pthread_self(), &attributes) != 0)
                std::abort();
            pthread_attr_getstack(&attributes, &end, &size);
            pthread_attr_destroy(&attributes);
            sort_with_stack_left(&l, reinterpret_cast<std::uintptr_t>(end), sort_stack_bound);
        };
        run_with_stack(small_stack + sort_stack_bound, work);
        EXPECT_EQ(out_of_order(l), 0U);
        EXPECT_EQ(list_count(l), values.size());
        list_destroy(l);
    }
}

} // namespace
