// SPDX-License-Identifier: MIT
// Fetching and unlinking the node at a position.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Checks fetching a node by position, unlinking one by position, and the refusal of a null handle
// address across the operations that take one. Tables of indexes drive most tests, running from
// the first node to past the end and up to SIZE_MAX. Nodes are compared by address as well as by
// value, so a copy in place of the original node would not pass. A test that hands a list's
// address to an operation that may change it first releases the list from its owner, then frees
// what is left itself.
TEST(ListGet, ReturnsTheNodeInPlaceOrNull)
{
    lists::owned_list l = make_list({10, 20, 30});
    struct case_ {
        std::size_t index;
        // Empty where the index is past the end. With three nodes, 3 is the first such index, and
        // SIZE_MAX would wrap to 0 if one were added to it.
        std::optional<std::size_t> position;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, {}}, {7, {}}, {SIZE_MAX, {}}};
    for (const case_ &c : cases) {
        // nth_node is asked only for positions that the list has; past the end the expected result
        // is null.
        const list *expected = c.position ? nth_node(l.get(), *c.position) : nullptr;
        EXPECT_EQ(list_get(l.get(), c.index), expected) << "index " << c.index;
    }
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{10, 20, 30}));
}

// The empty list is a null pointer, so even index 0 lies past its end.
TEST(ListGet, ReturnsNullForTheEmptyList)
{
    EXPECT_EQ(list_get(nullptr, 0), nullptr);
    EXPECT_EQ(list_get(nullptr, 5), nullptr);
}

TEST(ListDeleteAt, HandsBackTheNodeDetachedOrNull)
{
    struct case_ {
        std::size_t index;
        // The value of the node handed back, or empty when the index is past the end and the list
        // must stay as it was.
        std::optional<int> taken;
        std::vector<int> after;
    } cases[] = {
        {0, 10, {20, 30}},     {1, 20, {10, 30}},     {2, 30, {10, 20}},
        {3, {}, {10, 20, 30}}, {7, {}, {10, 20, 30}}, {SIZE_MAX, {}, {10, 20, 30}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "delete at " << c.index);
        list *l = make_list({10, 20, 30}).release();
        // Looked up before the deletion, while the node can still be reached from the head.
        list *expected = c.taken ? nth_node(l, c.index) : nullptr;
        list *first = l;
        list *second = l->next;

        list *old = list_delete_at(&l, c.index);
        // Takes ownership only now, because deleting at index 0 moves l to the second node; an
        // owner made earlier would hold the node that was removed.
        lists::owned_list owner(l);
        EXPECT_EQ(old, expected);
        EXPECT_EQ(values_of(l), c.after);
        // Only deleting the head changes the handle: index 0 leaves it at the second node, while
        // 1, 2 and the indexes past the end leave it at the first.
        EXPECT_EQ(l, c.index == 0 ? second : first) << "the handle";
        if (old != nullptr) {
            EXPECT_EQ(old->data, *c.taken);
            EXPECT_EQ(old->next, nullptr) << "the node still links into the list";
            list_destroy(old); // a node of one's own: releasing it leaves the list whole
            EXPECT_EQ(values_of(l), c.after);
        }
    }
}

TEST(ListDeleteAt, ReturnsNullForTheEmptyListAndANullHandleAddress)
{
    // Here the handle exists and holds null, whereas the last call of the test passes no handle at
    // all.
    list *l = nullptr;
    for (std::size_t index : {std::size_t{0}, std::size_t{1}, SIZE_MAX})
        EXPECT_EQ(list_delete_at(&l, index), nullptr) << "index " << index;
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(list_delete_at(nullptr, 0), nullptr);
}

// Every operation that takes a handle address refuses a null one: it reads
// and writes nothing through it (a missing check crashes), allocates and
// releases nothing, leaves a list given beside it alone, and gives its
// refusal result. Without their null check, list_insert and list_delete_at
// would still refuse a null handle address at index 0, where the walk reads
// nothing, and crash at any other index: so each runs with several indexes.
// An operation that takes a handle address gets a row here.
TEST(NullHandleAddress, IsRefusedByEveryOperationThatTakesOne)
{
    lists::owned_list other = make_list({1, 2});
    // Node addresses in order, so that a relinked or replaced node shows even where the values
    // stay equal.
    const std::vector<list *> other_nodes = nodes_of(other.get());
    struct case_ {
        const char *name;
        // Returns whether the call gave its refusal result. Operations that return nothing report
        // true once they come back, leaving the counters and the other list to show any effect.
        bool (*refused)(std::size_t index, int e, list *other);
    } cases[] = {
        {"list_insert",
         [](std::size_t index, int e, list *) { return list_insert(nullptr, index, e) == 1; }},
        {"list_delete_at",
         [](std::size_t index, int, list *) { return list_delete_at(nullptr, index) == nullptr; }},
        {"list_remove", [](std::size_t, int e, list *) { return list_remove(nullptr, e) == 0; }},
        {"list_reverse",
         [](std::size_t, int, list *) {
             list_reverse(nullptr);
             return true;
         }},
        {"list_sort",
         [](std::size_t, int, list *) {
             list_sort(nullptr);
             return true;
         }},
        {"list_copy", [](std::size_t, int, list *other) { return list_copy(other, nullptr) == 1; }},
        {"list_remove_all",
         [](std::size_t, int e, list *) { return list_remove_all(nullptr, e) == 0; }},
        {"list_concat",
         [](std::size_t, int, list *other) {
             // The refused list stays with its owned_list, which still releases it when the test
             // ends.
             list_concat(nullptr, other);
             return true;
         }},
        {"list_split",
         [](std::size_t index, int, list *) { return list_split(nullptr, index) == nullptr; }},
        {"list_merge",
         [](std::size_t, int, list *other) {
             list_merge(nullptr, other);
             return true;
         }},
        {"list_unique", [](std::size_t, int, list *) { return list_unique(nullptr) == 0; }},
        {"list_remove_if",
         [](std::size_t, int, list *) {
             // The predicate matches every value, so a count of 0 comes from the refusal and not
             // from a lack of matches.
             return list_remove_if(
                        nullptr, [](int, void *) { return 1; }, nullptr) == 0;
         }},
        {"list_insert_sorted",
         [](std::size_t, int e, list *) { return list_insert_sorted(nullptr, e) == 1; }},
    };
    const struct {
        std::size_t index;
        int e;
    } arguments[] = {{0, 0}, {1, 1}, {7, INT_MIN}, {SIZE_MAX, INT_MAX}};
    for (const case_ &c : cases) {
        for (const auto &argument : arguments) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << ", index " << argument.index << ", e " << argument.e);
            // Read after the trace message is built, so that its allocations fall outside the span
            // compared.
            unsigned long mallocs = allocations::malloc_calls();
            unsigned long frees = allocations::free_calls();
            EXPECT_TRUE(c.refused(argument.index, argument.e, other.get()));
            EXPECT_EQ(allocations::malloc_calls(), mallocs);
            EXPECT_EQ(allocations::free_calls(), frees);
            EXPECT_EQ(nodes_of(other.get()), other_nodes);
        }
    }
}

TEST(ListDeleteAt, EmptiesAOneNodeList)
{
    list *l = make_list({5}).release();
    list *old = list_delete_at(&l, 0);
    // Fatal on null, since the next line reads through the pointer.
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->data, 5);
    EXPECT_EQ(l, nullptr);
    // The unlinked node belongs to the caller, and with l null it is all that remains to release.
    std::free(old);
}

} // namespace
