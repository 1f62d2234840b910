// The C++ companion: ownership by RAII and the values as a standard range.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

namespace {

using view = decltype(lists::values(nullptr));
static_assert(std::forward_iterator<std::ranges::iterator_t<view>>);
static_assert(std::ranges::forward_range<view>);
static_assert(std::ranges::view<view>);
static_assert(std::ranges::borrowed_range<view>);
static_assert(std::ranges::common_range<view>);
static_assert(std::is_nothrow_invocable_v<decltype(&lists::values), const list *>);
static_assert(sizeof(lists::owned_list) == sizeof(list *));

TEST(Values, IsTheValuesFirstNodeFirst)
{
    lists::owned_list l = make_list({3, 1, 4, 1, 5});
    std::vector<int> seen;
    for (int value : lists::values(l.get()))
        seen.push_back(value);
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 4, 1, 5}));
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
}

TEST(Values, OfTheEmptyListIsEmpty)
{
    auto values = lists::values(nullptr);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(values.begin(), values.end());
    EXPECT_EQ(std::ranges::distance(values), 0);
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

} // namespace
