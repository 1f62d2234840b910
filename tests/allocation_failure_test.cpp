// SPDX-License-Identifier: MIT
// Failed allocations change nothing; refusals allocate nothing; releases
// release every node once.
#include "allocations.h"
#include "failing_allocation.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// The failure is armed only after the list is built, so the first allocation it counts is the
// library call's own. The list is then compared with its earlier values, once for an empty list
// and once for two nodes.
TEST(AllocationFailure, ListAppendReturnsNullAndLeavesTheList)
{
    for (const std::vector<int> &values : {std::vector<int>{}, std::vector<int>{2, 3}}) {
        lists::owned_list l = make_list(values);
        allocations::failing_allocation failure(1);
        EXPECT_EQ(list_append(l.get(), 1), nullptr);
        EXPECT_EQ(values_of(l.get()), values);
    }
}

TEST(AllocationFailure, ListInsertReturnsOneAndLeavesTheList)
{
    // All three positions are valid for three nodes (3 is the end), so status 1 can only come from
    // the failed allocation.
    for (std::size_t index : {0, 1, 3}) {
        list *l = make_list({1, 2, 3}).release();
        list *first = l;
        allocations::failing_allocation failure(1);
        EXPECT_EQ(list_insert(&l, index, 99), 1) << "index " << index;
        // Ownership is taken back only after the call, because list_insert works on the raw handle
        // through its address.
        lists::owned_list owner(l);
        EXPECT_EQ(l, first);
        EXPECT_EQ(values_of(l), (std::vector<int>{1, 2, 3})) << "index " << index;
    }
}

TEST(AllocationFailure, RefusedInsertionsAllocateNothing)
{
    // Every index lies beyond the end, which itself is allowed: 4 of three nodes, 9 of four, 1 of
    // none. SIZE_MAX is the case where index + 1 would wrap to 0.
    struct case_ {
        std::vector<int> values;
        std::size_t index;
    } cases[] = {{{1, 2, 3}, 4}, {{1, 99, 2, 3}, 9}, {{}, 1}, {{1}, SIZE_MAX}};
    for (const case_ &c : cases) {
        lists::owned_list owner = make_list(c.values);
        list *l = owner.get();
        // Building the list allocates too, so the counter is read after it.
        unsigned long before = allocations::malloc_calls();
        EXPECT_EQ(list_insert(&l, c.index, 99), 1);
        EXPECT_EQ(allocations::malloc_calls(), before) << "index " << c.index;
    }
    unsigned long before = allocations::malloc_calls();
    EXPECT_EQ(list_insert(nullptr, 0, 99), 1);
    EXPECT_EQ(allocations::malloc_calls(), before) << "null handle address";
}

TEST(AllocationFailure, EachAdditionAllocatesOneNodeOfTheRecordSize)
{
    unsigned long before = allocations::malloc_calls();
    list *l = list_append(nullptr, 1);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(list_insert(&l, 1, 2), 0);
    // The counters are running totals, so only differences between two readings mean anything.
    EXPECT_EQ(allocations::malloc_calls() - before, 2u);
    EXPECT_EQ(allocations::last_allocation_size(), sizeof(struct list));
    list_destroy(l);
}

TEST(AllocationFailure, ListCopyReleasesWhatItMadeAndLeavesBothLists)
{
    const std::vector<int> values{1, 2, 3};
    lists::owned_list source = make_list(values);
    std::vector<list *> source_nodes = nodes_of(source.get());
    // Each of the three allocations fails in turn. With failing = 2 the first node is made, the
    // second malloc fails and the first node is freed: two mallocs, since the failed one counts,
    // and one free.
    for (unsigned long failing = 1; failing <= values.size(); failing++) {
        // The output handle starts at a local node that belongs to neither list, so even a null
        // written on failure would show.
        list unused{};
        list *copy = &unused;
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();
        allocations::failing_allocation failure(failing);
        EXPECT_EQ(list_copy(source.get(), &copy), 1) << "allocation " << failing;
        EXPECT_EQ(copy, &unused) << "allocation " << failing;
        EXPECT_EQ(allocations::malloc_calls() - mallocs, failing) << "went on after the failure";
        EXPECT_EQ(allocations::free_calls() - frees, failing - 1) << "allocation " << failing;
        EXPECT_EQ(nodes_of(source.get()), source_nodes);
        EXPECT_EQ(values_of(source.get()), values);
    }
}

TEST(ListDestroy, ReleasesEveryNodeOnce)
{
    // For n = 0 no free call at all is expected, not even one on null.
    for (std::size_t n : {0, 1, 3, 100}) {
        // The owner gives the list up, or it would release the nodes a second time.
        list *l = make_list(std::vector<int>(n, 7)).release();
        unsigned long before = allocations::free_calls();
        list_destroy(l);
        EXPECT_EQ(allocations::free_calls() - before, n);
    }
}

TEST(AllocationFailure, ListInsertSortedReturnsOneAndLeavesTheList)
{
    // In 1, 2, 3 these values belong at the front, beside an equal value and at the end.
    for (int e : {0, 2, 9}) {
        list *l = make_list({1, 2, 3}).release();
        std::vector<list *> nodes = nodes_of(l);
        allocations::failing_allocation failure(1);
        EXPECT_EQ(list_insert_sorted(&l, e), 1) << "e " << e;
        lists::owned_list owner(l);
        // Comparing node addresses catches nodes that were replaced or relinked with equal values,
        // which the comparison of values would miss.
        EXPECT_EQ(nodes_of(l), nodes) << "e " << e;
        EXPECT_EQ(values_of(l), (std::vector<int>{1, 2, 3})) << "e " << e;
    }
}

TEST(AllocationFailure, ListInsertAfterReturnsNullAndLeavesTheList)
{
    // Covers a node with a successor and the last node.
    for (std::size_t after : {0, 2}) {
        lists::owned_list l = make_list({1, 2, 3});
        std::vector<list *> nodes = nodes_of(l.get());
        allocations::fail_nth(1);
        EXPECT_EQ(list_insert_after(nodes[after], 99), nullptr) << "after " << after;
        EXPECT_EQ(nodes_of(l.get()), nodes) << "after " << after;
        EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 2, 3})) << "after " << after;
    }
}

TEST(AllocationFailure, ListFromArrayReleasesWhatItMadeAndLeavesTheHandle)
{
    const int values[] = {1, 2, 3};
    // As with list_copy, a failure at allocation k must free the k - 1 nodes already made and
    // leave the handle on its marker.
    for (unsigned long failing = 1; failing <= std::size(values); failing++) {
        list unused{};
        list *l = &unused;
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();
        allocations::fail_nth(failing);
        EXPECT_EQ(list_from_array(values, std::size(values), &l), 1) << "allocation " << failing;
        EXPECT_EQ(l, &unused) << "allocation " << failing;
        EXPECT_EQ(allocations::malloc_calls() - mallocs, failing) << "went on after the failure";
        EXPECT_EQ(allocations::free_calls() - frees, failing - 1) << "allocation " << failing;
    }
}

// Positive when a is less than b, so larger values come first: descending(1, 3) is 1 - 0 = 1.
// Subtracting the values instead could overflow.
int descending(int a, int b, void * /*ctx*/) { return (a < b) - (a > b); }

TEST(AllocationFailure, ListInsertSortedByReturnsOneAndLeavesTheList)
{
    // In descending order the places are reversed: 0 belongs at the end and 9 in front.
    for (int e : {0, 2, 9}) {
        list *l = make_list({3, 2, 1}).release();
        std::vector<list *> nodes = nodes_of(l);
        allocations::fail_nth(1);
        EXPECT_EQ(list_insert_sorted_by(&l, e, descending, nullptr), 1) << "e " << e;
        lists::owned_list owner(l);
        EXPECT_EQ(nodes_of(l), nodes) << "e " << e;
        EXPECT_EQ(values_of(l), (std::vector<int>{3, 2, 1})) << "e " << e;
    }
}

} // namespace
