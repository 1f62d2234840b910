// SPDX-License-Identifier: MIT
// Finding and removing the first node that holds a value.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

TEST(ListFind, ReturnsTheFirstNodeHoldingTheValueOrNull)
{
    lists::owned_list l = make_list({4, 5, 4, INT_MIN});
    struct case_ {
        int e;
        std::optional<std::size_t> position;
    } cases[] = {{4, 0}, {5, 1}, {INT_MIN, 3}, {9, {}}, {INT_MAX, {}}};
    for (const case_ &c : cases) {
        // Nodes are compared by address, not value: finding 4 in {4, 5, 4, INT_MIN} must give node
        // 0, and node 2 would fail though it holds 4 too.
        const list *expected = c.position ? nth_node(l.get(), *c.position) : nullptr;
        EXPECT_EQ(list_find(l.get(), c.e), expected) << "find " << c.e;
    }
    EXPECT_EQ(list_find(nullptr, 4), nullptr);
}

TEST(ListRemove, UnlinksAndReleasesTheFirstMatchOnly)
{
    struct case_ {
        std::vector<int> before;
        int e;
        std::optional<std::size_t> position; // of the node removed
        std::vector<int> after;
    } cases[] = {
        {{10, 20, 30}, 10, 0, {20, 30}},      {{10, 20, 30}, 20, 1, {10, 30}},
        {{10, 20, 30}, 30, 2, {10, 20}},      {{10, 20, 20, 30}, 20, 1, {10, 20, 30}},
        {{20, 10, 20}, 20, 0, {10, 20}},      {{5}, 5, 0, {}},
        {{10, 20, 30}, 99, {}, {10, 20, 30}}, {{}, 1, {}, {}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "remove " << c.e << " from " << c.before.size());
        // Ownership is given up here because list_remove may replace the head through &l; owner
        // takes whatever head is left after the call.
        list *l = make_list(c.before).release();
        // The nodes expected to survive, in order. For {10, 20, 20, 30} without 20 these are old
        // nodes 0, 2 and 3, so removing the second 20 instead would fail although the values
        // match.
        std::vector<list *> kept = nodes_of(l);
        if (c.position)
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*c.position));
        // Kept as an integer, since a pointer to the node must not be used once the node is
        // released.
        auto removed =
            reinterpret_cast<std::uintptr_t>(c.position ? nth_node(l, *c.position) : nullptr);
        unsigned long frees = allocations::free_calls();

        EXPECT_EQ(list_remove(&l, c.e), c.position ? 1 : 0);
        lists::owned_list owner(l);
        EXPECT_EQ(values_of(l), c.after);
        for (std::size_t ind = 0; ind < kept.size(); ind++)
            EXPECT_EQ(nth_node(l, ind), kept[ind]) << "kept node " << ind;
        EXPECT_EQ(allocations::free_calls() - frees, c.position ? 1u : 0u);
        // Without a match nothing is released, so the last address freed would come from earlier
        // work.
        if (c.position) {
            EXPECT_EQ(allocations::last_freed(), removed) << "released another node";
        }
    }
}

TEST(ListRemove, ReturnsZeroForANullHandleAddress) { EXPECT_EQ(list_remove(nullptr, 0), 0); }

} // namespace
