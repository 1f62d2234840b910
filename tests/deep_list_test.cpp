// SPDX-License-Identifier: MIT
// A list of ten million nodes: every walk, the sort, the reversal and the
// release run in constant stack.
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

TEST(DeepList, SortsAndReversesTenMillionNodes)
{
    constexpr std::size_t n = 10'000'000;
    list *l = nullptr;
    for (std::size_t ind = 0; ind < n; ind++) {
        // Scrambled values of 16 bits: a first pass on the top bits, one on the rest.
        list *new_node = list_append(l, static_cast<int>(ind * 40'503u % 65'536u) - 32'768);
        ASSERT_NE(new_node, nullptr);
        l = new_node;
    }
    list_sort(&l);
    std::size_t out_of_order = 0;
    for (const list *tmp = l; tmp->next != nullptr; tmp = tmp->next)
        out_of_order += tmp->data > tmp->next->data;
    EXPECT_EQ(out_of_order, 0u);
    list *first = l;
    list_reverse(&l);
    EXPECT_EQ(list_get(l, n - 1), first);
    EXPECT_EQ(list_count(l), n);
    list_destroy(l);
}

} // namespace
