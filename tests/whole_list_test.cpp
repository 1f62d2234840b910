// SPDX-License-Identifier: MIT
// Reversing, sorting, copying and removing every match: whole lists at once.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The short cases every operation meets.
const std::vector<std::vector<int>> shapes = {
    {},
    {7},
    {1, 2},
    {2, 1},
    {3, 1, 3, 2, 1},
    {INT_MAX, INT_MIN, 0, -1, INT_MIN},
    {5, 5, 5, 5},
    {-3, -2, 0, 4, 9},
    {9, 4, 0, -2, -3},
};

// Pieces within pieces: each split leaves a long piece, a single node and
// another long piece, so that the first long piece is split apart from the
// rest, three splits deep, where one piece still long and varying in 12 bits
// is sorted by its digits. Keys (values with the sign bit flipped) by their
// top bits, then in random order.
std::vector<int> nested_pieces(std::mt19937 &random)
{
    std::vector<unsigned> keys;
    auto add = [&](std::size_t count, unsigned top, unsigned random_bits) {
        for (std::size_t ind = 0; ind < count; ind++)
            keys.push_back(top | static_cast<unsigned>(random() & ((1U << random_bits) - 1)));
    };
    add(600, 0, 12);        // 0 in bits 29-31 and 26-28, bits 12-25 alike
    add(1, 1U << 26, 0);    // a single node between
    add(600, 2U << 26, 26); // long, varying below
    add(1, 3U << 29, 0);    // a single node between
    add(600, 7U << 29, 29); // long, varying below
    std::shuffle(keys.begin(), keys.end(), random);
    std::vector<int> values;
    values.reserve(keys.size());
    for (unsigned key : keys)
        values.push_back(static_cast<int>(key ^ 0x8000'0000U));
    return values;
}

// Longer lists, past every length at which the sort changes method.
std::vector<std::vector<int>> long_lists()
{
    std::mt19937 random(5);
    std::vector<std::vector<int>> lists;
    for (std::size_t n : {17, 40, 100, 200, 300, 5'000, 70'000}) {
        std::vector<int> any(n), few(n), high(n), top(n), narrow(n), small(n), digit(n);
        for (std::size_t ind = 0; ind < n; ind++) {
            any[ind] = static_cast<int>(random());
            few[ind] = static_cast<int>(random() % 4) - 2;
            // Only the top byte varies: the digits below hold no difference.
            high[ind] = static_cast<int>(random() % 256) * (1 << 23);
            // Only the 7 bits that a first split of 70,000 nodes takes vary.
            top[ind] = static_cast<int>(random() % 128) * (1 << 24);
            narrow[ind] = static_cast<int>(random() % 5'000) - 2'500;
            small[ind] = static_cast<int>(random() % 200);
            // Within one digit: a single distribution, however long the list.
            digit[ind] = static_cast<int>(random() % 100);
        }
        lists.insert(lists.end(), {any, few, high, top, narrow, small, digit});
    }
    // Long enough for a first split on all 9 bits that vary, which leaves nothing to sort.
    std::vector<int> split(300'000);
    for (int &e : split)
        e = static_cast<int>(random() % 512);
    lists.push_back(split);
    // Keys whose top bits are unevenly spread, where one split leaves chains
    // far longer than the others.
    for (std::size_t n : {5'000, 300'000}) {
        std::exponential_distribution<double> exponential(1.0);
        std::vector<int> outliers(n), bytes(n), equal(n), clusters(n), exponent(n), mostly(n),
            top12(n), low12(n);
        for (std::size_t ind = 0; ind < n; ind++) {
            outliers[ind] = static_cast<int>(random() % (1U << 20));
            // Outliers around values of one byte: a second split takes every bit left.
            bytes[ind] = static_cast<int>(random() % 256);
            equal[ind] = 7;
            clusters[ind] = (random() % 2 == 0 ? -(1 << 30) : 1 << 30) +
                            static_cast<int>(random() % 1000);
            exponent[ind] = static_cast<int>(std::min(exponential(random) * 1e6, 2e9));
            mostly[ind] = random() % 100 == 0 ? static_cast<int>(random()) : 42;
            top12[ind] = static_cast<int>(random() & 0xfff0'0000U);
            low12[ind] = static_cast<int>(random() % 4096);
        }
        for (std::vector<int> *with_outliers : {&outliers, &bytes, &equal}) {
            (*with_outliers)[n / 3] = INT_MIN;
            (*with_outliers)[n / 2] = INT_MAX;
        }
        lists.insert(lists.end(), {outliers, bytes, equal, mostly});
        if (n == 5'000)
            lists.insert(lists.end(), {clusters, exponent, top12, low12});
    }
    // The first 65,536 nodes, as many as the first walk takes of a long list
    // out of order, in [0, 2^20): a sample whose bits the first split takes.
    // After them, a tenth of the keys just or far below it and a tenth above,
    // INT_MIN and INT_MAX twice, each repeated so that their order shows; then
    // after them only keys above it, a long piece split again, and only below.
    for (int side : {0, 1, -1}) {
        std::vector<int> sampled(150'000);
        for (std::size_t ind = 0; ind < sampled.size(); ind++) {
            int apart = static_cast<int>(random() % 1'000) * 4'099;
            int place = ind < 65'536 ? 0 : side != 0 ? side : static_cast<int>(random() % 10) - 4;
            sampled[ind] = place == -1  ? -1 - apart
                           : place == 1 ? (1 << 20) + apart
                                        : static_cast<int>(random() % (1U << 20));
        }
        if (side == 0) {
            sampled[100'000] = sampled[120'000] = INT_MIN;
            sampled[110'000] = sampled[130'000] = INT_MAX;
        }
        lists.push_back(sampled);
    }
    // One value in most nodes, the others on both sides of it and repeated,
    // so that their order shows: the list is first cut around that value.
    // Then the least and the greatest value as the one, and a list whose
    // first nodes hold the least value and the rest any, where the cut stops
    // with nothing below that value.
    for (int most : {-7, INT_MIN, INT_MAX}) {
        std::vector<int> dominant(100'000);
        for (int &e : dominant)
            e = random() % 20 < 17 ? most : static_cast<int>(random() % 50'000) - 25'000;
        lists.push_back(dominant);
    }
    // Sides short enough for the short sorts: a few values below the one, some
    // dozens above, repeated.
    std::vector<int> sides(20'000, 0);
    for (int ind = 0; ind < 110; ind++)
        sides[random() % sides.size()] = ind < 10 ? -(ind % 3) - 1 : ind % 7 + 1;
    lists.push_back(sides);
    std::vector<int> prefix(100'000);
    for (std::size_t ind = 0; ind < prefix.size(); ind++)
        prefix[ind] = ind < 20'000 ? INT_MIN : static_cast<int>(random() % 50'000) - 25'000;
    lists.push_back(prefix);
    std::vector<int> sorted(3'000);
    for (std::size_t ind = 0; ind < sorted.size(); ind++)
        sorted[ind] = static_cast<int>(ind / 3);
    lists.push_back(sorted);
    std::reverse(sorted.begin(), sorted.end());
    lists.push_back(sorted);
    // Strictly descending, negative and positive, longer than the first walk
    // goes on a list out of order.
    std::vector<int> descending(70'000);
    for (std::size_t ind = 0; ind < descending.size(); ind++)
        descending[ind] = 35'000 - static_cast<int>(ind);
    lists.push_back(descending);
    // Strictly descending for all the nodes that the first walk takes, and
    // not after them: turned round, it would stay out of order.
    for (std::size_t ind = 65'536; ind < descending.size(); ind++)
        descending[ind] = static_cast<int>(ind);
    lists.push_back(descending);
    lists.push_back(nested_pieces(random));
    return lists;
}

// Runs an operation that relinks the list of values and checks that it leaves
// exactly its nodes in the order that order gives them, allocating and
// releasing nothing.
void expect_relinked(void (*operation)(struct list **), const std::vector<int> &values,
                     std::vector<list *> (*order)(std::vector<list *> nodes))
{
    list *l = make_list(values).release();
    std::vector<list *> expected = order(nodes_of(l));
    unsigned long mallocs = allocations::malloc_calls();
    unsigned long frees = allocations::free_calls();

    operation(&l);
    lists::owned_list owner(l);
    EXPECT_EQ(nodes_of(l), expected);
    EXPECT_EQ(allocations::malloc_calls(), mallocs);
    EXPECT_EQ(allocations::free_calls(), frees);
}

TEST(ListReverse, RelinksEveryNodeInTheOppositeOrder)
{
    for (const std::vector<int> &values : shapes) {
        SCOPED_TRACE(::testing::Message() << values.size() << " nodes");
        expect_relinked(list_reverse, values, reversed);
    }
}

TEST(ListSort, RelinksTheNodesInStableAscendingOrder)
{
    std::vector<std::vector<int>> cases = shapes;
    for (const std::vector<int> &values : long_lists())
        cases.push_back(values);
    for (const std::vector<int> &values : cases) {
        SCOPED_TRACE(::testing::Message()
                     << values.size() << " nodes, first " << (values.empty() ? 0 : values[0]));
        expect_relinked(list_sort, values, stably_sorted);
    }
}

// Keys that differ in one window of bits only, the window moved across the
// whole key, at lengths that reach each of the sort's methods and splits: a
// split or a distribution on the wrong digit, or one that loses an empty
// chain, leaves nodes out of order or out of the list. With INT_MIN and
// INT_MAX among them, every bit varies but most keys still differ in the
// window alone.
TEST(ListSort, SortsKeysThatDifferInAnyOneWindowOfBits)
{
    std::mt19937 random(11);
    for (unsigned width : {4U, 8U, 12U}) {
        for (unsigned shift = 0; shift + width <= 32; shift += 4) {
            for (std::size_t n : {17, 300, 2'051, 20'000}) {
                for (bool extremes : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << n << " keys differing in bits " << shift << " to "
                                 << shift + width - 1 << (extremes ? ", INT_MIN and INT_MAX" : ""));
                    std::vector<int> values(n);
                    for (int &e : values)
                        e = static_cast<int>((random() & ((1U << width) - 1)) << shift);
                    if (extremes) {
                        values[n / 3] = INT_MIN;
                        values[n / 2] = INT_MAX;
                    }
                    expect_relinked(list_sort, values, stably_sorted);
                }
            }
        }
    }
}

TEST(ListSort, KeepsEachValueInItsNode)
{
    lists::owned_list owner = make_list({3, INT_MIN, 2});
    list *l = owner.release();
    std::vector<list *> nodes = nodes_of(l);
    list_sort(&l);
    owner.reset(l);
    EXPECT_EQ(nodes_of(l), (std::vector<list *>{nodes[1], nodes[2], nodes[0]}));
    EXPECT_EQ(values_of(l), (std::vector<int>{INT_MIN, 2, 3}));
}

TEST(ListCopy, MakesANewListOfTheSameValues)
{
    for (const std::vector<int> &values : shapes) {
        SCOPED_TRACE(::testing::Message() << values.size() << " nodes");
        lists::owned_list source = make_list(values);
        std::vector<list *> source_nodes = nodes_of(source.get());
        list unused{};
        list *copy = &unused; // replaced on success, by null for the empty list
        unsigned long mallocs = allocations::malloc_calls();

        ASSERT_EQ(list_copy(source.get(), &copy), 0);
        ASSERT_NE(copy, &unused);
        lists::owned_list owner(copy);
        EXPECT_EQ(values_of(copy), values);
        EXPECT_EQ(allocations::malloc_calls() - mallocs, values.size());
        if (!values.empty()) {
            EXPECT_EQ(allocations::last_allocation_size(), sizeof(struct list));
        }
        for (list *node : nodes_of(copy))
            EXPECT_EQ(std::count(source_nodes.begin(), source_nodes.end(), node), 0);
        EXPECT_EQ(nodes_of(source.get()), source_nodes);
        EXPECT_EQ(values_of(source.get()), values);
    }
}

TEST(ListCopy, ReturnsOneForANullDestinationAndAllocatesNothing)
{
    lists::owned_list source = make_list({1, 2});
    unsigned long mallocs = allocations::malloc_calls();
    EXPECT_EQ(list_copy(source.get(), nullptr), 1);
    EXPECT_EQ(allocations::malloc_calls(), mallocs);
}

TEST(ListRemoveAll, ReleasesExactlyTheMatchingNodes)
{
    struct case_ {
        std::vector<int> before;
        int e;
        std::vector<int> after;
    };
    std::vector<case_> cases = {
        {{}, 1, {}},
        {{1}, 1, {}},
        {{1}, 2, {1}},
        {{1, 2}, 1, {2}},
        {{1, 2}, 2, {1}},
        {{4, 1, 4, 4, 2, 4}, 4, {1, 2}},
        {{5, 5, 5, 5}, 5, {}},
        {{INT_MIN, INT_MAX, INT_MIN}, INT_MIN, {INT_MAX}},
        {{INT_MIN, INT_MAX, INT_MIN}, INT_MAX, {INT_MIN, INT_MIN}},
        {{3, 1, 2}, 9, {3, 1, 2}},
    };
    // The removed nodes are released 32 at a time: 70 of them with kept nodes
    // between (two batches and part of a third), and 64 of 64 (two batches,
    // none left over).
    case_ mixed{{}, 4, {}}, whole{std::vector<int>(64, 5), 5, {}};
    for (int ind = 0; ind < 100; ind++) {
        mixed.before.push_back(ind % 10 < 7 ? 4 : ind);
        if (ind % 10 >= 7)
            mixed.after.push_back(ind);
    }
    cases.insert(cases.end(), {mixed, whole});
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "remove all " << c.e << " from " << c.before.size());
        list *l = make_list(c.before).release();
        std::vector<list *> kept = without_value(nodes_of(l), c.e);
        std::size_t matches = c.before.size() - kept.size();
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();

        EXPECT_EQ(list_remove_all(&l, c.e), matches);
        lists::owned_list owner(l);
        EXPECT_EQ(values_of(l), c.after);
        EXPECT_EQ(nodes_of(l), kept);
        EXPECT_EQ(allocations::free_calls() - frees, matches);
        EXPECT_EQ(allocations::malloc_calls(), mallocs);
    }
}

} // namespace
