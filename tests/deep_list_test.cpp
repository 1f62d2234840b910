// A list of ten million nodes: every walk and the release run in constant stack.
#include "lists.h"

#include <gtest/gtest.h>

namespace {

TEST(DeepList, WalksAndReleasesTenMillionNodes)
{
    constexpr std::size_t n = 10'000'000;
    list *l = nullptr;
    for (std::size_t ind = 0; ind < n; ind++) {
        list *new_node = list_append(l, static_cast<int>(ind % 1000));
        ASSERT_NE(new_node, nullptr);
        l = new_node;
    }
    EXPECT_EQ(list_count(l), n);
    list *last = list_get(l, n - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->next, nullptr);
    EXPECT_EQ(list_get(l, n), nullptr);
    EXPECT_EQ(list_find(l, -1), nullptr);
    EXPECT_EQ(list_insert(&l, n + 1, 1), 1);
    list_destroy(l);
}

} // namespace
