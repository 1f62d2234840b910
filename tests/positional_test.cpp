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

TEST(ListGet, ReturnsTheNodeInPlaceOrNull)
{
    lists::owned_list l = make_list({10, 20, 30});
    struct case_ {
        std::size_t index;
        std::optional<std::size_t> position;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, {}}, {7, {}}, {SIZE_MAX, {}}};
    for (const case_ &c : cases) {
        const list *expected = c.position ? nth_node(l.get(), *c.position) : nullptr;
        EXPECT_EQ(list_get(l.get(), c.index), expected) << "index " << c.index;
    }
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{10, 20, 30}));
}

TEST(ListGet, ReturnsNullForTheEmptyList)
{
    EXPECT_EQ(list_get(nullptr, 0), nullptr);
    EXPECT_EQ(list_get(nullptr, 5), nullptr);
}

TEST(ListDeleteAt, HandsBackTheNodeDetachedOrNull)
{
    struct case_ {
        std::size_t index;
        std::optional<int> taken;
        std::vector<int> after;
    } cases[] = {
        {0, 10, {20, 30}},     {1, 20, {10, 30}},     {2, 30, {10, 20}},
        {3, {}, {10, 20, 30}}, {7, {}, {10, 20, 30}}, {SIZE_MAX, {}, {10, 20, 30}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "delete at " << c.index);
        list *l = make_list({10, 20, 30}).release();
        list *expected = c.taken ? nth_node(l, c.index) : nullptr;
        list *first = l;
        list *second = l->next;

        list *old = list_delete_at(&l, c.index);
        lists::owned_list owner(l);
        EXPECT_EQ(old, expected);
        EXPECT_EQ(values_of(l), c.after);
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
    list *l = nullptr;
    for (std::size_t index : {std::size_t{0}, std::size_t{1}, SIZE_MAX})
        EXPECT_EQ(list_delete_at(&l, index), nullptr) << "index " << index;
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(list_delete_at(nullptr, 0), nullptr);
}

// Without their null check, list_insert and list_delete_at would still refuse
// a null handle address at index 0, where the walk reads nothing, and crash at
// any other index.
TEST(NullHandleAddress, IsRefusedByEveryOperationThatTakesOne)
{
    for (std::size_t index : {std::size_t{0}, std::size_t{1}, std::size_t{7}, SIZE_MAX}) {
        SCOPED_TRACE(::testing::Message() << "index " << index);
        unsigned long before = allocations::malloc_calls();
        EXPECT_EQ(list_insert(nullptr, index, 99), 1);
        EXPECT_EQ(allocations::malloc_calls(), before) << "list_insert allocated";
        EXPECT_EQ(list_delete_at(nullptr, index), nullptr);
    }
    for (int e : {0, 1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(list_remove(nullptr, e), 0) << "remove " << e;
        EXPECT_EQ(list_remove_all(nullptr, e), 0u) << "remove_all " << e;
    }
    list_reverse(nullptr);
    list_sort(nullptr);
}

TEST(ListDeleteAt, EmptiesAOneNodeList)
{
    list *l = make_list({5}).release();
    list *old = list_delete_at(&l, 0);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->data, 5);
    EXPECT_EQ(l, nullptr);
    std::free(old);
}

} // namespace
