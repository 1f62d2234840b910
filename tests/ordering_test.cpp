// SPDX-License-Identifier: MIT
// Ordering by a comparator: list_sort_by, list_merge_by, list_insert_sorted_by
// and list_unique_by, the templates of lists_ordering.hpp that they are made
// of, and merging or joining a list with itself.
#include "allocations.h"
#include "list_testing.h"
#include "lists_ordering.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// The orders the tests sort by, each with its ctx: a key of the value, so
// that unequal values can tie, ascending or descending.
struct order {
    const char *name;
    int (*key)(int e);
    bool descending;
    // Tests with a null argument expect this to stay 0, which shows that the comparator was not
    // called.
    unsigned long calls = 0; // counted by compare
};

int value_key(int e) { return e; }
// Division truncates toward zero, so -9 to 9 all share key 0, while -10 to -19 have key -1.
int tens_key(int e) { return e / 10; }  // 11 and 14 tie
// The bit test gives 1 for negative odd values too, where e % 2 would give -1 and so a third key.
int parity_key(int e) { return e & 1; } // even first, then odd

bool goes_before(const order &o, int a, int b)
{
    // Descending swaps the operands instead of negating the result: negation would make tied
    // values go before each other, which is no strict weak ordering and would break
    // std::stable_sort.
    return o.descending ? o.key(b) < o.key(a) : o.key(a) < o.key(b);
}

int compare(int a, int b, void *ctx)
{
    auto *o = static_cast<order *>(ctx);
    o->calls++;
    if (goes_before(*o, a, b))
        return -5; // any negative value
    // 9 and the -5 above are deliberately not 1 and -1: a caller may rely on the sign only. A tie
    // must give 0, which is what the stability checks depend on.
    return goes_before(*o, b, a) ? 9 : 0;
}

std::vector<order> orders()
{
    // Built anew at each call, so calls starts at 0. Tests pick entries by index, 0 for ascending
    // and 2 for tens descending; keep those positions when adding an order.
    return {{"ascending", value_key, false},
            {"descending", value_key, true},
            {"by tens, descending", tens_key, true},
            {"even first", parity_key, false}};
}

// The nodes in the stable order of o.
std::vector<list *> sorted_by(std::vector<list *> nodes, const order &o)
{
    // Sorting pointers rather than values makes stability visible: two nodes holding 5 are equal
    // as values, but their addresses tell whether they changed places.
    std::stable_sort(nodes.begin(), nodes.end(), [&o](const list *a, const list *b) {
        return goes_before(o, a->data, b->data);
    });
    return nodes;
}

// Short lists with ties and the extremes, then long random ones: past every
// level of the sort's runs, and lengths one over and under a power of two.
std::vector<std::vector<int>> lists_to_sort()
{
    std::vector<std::vector<int>> lists = {
        {},
        {7},
        {1, 2},
        {2, 1},
        {1, 1},
        {3, 1, 2},
        {14, 11, 3, 12, 4, 19},
        {INT_MAX, INT_MIN, 0, -1, INT_MIN, INT_MAX},
        {5, 5, 5, 5, 5},
        {-3, -2, 0, 4, 9, 10, 11},
        {11, 10, 9, 4, 0, -2, -3},
    };
    // The fixed seed gives the same lists in each run, so a failure can be reproduced.
    std::mt19937 random(25);
    for (std::size_t n : {3, 5, 7, 8, 9, 31, 33, 64, 65, 1'000, 4'097, 70'000}) {
        std::vector<int> any(n), few(n);
        for (std::size_t ind = 0; ind < n; ind++) {
            any[ind] = static_cast<int>(random());
            // The remainder is unsigned, 0 to 39, and is cast before the subtraction so that it
            // cannot wrap; the result is -20 to 19. So few distinct values guarantee many ties in
            // the long lists.
            few[ind] = static_cast<int>(random() % 40) - 20;
        }
        lists.insert(lists.end(), {any, few});
    }
    return lists;
}

TEST(ListSortBy, RelinksTheNodesInTheStableOrderOfTheComparator)
{
    for (order o : orders()) {
        for (const std::vector<int> &values : lists_to_sort()) {
            SCOPED_TRACE(::testing::Message() << o.name << ", " << values.size() << " nodes");
            // The raw handle is released from its owner because sorting may put another node
            // first, and an owner would go on holding the old first node.
            list *l = make_list(values).release();
            // Computed before the sort, which changes the links that nodes_of follows.
            std::vector<list *> expected = sorted_by(nodes_of(l), o);
            allocations::counter counter;

            list_sort_by(&l, compare, &o);
            // Adopts whatever node is first now, so the list is released even when an expectation
            // below fails.
            lists::owned_list owner(l);
            EXPECT_EQ(nodes_of(l), expected);
            EXPECT_EQ(counter.mallocs(), 0u);
            EXPECT_EQ(counter.frees(), 0u);
        }
    }
}

TEST(ListSortBy, DoesNothingForANullHandleAddressOrComparator)
{
    order o = orders()[0];
    list_sort_by(nullptr, compare, &o);
    lists::owned_list owner = make_list({3, 1, 2});
    list *l = owner.get();
    // {3, 1, 2} is unsorted, so a sort that went ahead in spite of the null comparator would show
    // as a changed node order.
    std::vector<list *> nodes = nodes_of(l);
    list_sort_by(&l, nullptr, &o);
    EXPECT_EQ(l, owner.get());
    EXPECT_EQ(nodes_of(l), nodes);
    EXPECT_EQ(o.calls, 0u);
}

TEST(ListMergeBy, LinksTheOtherListsNodesInStableOrderThoseOfTheListFirst)
{
    struct case_ {
        // Both lists must already be in the order of o, tens descending, as merging requires. For
        // {15, 10, 3} and {14, 4, 2} the result is 15 10 14 3 4 2: 14 ties with 15 and 10 and
        // follows them.
        std::vector<int> first, second;
    } cases[] = {
        {{}, {}},
        {{}, {11, 2}},
        {{12, 1}, {}},
        {{15, 10, 3}, {14, 4, 2}},
        {{19, 12}, {35, 30}},           // the other list wholly in front: a new first node
        {{35, 30}, {19, 12}},           // wholly behind
        {{14, 11, 3}, {19, 13, 10, 1}}, // ties across the lists
        {{INT_MAX, 0, INT_MIN}, {INT_MAX, INT_MIN, INT_MIN}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first.size() << " and " << c.second.size());
        order o = orders()[2]; // by tens, descending
        list *l = make_list(c.first).release();
        list *other = make_list(c.second).release();
        std::vector<list *> expected = nodes_of(l);
        // Appending the other list's nodes after the list's own lets the stable sort below settle
        // ties across the lists as the merge must.
        for (list *node : nodes_of(other))
            expected.push_back(node);
        expected = sorted_by(expected, o); // stable: the list's nodes before the other's
        allocations::counter counter;

        list_merge_by(&l, other, compare, &o);
        // One owner is enough: the merge has moved the nodes of other into l, so other must not be
        // released separately.
        lists::owned_list owner(l);
        EXPECT_EQ(nodes_of(l), expected);
        EXPECT_EQ(counter.mallocs(), 0u);
        EXPECT_EQ(counter.frees(), 0u);
    }
}

TEST(ListMergeBy, LeavesTheOtherListToTheCallerForANullHandleAddressOrComparator)
{
    order o = orders()[0];
    lists::owned_list owner = make_list({1, 3});
    lists::owned_list other = make_list({2, 4});
    std::vector<list *> nodes = nodes_of(owner.get());
    std::vector<list *> other_nodes = nodes_of(other.get());
    list_merge_by(nullptr, other.get(), compare, &o);
    list *l = owner.get();
    list_merge_by(&l, other.get(), nullptr, &o);
    // Both owners still hold their lists here and release them at the end, so a node linked across
    // would be released twice.
    EXPECT_EQ(l, owner.get());
    EXPECT_EQ(nodes_of(l), nodes);
    EXPECT_EQ(nodes_of(other.get()), other_nodes);
}

// Merging or joining a list with itself, or with the node that *l designates,
// would make a cycle: each does nothing, without walking the list.
TEST(SameList, MergeAndConcatOfAListWithItselfDoNothing)
{
    // The values are ascending, so they meet the precondition of a merge; the empty list passes a
    // null handle as both arguments.
    for (const std::vector<int> &values : {std::vector<int>{}, {1}, {1, 2, 2, 3}}) {
        SCOPED_TRACE(::testing::Message() << values.size() << " nodes");
        lists::owned_list owner = make_list(values);
        list *l = owner.get();
        std::vector<list *> nodes = nodes_of(l);
        order o = orders()[0];
        list_merge(&l, l);
        list_merge_by(&l, l, compare, &o);
        list_concat(&l, l);
        EXPECT_EQ(l, owner.get());
        EXPECT_EQ(nodes_of(l), nodes);
        EXPECT_EQ(o.calls, 0u);
    }
}

TEST(ListInsertSortedBy, LinksTheNewNodeAfterEveryNodeThatItDoesNotGoBefore)
{
    struct case_ {
        std::vector<int> before;
        int e;
        // Index of the new node afterwards. With {50, 30, 31, 10} and 38, the key is 3: 50 goes
        // before, 30 and 31 tie, 10 comes after, so the position is 3.
        std::size_t position;
    } cases[] = {
        {{}, 5, 0},
        {{30}, 40, 0},
        {{30}, 35, 1}, // after the node of its ten
        {{30}, 20, 1},
        {{50, 30, 10}, 29, 2},
        {{50, 30, 31, 10}, 38, 3},
        {{50, 30, 10}, 2, 3},
        {{INT_MAX, INT_MIN}, INT_MAX, 1},
        {{INT_MAX, INT_MIN}, INT_MIN, 2},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " nodes, e " << c.e);
        order o = orders()[2]; // by tens, descending
        list *l = make_list(c.before).release();
        std::vector<list *> nodes = nodes_of(l);
        allocations::counter counter;

        EXPECT_EQ(list_insert_sorted_by(&l, c.e, compare, &o), 0);
        lists::owned_list owner(l);
        // Fatal, unlike the other checks, because nth_node needs the position to exist; the owner
        // above already holds the list and releases it on the early return.
        ASSERT_EQ(list_count(l), nodes.size() + 1);
        list *new_node = nth_node(l, c.position);
        EXPECT_EQ(new_node->data, c.e);
        // Adding the new node to the old sequence gives the expected one, so the comparison also
        // proves that the existing nodes kept their addresses and order.
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(c.position), new_node);
        EXPECT_EQ(nodes_of(l), nodes);
        EXPECT_EQ(counter.mallocs(), 1u);
        EXPECT_EQ(allocations::last_allocation_size(), sizeof(struct list));
        EXPECT_EQ(counter.frees(), 0u);
    }
}

TEST(ListInsertSortedBy, ReturnsOneForANullHandleAddressOrComparatorAndAllocatesNothing)
{
    order o = orders()[0];
    lists::owned_list owner = make_list({1, 3});
    list *l = owner.get();
    std::vector<list *> nodes = nodes_of(l);
    allocations::counter counter;
    EXPECT_EQ(list_insert_sorted_by(nullptr, 2, compare, &o), 1);
    EXPECT_EQ(list_insert_sorted_by(&l, 2, nullptr, &o), 1);
    EXPECT_EQ(counter.mallocs(), 0u);
    EXPECT_EQ(l, owner.get());
    EXPECT_EQ(nodes_of(l), nodes);
}

// What list_unique_by's predicate saw, and its likeness: values at most
// distance apart.
struct likeness {
    int distance;
    std::vector<std::pair<int, int>> seen;
};

int within_distance(int a, int b, void *ctx)
{
    auto *like = static_cast<likeness *>(ctx);
    // Recorded as (kept, value), so the tests can check the order of the arguments as well as that
    // of the calls.
    like->seen.emplace_back(a, b);
    // Widened before subtracting: INT_MIN - INT_MAX is -4294967295, which overflows int. The 3
    // stands for any nonzero answer, so a caller that compares with 1 would fail.
    return std::llabs(static_cast<long long>(a) - b) <= like->distance ? 3 : 0;
}

TEST(ListUniqueBy, ReleasesEachNodeAlikeTheLastOneKeptCallingThePredicateInOrder)
{
    struct case_ {
        std::vector<int> before;
        int distance;
        std::vector<int> after;
        std::vector<std::pair<int, int>> seen; // (kept, value) per node after the first
    } cases[] = {
        {{}, 1, {}, {}},
        {{7}, 1, {7}, {}},
        {{7, 8}, 1, {7}, {{7, 8}}},
        {{7, 9}, 1, {7, 9}, {{7, 9}}},
        // Against the last node kept, not the node before: 2 goes, then 3 is
        // 2 from 1 and stays.
        {{1, 2, 3, 4}, 1, {1, 3}, {{1, 2}, {1, 3}, {3, 4}}},
        {{5, 5, 1, 5}, 0, {5, 1, 5}, {{5, 5}, {5, 1}, {1, 5}}},
        {{INT_MIN, INT_MAX, INT_MAX},
         0,
         {INT_MIN, INT_MAX},
         {{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " nodes, distance " << c.distance);
        list *l = make_list(c.before).release();
        std::vector<list *> kept;
        // Repeats the rule on the nodes while they all still exist; after the call the released
        // ones may not be read. Comparing with kept.back() rather than the previous node is what
        // keeps 3 in {1, 2, 3, 4}.
        for (list *node : nodes_of(l))
            if (kept.empty() ||
                std::llabs(static_cast<long long>(kept.back()->data) - node->data) > c.distance)
                kept.push_back(node);
        likeness like{c.distance, {}};
        allocations::counter counter;

        EXPECT_EQ(list_unique_by(&l, within_distance, &like), c.before.size() - c.after.size());
        lists::owned_list owner(l);
        EXPECT_EQ(values_of(l), c.after);
        EXPECT_EQ(nodes_of(l), kept);
        EXPECT_EQ(like.seen, c.seen);
        // Read while owner is still alive, so the frees counted are those of list_unique_by, not
        // of the final cleanup.
        EXPECT_EQ(counter.frees(), c.before.size() - c.after.size());
        EXPECT_EQ(counter.mallocs(), 0u);
    }
}

TEST(ListUniqueBy, ReturnsZeroForANullHandleAddressOrPredicate)
{
    likeness like{5, {}};
    EXPECT_EQ(list_unique_by(nullptr, within_distance, &like), 0u);
    // Two equal values within the distance: a call that did its work would release one, so an
    // unchanged list is a real result.
    lists::owned_list owner = make_list({1, 1});
    list *l = owner.get();
    std::vector<list *> nodes = nodes_of(l);
    EXPECT_EQ(list_unique_by(&l, nullptr, &like), 0u);
    EXPECT_EQ(nodes_of(l), nodes);
    EXPECT_TRUE(like.seen.empty());
}

// The templates take any callable, inlined; the C functions above are made
// of them, so these check what only C++ can do: a comparison that throws.

TEST(OrderingTemplates, TakeLambdasOnConstValues)
{
    lists::owned_list owner = make_list({3, 1, 3, 2, 2, 5});
    list *l = owner.release();
    lists::ordering::sort(&l, [](const int &a, const int &b) { return a > b; });
    EXPECT_EQ(values_of(l), (std::vector<int>{5, 3, 3, 2, 2, 1}));
    // Sorting first has put equal values next to each other, which unique needs: one 3 and one 2
    // go, leaving 5 3 2 1 for the merge with 4 0.
    EXPECT_EQ(lists::ordering::unique(&l, [](int kept, int e) { return kept == e; }), 2u);
    lists::owned_list other = make_list({4, 0});
    lists::ordering::merge(&l, other.release(), [](int a, int b) { return a > b; });
    // The owner has been empty since release, and takes back the handle only after the last step
    // that can change the first node.
    owner.reset(l);
    EXPECT_EQ(values_of(l), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    lists::ordering::sort(static_cast<list **>(nullptr), [](int a, int b) { return a < b; });
    lists::ordering::merge(static_cast<list **>(nullptr), nullptr,
                           [](int a, int b) { return a < b; });
    // The predicate calls everything alike, yet a null handle address must still give 0.
    EXPECT_EQ(lists::ordering::unique(static_cast<list **>(nullptr), [](int, int) { return true; }),
              0u);
}

// A comparison that throws at its call number throwing (from 0); before it,
// ascending.
struct throwing_less {
    unsigned long throwing;
    // A pointer, so that copies of the comparison made inside the templates share one count, and
    // the test can read it afterwards.
    unsigned long *calls;
    bool operator()(int a, int b) const
    {
        // The count goes up before the throw, so 0 throws at the first call and ULONG_MAX is in
        // practice never reached.
        if ((*calls)++ == throwing)
            throw std::runtime_error("comparison");
        return a < b;
    }
};

// Ignores order, which is unspecified after a throw, but keeps duplicates, so a node lost or
// linked twice makes the sets differ.
std::multiset<list *> node_set(list *l)
{
    std::vector<list *> nodes = nodes_of(l);
    return {nodes.begin(), nodes.end()};
}

TEST(OrderingTemplates, SortLeavesEveryNodeInTheListWhenTheComparisonThrows)
{
    std::mt19937 random(7);
    for (std::size_t n : {2, 3, 5, 16, 100, 1'000}) {
        std::vector<int> values(n);
        for (int &e : values)
            e = static_cast<int>(random() % 50);
        // Throwing at the first comparison, at the last, and between.
        unsigned long all_calls = 0;
        {
            list *l = make_list(values).release();
            // A run without a throw counts the comparisons. The same values lead to the same calls
            // in the runs below, so all_calls - 1 is the last one; with at least two nodes there
            // is one, and the subtraction cannot wrap.
            lists::ordering::sort(&l, throwing_less{ULONG_MAX, &all_calls});
            list_destroy(l);
        }
        for (unsigned long throwing : {0UL, all_calls / 2, all_calls - 1}) {
            SCOPED_TRACE(::testing::Message() << n << " nodes, throws at " << throwing);
            list *l = make_list(values).release();
            std::multiset<list *> nodes = node_set(l);
            unsigned long calls = 0;
            EXPECT_THROW(lists::ordering::sort(&l, throwing_less{throwing, &calls}),
                         std::runtime_error);
            // The handle must be valid after the throw as well, since the owner releases the list
            // through it.
            lists::owned_list owner(l);
            EXPECT_EQ(node_set(l), nodes); // each node once, and no cycle
        }
    }
}

TEST(OrderingTemplates, MergeLeavesEveryNodeInTheListWhenTheComparisonThrows)
{
    // Merging 1 3 5 with 2 4 6 takes five comparisons, as each neighbouring pair of the result
    // comes from different lists; 4 is therefore the last call, counted from 0.
    for (unsigned long throwing : {0, 1, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << "throws at " << throwing);
        list *l = make_list({1, 3, 5}).release();
        list *other = make_list({2, 4, 6}).release();
        std::multiset<list *> nodes = node_set(l);
        // After the throw all six nodes are expected in l, including those of other not yet
        // compared, so other has nothing left to release.
        nodes.merge(node_set(other));
        unsigned long calls = 0;
        EXPECT_THROW(lists::ordering::merge(&l, other, throwing_less{throwing, &calls}),
                     std::runtime_error);
        lists::owned_list owner(l);
        EXPECT_EQ(node_set(l), nodes);
    }
}

TEST(OrderingTemplates, UniqueKeepsAWellFormedListWhenThePredicateThrows)
{
    list *l = make_list({1, 1, 2, 2, 3}).release();
    unsigned long calls = 0;
    auto equal_until_third = [&calls](int kept, int e) {
        if (calls++ == 2)
            throw std::runtime_error("predicate");
        return kept == e;
    };
    EXPECT_THROW(lists::ordering::unique(&l, equal_until_third), std::runtime_error);
    lists::owned_list owner(l);
    // Call 0 compares 1 with 1 and releases a node, call 1 keeps the first 2, and call 2 throws on
    // the second 2, which therefore stays along with 3.
    EXPECT_EQ(values_of(l), (std::vector<int>{1, 2, 2, 3}));
}

} // namespace
