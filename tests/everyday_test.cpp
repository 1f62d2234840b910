// SPDX-License-Identifier: MIT
// At a given node, the last node, search by position and by predicate,
// comparison, and lists to and from arrays.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Calls each operation on lists built by make_list and compares the result with an expectation
// written out in a table. Node addresses are read by nodes_of before the call and values by
// values_of after it, so a test can tell a relinked node from a copied one. Lists are held by
// owned_list, which releases them at the end of a scope; a node that an operation hands over is
// freed by hand. Allocation counts are running totals, so a test reads them before the call and
// compares afterwards.
TEST(ListInsertAfter, LinksANewNodeAfterTheGivenOneAndReturnsIt)
{
    struct case_ {
        std::vector<int> values;
        std::size_t after; // the position of the node given
        std::vector<int> expected;
    } cases[] = {
        {{7}, 0, {7, 99}},
        {{1, 2, 3}, 0, {1, 99, 2, 3}},
        {{1, 2, 3}, 1, {1, 2, 99, 3}},
        {{1, 2, 3}, 2, {1, 2, 3, 99}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "after position " << c.after);
        lists::owned_list l = make_list(c.values);
        std::vector<list *> nodes = nodes_of(l.get());
        list *new_node = list_insert_after(nodes[c.after], 99);
        ASSERT_NE(new_node, nullptr);
        EXPECT_EQ(new_node->data, 99);
        // The new node alone joins, between the given node and its old successor.
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(c.after) + 1, new_node);
        EXPECT_EQ(nodes_of(l.get()), nodes);
        EXPECT_EQ(values_of(l.get()), c.expected);
    }
}

TEST(ListInsertAfter, NullNodeReturnsNullAndAllocatesNothing)
{
    // The count is a running total that earlier tests have already raised, so only its staying the
    // same across the call says that nothing was allocated.
    unsigned long before = allocations::malloc_calls();
    EXPECT_EQ(list_insert_after(nullptr, 1), nullptr);
    EXPECT_EQ(allocations::malloc_calls(), before);
}

TEST(ListInsertAfter, AppendsInOrderFromAKeptLastNode)
{
    // The owner is made from the first node and stays right throughout, because inserting after a
    // node never replaces the first one. Only last moves on, so each of the 999 insertions starts
    // at the end instead of walking from the front.
    list *first = list_append(nullptr, 0);
    ASSERT_NE(first, nullptr);
    lists::owned_list owner(first);
    list *last = first;
    std::vector<int> expected{0};
    for (int e = 1; e < 1000; e++) {
        last = list_insert_after(last, e);
        ASSERT_NE(last, nullptr);
        expected.push_back(e);
    }
    EXPECT_EQ(last->next, nullptr);
    EXPECT_EQ(values_of(first), expected);
}

TEST(ListDeleteAfter, UnlinksTheFollowingNodeAndHandsItOverDetached)
{
    struct case_ {
        std::size_t after;
        std::vector<int> left;
    } cases[] = {{0, {10, 30}}, {1, {10, 20}}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "after position " << c.after);
        lists::owned_list l = make_list({10, 20, 30});
        std::vector<list *> nodes = nodes_of(l.get());
        // With after 0 the node holding 20 comes out and 10 is linked to 30; with after 1 the last
        // node, 30, comes out.
        list *old = list_delete_after(nodes[c.after]);
        EXPECT_EQ(old, nodes[c.after + 1]);
        // This has to stop the test on null, since the next check reads through old.
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->next, nullptr) << "the node handed over is still linked";
        // The node has left the list, so l will not release it: the caller has to. It is freed
        // only after its link has been read.
        std::free(old);
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(c.after) + 1);
        EXPECT_EQ(nodes_of(l.get()), nodes);
        EXPECT_EQ(values_of(l.get()), c.left);
    }
}

TEST(ListDeleteAfter, LastOrNullNodeReturnsNullAndChangesNothing)
{
    lists::owned_list l = make_list({10, 20});
    std::vector<list *> nodes = nodes_of(l.get());
    // Position 1 is the last of the two nodes, so there is nothing after it to unlink.
    EXPECT_EQ(list_delete_after(nodes[1]), nullptr);
    EXPECT_EQ(list_delete_after(nullptr), nullptr);
    EXPECT_EQ(nodes_of(l.get()), nodes);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{10, 20}));
}

TEST(ListLast, ReturnsTheLastNodeOrNullForTheEmptyList)
{
    for (const std::vector<int> &values :
         {std::vector<int>{}, std::vector<int>{5}, std::vector<int>{1, 2, 3}}) {
        lists::owned_list l = make_list(values);
        std::vector<list *> nodes = nodes_of(l.get());
        // back() must not be called on an empty vector, so the empty list is told apart first and
        // expects null.
        EXPECT_EQ(list_last(l.get()), nodes.empty() ? nullptr : nodes.back())
            << values.size() << " nodes";
    }
}

TEST(ListIndexOf, ReturnsThePositionOfTheFirstMatchOrSizeMax)
{
    // A repeated value gives its first position: 4 in 4, 5, 4 is at 0, not 2. SIZE_MAX stands for
    // no match, and for the empty list too.
    struct case_ {
        std::vector<int> values;
        int e;
        std::size_t expected;
    } cases[] = {
        {{4, 5, 4}, 4, 0},        {{4, 5, 4}, 5, 1},
        {{4, 5, 4}, 9, SIZE_MAX}, {{1, INT_MIN, INT_MAX}, INT_MAX, 2},
        {{}, 0, SIZE_MAX},
    };
    for (const case_ &c : cases) {
        lists::owned_list l = make_list(c.values);
        EXPECT_EQ(list_index_of(l.get(), c.e), c.expected) << "e " << c.e;
    }
}

// What the predicate saw, and the value it takes.
struct seen_values {
    int wanted;
    std::vector<int> seen;
};

// Records the value before answering, so the matching value is also in the log. Returning 7
// instead of 1 would expose a search that compares the result with 1 or true.
int equals_wanted(int e, void *ctx)
{
    auto *context = static_cast<seen_values *>(ctx);
    context->seen.push_back(e);
    return e == context->wanted ? 7 : 0; // any non-zero result is a match
}

TEST(ListFindIf, ReturnsTheFirstMatchCallingThePredicateInOrderUpToIt)
{
    struct case_ {
        std::vector<int> values;
        int wanted;
        std::ptrdiff_t match; // its position, -1 for none
    } cases[] = {
        {{4, 5, 4}, 4, 0}, {{4, 5, 4}, 5, 1}, {{1, 2, 3}, 3, 2}, {{1, 2, 3}, 9, -1},
        {{1, 2}, 9, -1},   {{1, 2}, 2, 1},    {{}, 9, -1},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "wanted " << c.wanted);
        lists::owned_list l = make_list(c.values);
        std::vector<list *> nodes = nodes_of(l.get());
        seen_values context{c.wanted, {}};
        list *found = list_find_if(l.get(), equals_wanted, &context);
        EXPECT_EQ(found, c.match < 0 ? nullptr : nodes[static_cast<std::size_t>(c.match)]);
        // A match at position p takes p + 1 calls, and no match takes one call per value. In 4, 5,
        // 4 with 5 wanted, the match is at 1, so 2 calls are expected and the log must read 4, 5.
        auto calls = c.match < 0 ? c.values.size() : static_cast<std::size_t>(c.match) + 1;
        EXPECT_EQ(context.seen,
                  std::vector<int>(c.values.begin(),
                                   c.values.begin() + static_cast<std::ptrdiff_t>(calls)));
        EXPECT_EQ(nodes_of(l.get()), nodes);
    }
}

// The walk takes four nodes a turn: every length and place of the match
// across two turns.
TEST(ListFindIf, FindsTheMatchAtEveryPlaceOfEveryShortLength)
{
    // Nine nodes are two full turns of four and one node left over, so each remainder from 0 to 3
    // occurs, both with and without a full turn before it.
    for (std::size_t n = 0; n <= 9; n++) {
        for (std::size_t match = 0; match <= n; match++) { // n: no match
            SCOPED_TRACE(::testing::Message() << n << " nodes, match at " << match);
            std::vector<int> values(n, 1);
            // When match equals n no element is changed, so the list holds only ones and the
            // search for 7 has to come back with null after n calls.
            if (match < n)
                values[match] = 7;
            lists::owned_list l = make_list(values);
            std::vector<list *> nodes = nodes_of(l.get());
            seen_values context{7, {}};
            list *found = list_find_if(l.get(), equals_wanted, &context);
            EXPECT_EQ(found, match < n ? nodes[match] : nullptr);
            EXPECT_EQ(context.seen.size(), match < n ? match + 1 : n);
        }
    }
}

TEST(ListFindIf, NullPredicateFindsNothing)
{
    lists::owned_list l = make_list({1, 2});
    // With a null predicate there is nothing to ask of a node, so null is expected even though the
    // list has nodes.
    EXPECT_EQ(list_find_if(l.get(), nullptr, nullptr), nullptr);
}

// Reduces a comparison result to -1, 0 or 1, so the tests depend on the sign of list_compare's
// result and not on its size. For -5 it computes 0 - 1.
int sign(int result) { return (result > 0) - (result < 0); }

TEST(ListCompare, OrdersValueByValueThenThePrefixFirst)
{
    struct case_ {
        std::vector<int> a, b;
        int expected; // the sign
    } cases[] = {
        {{}, {}, 0},
        {{}, {INT_MIN}, -1},
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{1, 2}, {1, 2, 3}, -1},
        {{1, 2, 4}, {1, 2, 3}, 1},
        {{1, 3}, {1, 2, 9, 9}, 1},
        {{0}, {-1, 5}, 1},
        // A difference that overflows int, both ways round.
        {{INT_MIN}, {INT_MAX}, -1},
        {{INT_MAX, 0}, {INT_MIN, 0}, 1},
        {{-1}, {INT_MAX}, -1},
    };
    for (const case_ &c : cases) {
        lists::owned_list a = make_list(c.a);
        lists::owned_list b = make_list(c.b);
        SCOPED_TRACE(::testing::Message() << c.a.size() << " and " << c.b.size() << " values");
        EXPECT_EQ(sign(list_compare(a.get(), b.get())), c.expected);
        // Swapping the arguments must swap the sign, which catches a comparison that handles only
        // one of the lists running out first.
        EXPECT_EQ(sign(list_compare(b.get(), a.get())), -c.expected);
        // The order of std::vector's comparison, which is lexicographical.
        auto order = c.a <=> c.b;
        // Checks the table itself against an independent ordering. For 1, 3 and 1, 2, 9, 9 the
        // second values decide, 3 over 2, so the answer is 1 although the first list is shorter.
        EXPECT_EQ(c.expected, order < 0 ? -1 : order > 0 ? 1 : 0);
    }
    lists::owned_list l = make_list({3, 1});
    EXPECT_EQ(list_compare(l.get(), l.get()), 0);
}

TEST(ListFromArray, MakesANewListOfTheValuesInOrder)
{
    for (const std::vector<int> &values :
         {std::vector<int>{}, std::vector<int>{7}, std::vector<int>{INT_MIN, 0, 3, 3, INT_MAX}}) {
        // A node on the stack stands for whatever the handle held before. It was never allocated,
        // so releasing it would be an error, and the unchanged free count below confirms that it
        // was left alone.
        list unused{};
        list *l = &unused; // overwritten, not released
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();
        EXPECT_EQ(list_from_array(values.data(), values.size(), &l), 0);
        lists::owned_list owner(l);
        EXPECT_EQ(values_of(l), values);
        // One allocation per value: none for the empty array, five for the last one.
        EXPECT_EQ(allocations::malloc_calls() - mallocs, values.size());
        EXPECT_EQ(allocations::free_calls(), frees);
    }
    // release() leaves l as the only pointer to the node, and the call below overwrites l. The
    // second owner keeps the node reachable, so that it is still released at the end of the test.
    list *l = make_list({1}).release();
    lists::owned_list before(l); // the list l held stays the caller's
    EXPECT_EQ(list_from_array(nullptr, 0, &l), 0);
    EXPECT_EQ(l, nullptr) << "no values: the empty list";
}

TEST(ListFromArray, RefusesNullArgumentsLeavingTheHandle)
{
    const int values[] = {1, 2};
    list unused{};
    list *l = &unused;
    unsigned long before = allocations::malloc_calls();
    EXPECT_EQ(list_from_array(values, 2, nullptr), 1);
    // A null array is refused here because the count is 2; with a count of 0 the test above
    // expects it to be accepted.
    EXPECT_EQ(list_from_array(nullptr, 2, &l), 1);
    // The handle still has its old value, so a refusal does not even store the empty list.
    EXPECT_EQ(l, &unused);
    EXPECT_EQ(allocations::malloc_calls(), before);
}

TEST(ListToArray, WritesWhatFitsAndReturnsTheWholeCount)
{
    // A marker that none of the tables' values equals, so an element that was not written can be
    // recognised.
    constexpr int untouched = -99;
    struct case_ {
        std::vector<int> values;
        std::size_t capacity;
    } cases[] = {{{}, 0},        {{}, 3},        {{1, 2, 3}, 0},         {{1, 2, 3}, 2},
                 {{1, 2, 3}, 3}, {{1, 2, 3}, 5}, {{INT_MIN, INT_MAX}, 1}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values.size() << " values, capacity " << c.capacity);
        lists::owned_list l = make_list(c.values);
        // One element more than the capacity passed on, so that a write just past the end lands
        // inside the vector and shows up as a lost marker.
        std::vector<int> array(c.capacity + 1, untouched);
        EXPECT_EQ(list_to_array(l.get(), array.data(), c.capacity), c.values.size());
        // Three values with capacity 2 write two: the array must read 1, 2, -99 while the call
        // returns 3. With capacity 5 all three are written and three markers remain.
        std::size_t written = std::min(c.capacity, c.values.size());
        std::vector<int> expected(c.values.begin(),
                                  c.values.begin() + static_cast<std::ptrdiff_t>(written));
        expected.resize(array.size(), untouched);
        EXPECT_EQ(array, expected);
        EXPECT_EQ(values_of(l.get()), c.values) << "the list changed";
    }
}

TEST(ListToArray, SizesTheArrayWithANullFirstCall)
{
    lists::owned_list l = make_list({4, 5, 6});
    // Capacity 0 means nothing is written, so the null array is never used and the call only
    // counts. The second call then has exactly the room it needs.
    std::size_t n = list_to_array(l.get(), nullptr, 0);
    ASSERT_EQ(n, 3U);
    std::vector<int> values(n);
    EXPECT_EQ(list_to_array(l.get(), values.data(), values.size()), n);
    EXPECT_EQ(values, (std::vector<int>{4, 5, 6}));
}

} // namespace
