// SPDX-License-Identifier: MIT
// Putting values in front, counting, inserting at a position, releasing.
#include "list_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ListAppend, PutsTheValueInFrontAndKeepsTheOldNodes)
{
    // The cases cover an empty list, a longer one and a negative value.
    struct case_ {
        std::vector<int> before;
        int e;
        std::vector<int> after;
    } cases[] = {
        {{}, 3, {3}},
        {{2, 3}, 1, {1, 2, 3}},
        {{7}, -7, {-7, 7}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "append " << c.e);
        lists::owned_list l = make_list(c.before);
        list *old_first = l.get();
        list *new_first = list_append(l.get(), c.e);
        ASSERT_NE(new_first, nullptr);
        // The new node already links to the old ones, so the owner must let go of them before it
        // takes the new first node; reset alone would free nodes that are still in use. Until the
        // assertion above has passed, the owner keeps the old list.
        static_cast<void>(l.release());
        l.reset(new_first);
        EXPECT_EQ(values_of(l.get()), c.after);
        EXPECT_EQ(l->next, old_first);
    }
}

TEST(ListCount, CountsEveryNode)
{
    // The zeros show that the count depends on the links and not on the data.
    struct case_ {
        std::vector<int> values;
        std::size_t count;
    } cases[] = {{{}, 0}, {{5}, 1}, {{1, 2, 3}, 3}, {{0, 0, 0, 0, 0}, 5}};
    for (const case_ &c : cases) {
        lists::owned_list l = make_list(c.values);
        EXPECT_EQ(list_count(l.get()), c.count) << c.values.size() << " values";
    }
}

TEST(ListInsert, LinksANodeAtThePositionOrRefuses)
{
    // An index equal to the number of nodes adds at the end; anything larger returns 1 and leaves
    // the list as it was.
    struct case_ {
        std::vector<int> before;
        std::size_t index;
        int status;
        std::vector<int> after;
    } cases[] = {
        {{1, 2, 3}, 0, 0, {99, 1, 2, 3}},
        {{1, 2, 3}, 1, 0, {1, 99, 2, 3}},
        {{1, 2, 3}, 2, 0, {1, 2, 99, 3}},
        {{1, 2, 3}, 3, 0, {1, 2, 3, 99}},
        {{}, 0, 0, {99}},
        {{1, 2, 3}, 4, 1, {1, 2, 3}},
        {{1, 99, 2, 3}, 9, 1, {1, 99, 2, 3}},
        {{}, 1, 1, {}},
        {{1, 2, 3}, SIZE_MAX, 1, {1, 2, 3}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "insert at " << c.index << " of " << c.before.size());
        lists::owned_list owner = make_list(c.before);
        // The insertion may replace the first node, so the raw handle is handed over and the owner
        // takes back whatever it holds afterwards.
        list *l = owner.release();
        list *first = l;
        std::vector<list *> nodes = nodes_of(l);

        EXPECT_EQ(list_insert(&l, c.index, 99), c.status);
        owner.reset(l);
        EXPECT_EQ(values_of(l), c.after);
        // The old nodes stay where they were, one position on from the index.
        for (std::size_t ind = 0; ind < nodes.size(); ind++) {
            // Inserting at 1 of three nodes leaves old node 0 in place and moves old nodes 1 and 2
            // to positions 2 and 3. After a refusal nothing moves.
            std::size_t moved = c.status == 0 && ind >= c.index ? ind + 1 : ind;
            EXPECT_EQ(nth_node(l, moved), nodes[ind]) << "old node " << ind;
        }
        // Only a successful insertion at 0 may change the handle.
        if (c.status != 0 || c.index != 0) {
            EXPECT_EQ(l, first) << "the handle changed";
        }
    }
}

TEST(ListInsert, RefusesANullHandleAddress) { EXPECT_EQ(list_insert(nullptr, 0, 1), 1); }

} // namespace
