// The C++ companion: ownership by RAII, handles lent to the operations,
// building from ranges, and the values as a standard range.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <sstream>
#include <utility>
#include <vector>

// clang before 16 cannot compile the views of libstdc++ (view_interface).
#if !defined(__clang__) || __clang_major__ >= 16
#define STANDARD_VIEWS_COMPILE 1
#endif

namespace {

using mutable_view = decltype(lists::values(std::declval<list *>()));
using read_only_view = decltype(lists::values(std::declval<const list *>()));

template <class View, class Reference>
constexpr bool is_borrowed_common_forward_view =
    std::forward_iterator<std::ranges::iterator_t<View>> &&std::ranges::forward_range<View>
        &&std::ranges::view<View> &&std::ranges::borrowed_range<View>
            &&std::ranges::common_range<View> &&std::default_initializable<View>
                &&std::same_as<std::ranges::range_reference_t<View>, Reference>
                    &&std::same_as<decltype(std::ranges::begin(std::declval<View>()).operator->()),
                                   std::remove_reference_t<Reference> *>;
static_assert(is_borrowed_common_forward_view<mutable_view, int &>);
static_assert(is_borrowed_common_forward_view<read_only_view, const int &>);
static_assert(std::ranges::output_range<mutable_view, int>);
static_assert(!std::ranges::output_range<read_only_view, int>);

static_assert(noexcept(lists::values(std::declval<list *>())));
static_assert(noexcept(lists::values(std::declval<const list *>())));
static_assert(noexcept(lists::inout(std::declval<lists::owned_list &>())));
static_assert(!noexcept(lists::make_list(std::declval<const std::vector<int> &>())));
static_assert(sizeof(lists::owned_list) == sizeof(list *));

TEST(Values, IsTheValuesFirstNodeFirst)
{
    lists::owned_list l = make_list({3, 1, 4, 1, 5});
    std::vector<int> seen;
    for (int value : lists::values(l.get()))
        seen.push_back(value);
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 4, 1, 5}));
    const list *read_only = l.get();
    EXPECT_TRUE(std::ranges::equal(lists::values(read_only), seen));
}

TEST(Values, WorksWithTheStandardAlgorithms)
{
    lists::owned_list l = make_list({3, 1, 4, 1, 5});
    auto values = lists::values(l.get());
    EXPECT_EQ(std::ranges::distance(values), 5);
    EXPECT_EQ(std::ranges::count(values, 1), 2);
    EXPECT_EQ(std::ranges::max(values), 5);
    auto four = std::ranges::find(lists::values(l.get()), 4); // borrowed: outlives the view
    ASSERT_NE(four, values.end());
    EXPECT_EQ(four.node(), list_find(l.get(), 4));
    EXPECT_EQ(*std::next(four), 1);
    EXPECT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 3);
}

TEST(Values, OfTheEmptyListAndDefaultConstructedAreEmpty)
{
    auto expect_empty = [](const char *what, auto values) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(values.begin(), values.end());
        EXPECT_EQ(std::ranges::distance(values), 0);
    };
    mutable_view mutable_defaulted;
    read_only_view read_only_defaulted;
    expect_empty("default mutable", mutable_defaulted);
    expect_empty("default read-only", read_only_defaulted);
    expect_empty("null mutable", lists::values(static_cast<list *>(nullptr)));
    expect_empty("null read-only", lists::values(static_cast<const list *>(nullptr)));
}

TEST(Values, IteratorsStepAndPointAtTheNodesValues)
{
    lists::owned_list l = make_list({3, 1, 4});
    auto expect_steps = [&l](const char *what, auto values) {
        SCOPED_TRACE(what);
        auto it = values.begin();
        auto before = it++;
        EXPECT_EQ(before.node(), l.get());
        EXPECT_EQ(it.node(), l->next);
        EXPECT_EQ(*it++, 1);
        EXPECT_EQ(*it, 4);
        EXPECT_EQ(it.operator->(), &l->next->next->data);
        EXPECT_EQ(++it, values.end());
        EXPECT_EQ(before.operator->(), &values.front());
    };
    expect_steps("mutable", lists::values(l.get()));
    expect_steps("read-only", lists::values(static_cast<const list *>(l.get())));
}

TEST(Values, ChangeInPlaceThroughAListPointer)
{
    lists::owned_list l = make_list({3, 1, 4});
    std::vector<list *> nodes = nodes_of(l.get());
    auto values = lists::values(l.get());

    std::ranges::transform(values, values.begin(), [](int e) { return e * 10; });
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{30, 10, 40}));
    for (int &e : values)
        e += 1;
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{31, 11, 41}));
    values.front() = 5;
    *std::next(values.begin()).operator->() = 6;
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{5, 6, 41}));
    std::ranges::fill(values, 7);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(nodes_of(l.get()), nodes);
}

TEST(OwnedList, ReleasesEveryNodeOnceWhenItGoes)
{
    unsigned long before = allocations::free_calls();
    {
        lists::owned_list l = make_list({1, 2, 3});
        lists::owned_list moved = std::move(l);
        EXPECT_EQ(l, nullptr);
        EXPECT_EQ(allocations::free_calls(), before);
    }
    EXPECT_EQ(allocations::free_calls() - before, 3u);
}

// Each operation that takes a handle address, called through inout: the owner
// then holds the list that the operation left, and releases exactly its nodes.
TEST(InOut, TheOwnerHoldsTheListThatTheOperationLeft)
{
    using owner = lists::owned_list;
    struct case_ {
        const char *operation;
        std::vector<int> before;
        void (*call)(owner &l);
        std::vector<int> after;
    } cases[] = {
        {"insert at 0", {1, 2}, [](owner &l) { list_insert(lists::inout(l), 0, 9); }, {9, 1, 2}},
        {"insert into empty", {}, [](owner &l) { list_insert(lists::inout(l), 0, 9); }, {9}},
        {"insert at 1", {1, 2}, [](owner &l) { list_insert(lists::inout(l), 1, 9); }, {1, 9, 2}},
        {"insert at the count read from l",
         {1, 2},
         [](owner &l) { list_insert(lists::inout(l), list_count(l.get()), 9); },
         {1, 2, 9}},
        {"refused insert", {1, 2}, [](owner &l) { list_insert(lists::inout(l), 3, 9); }, {1, 2}},
        {"delete_at 0",
         {1, 2},
         [](owner &l) { owner old(list_delete_at(lists::inout(l), 0)); },
         {2}},
        {"delete_at the only node",
         {1},
         [](owner &l) { owner old(list_delete_at(lists::inout(l), 0)); },
         {}},
        {"delete_at 2",
         {1, 2, 3},
         [](owner &l) { owner old(list_delete_at(lists::inout(l), 2)); },
         {1, 2}},
        {"remove the first", {5, 1, 5}, [](owner &l) { list_remove(lists::inout(l), 5); }, {1, 5}},
        {"remove the only node", {5}, [](owner &l) { list_remove(lists::inout(l), 5); }, {}},
        {"remove absent", {1, 2}, [](owner &l) { list_remove(lists::inout(l), 7); }, {1, 2}},
        {"remove from empty", {}, [](owner &l) { list_remove(lists::inout(l), 7); }, {}},
        {"reverse", {1, 2, 3}, [](owner &l) { list_reverse(lists::inout(l)); }, {3, 2, 1}},
        {"sort", {3, 1, 2}, [](owner &l) { list_sort(lists::inout(l)); }, {1, 2, 3}},
        {"remove_all the first nodes",
         {5, 5, 1, 5},
         [](owner &l) { list_remove_all(lists::inout(l), 5); },
         {1}},
        {"remove_all every node",
         {5, 5},
         [](owner &l) { list_remove_all(lists::inout(l), 5); },
         {}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.operation);
        owner l = make_list(c.before);
        c.call(l);
        EXPECT_EQ(values_of(l.get()), c.after);
        unsigned long before = allocations::free_calls();
        l.reset();
        EXPECT_EQ(allocations::free_calls() - before, c.after.size());
    }
}

TEST(InOut, AFailedInsertionLeavesTheOwnerAsItWas)
{
    struct case_ {
        std::vector<int> values;
        std::size_t index;
        bool allocation_fails;
    } cases[] = {{{1, 2}, 3, false}, {{}, 1, false}, {{1, 2}, 0, true}, {{}, 0, true}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "insert at " << c.index << " of " << c.values.size()
                                          << (c.allocation_fails ? ", no memory" : ""));
        lists::owned_list l = make_list(c.values);
        list *first = l.get();
        unsigned long frees = allocations::free_calls();
        if (c.allocation_fails)
            allocations::fail_nth(1);
        EXPECT_EQ(list_insert(lists::inout(l), c.index, 9), 1);
        EXPECT_EQ(l.get(), first);
        EXPECT_EQ(allocations::free_calls(), frees);
        EXPECT_EQ(values_of(l.get()), c.values);
    }
}

// The integers in a stream, each read once: an input range and no more.
struct read_once {
    std::istream &in;
    std::istream_iterator<int> begin() const { return std::istream_iterator<int>(in); }
    std::istream_iterator<int> end() const { return {}; }
};

TEST(MakeList, HoldsTheValuesOfAnyInputRangeInOrder)
{
    std::vector<int> vector{3, 1, 4};
    EXPECT_EQ(values_of(lists::make_list(vector).get()), vector);
    EXPECT_EQ(values_of(lists::make_list({3, 1, 4}).get()), vector);
    EXPECT_EQ(values_of(lists::make_list(std::vector<short>{-2, 7}).get()),
              (std::vector<int>{-2, 7}));
#ifdef STANDARD_VIEWS_COMPILE
    EXPECT_EQ(values_of(lists::make_list(std::views::iota(1, 6)).get()),
              (std::vector<int>{1, 2, 3, 4, 5}));
#endif

    std::istringstream in("3 1 4");
    read_once read{in};
    static_assert(!std::ranges::forward_range<read_once>);
    unsigned long mallocs = allocations::malloc_calls();
    lists::owned_list l = lists::make_list(read);
    EXPECT_EQ(allocations::malloc_calls() - mallocs, 3u);
    EXPECT_EQ(values_of(l.get()), vector);

    EXPECT_EQ(lists::make_list(std::vector<int>{}), nullptr);
}

TEST(MakeList, ThrowsBadAllocAtEachFailedAllocationAndReleasesWhatItBuilt)
{
    for (unsigned long failing = 1; failing <= 3; failing++) {
        SCOPED_TRACE(::testing::Message() << "allocation " << failing << " fails");
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();
        allocations::fail_nth(failing);
        EXPECT_THROW(static_cast<void>(lists::make_list({1, 2, 3})), std::bad_alloc);
        EXPECT_EQ(allocations::malloc_calls() - mallocs, failing);
        EXPECT_EQ(allocations::free_calls() - frees, failing - 1);
    }
}

TEST(MakeList, ReleasesWhatItBuiltWhenAConversionThrows)
{
    struct throws_at_three {
        int e;
        operator int() const
        {
            if (e == 3)
                throw e;
            return e;
        }
    };
    std::vector<throws_at_three> values{{1}, {2}, {3}, {4}};
    unsigned long mallocs = allocations::malloc_calls();
    unsigned long frees = allocations::free_calls();
    EXPECT_THROW(static_cast<void>(lists::make_list(values)), int);
    EXPECT_EQ(allocations::malloc_calls() - mallocs, 2u);
    EXPECT_EQ(allocations::free_calls() - frees, 2u);
}

} // namespace
