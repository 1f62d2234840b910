// SPDX-License-Identifier: MIT
// Joining and cutting lists, merging sorted lists, dropping repeats, removing
// by predicate and inserting in order; lists::erase_if and lists::erase.
#include "allocations.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Checks that joining, cutting, merging and filtering work on the nodes they are given instead of
// making new ones. A test reads the node addresses first, works out on vectors which nodes should
// remain and in what order, makes the call and compares. Where an operation takes a handle
// address, the lists are often released from their owners beforehand and the resulting first node
// is given to a new owner afterwards. A counter is created after the lists are built, so it sees
// only the allocations and frees of the call under test.
std::vector<list *> joined(std::vector<list *> first, const std::vector<list *> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(ListConcat, LinksTheOtherListsNodesAfterTheLast)
{
    struct case_ {
        std::vector<int> first, second;
    } cases[] = {
        {{}, {}}, {{}, {4, 5}}, {{1, 2}, {}}, {{1}, {2}}, {{3, 1, 2}, {2, 9, INT_MIN}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first.size() << " and " << c.second.size());
        // Both lists give up their owners here because the call makes one list of them. If the
        // second list kept its own owner, its nodes would be released twice.
        list *l = make_list(c.first).release();
        list *other = make_list(c.second).release();
        std::vector<list *> expected = joined(nodes_of(l), nodes_of(other));
        allocations::counter counter;

        list_concat(&l, other);
        // The owner is made after the call because the first node can change: joining 4, 5 to an
        // empty list turns l from null into the node holding 4.
        lists::owned_list owner(l);
        EXPECT_EQ(nodes_of(l), expected);
        EXPECT_EQ(counter.mallocs(), 0u);
        EXPECT_EQ(counter.frees(), 0u);
    }
}

TEST(ListConcat, DoesNothingForANullHandleAddress)
{
    lists::owned_list other = make_list({1, 2});
    std::vector<list *> nodes = nodes_of(other.get());
    // The second list is only lent with get(), since nothing can take its nodes over when there is
    // no handle. It has to remain whole for its owner to release.
    list_concat(nullptr, other.get());
    EXPECT_EQ(nodes_of(other.get()), nodes);
}

TEST(ListSplit, ReturnsTheNodesFromIndexOnAndKeepsThoseBefore)
{
    const std::vector<int> values{5, 1, 4, 1};
    // Index 0 is the edge where the whole list moves to the returned tail and l is left empty. The
    // last index moves one node only.
    for (std::size_t index = 0; index < values.size(); index++) {
        SCOPED_TRACE(::testing::Message() << "index " << index);
        list *l = make_list(values).release();
        std::vector<list *> nodes = nodes_of(l);
        // The expected cut: with index 1 the nodes before it are the one holding 5, and those from
        // it on hold 1, 4, 1.
        auto cut = nodes.begin() + static_cast<std::ptrdiff_t>(index);
        allocations::counter counter;

        lists::owned_list tail(list_split(&l, index));
        // Takes l as the call left it. An owner made before the call would still hold the old
        // first node, and at index 0 that node belongs to the tail.
        lists::owned_list owner(l);
        EXPECT_EQ(nodes_of(l), std::vector<list *>(nodes.begin(), cut));
        EXPECT_EQ(nodes_of(tail.get()), std::vector<list *>(cut, nodes.end()));
        EXPECT_EQ(counter.mallocs(), 0u);
        EXPECT_EQ(counter.frees(), 0u);
    }
}

TEST(ListSplit, ReturnsNullAndChangesNothingPastTheLastNode)
{
    struct case_ {
        std::vector<int> values;
        std::size_t index;
    } cases[] = {{{}, 0}, {{}, 1}, {{7}, 1}, {{5, 1, 4}, 3}, {{5, 1, 4}, 4}, {{5, 1}, SIZE_MAX}};
    // An index equal to the number of nodes is already past the last one, so it returns null just
    // as a larger one does, up to SIZE_MAX.
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values.size() << " nodes, index " << c.index);
        lists::owned_list owner = make_list(c.values);
        // A separate copy of the first node's pointer, so that the comparison with the owner below
        // shows whether the call wrote to the handle. The owner can keep the list because no split
        // is expected.
        list *l = owner.get();
        std::vector<list *> nodes = nodes_of(l);
        EXPECT_EQ(list_split(&l, c.index), nullptr);
        EXPECT_EQ(l, owner.get());
        EXPECT_EQ(nodes_of(l), nodes);
    }
    EXPECT_EQ(list_split(nullptr, 0), nullptr);
}

TEST(ListMerge, LinksBothListsNodesInStableAscendingOrder)
{
    struct case_ {
        std::vector<int> first, second;
    } cases[] = {
        {{}, {}},
        {{}, {1, 2}},
        {{1, 2}, {}},
        {{1, 3, 5}, {2, 4, 6}},
        {{4, 5}, {1, 2}}, // the other list wholly in front: a new first node
        {{1, 2}, {4, 5}}, // wholly behind
        {{2, 2, 3}, {1, 2, 2, 3}},
        {{5, 5}, {5, 5, 5}},
        {{INT_MIN, 0, INT_MAX}, {INT_MIN, INT_MAX, INT_MAX}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first.size() << " and " << c.second.size());
        list *l = make_list(c.first).release();
        list *other = make_list(c.second).release();
        // The expectation is in node addresses because values cannot settle stability: in merging
        // 2, 2, 3 with 1, 2, 2, 3 there are four equal twos, and only the address tells which list
        // each came from. It is worked out first, as the call relinks the nodes.
        std::vector<list *> expected = merged(nodes_of(l), nodes_of(other));
        allocations::counter counter;

        list_merge(&l, other);
        // The merged list may begin with a node of the second list, as when 1, 2 is merged into 4,
        // 5, so the owner takes l only now.
        lists::owned_list owner(l);
        EXPECT_EQ(nodes_of(l), expected);
        EXPECT_EQ(counter.mallocs(), 0u);
        EXPECT_EQ(counter.frees(), 0u);
    }
}

TEST(ListMerge, LeavesTheOtherListToTheCallerForANullHandleAddress)
{
    lists::owned_list other = make_list({1, 2});
    std::vector<list *> nodes = nodes_of(other.get());
    list_merge(nullptr, other.get());
    EXPECT_EQ(nodes_of(other.get()), nodes);
}

TEST(ListUnique, ReleasesEachNodeHoldingTheValueOfTheOneBefore)
{
    struct case_ {
        std::vector<int> before, after;
    } cases[] = {
        {{}, {}},
        {{7}, {7}},
        {{7, 7}, {7}},
        {{1, 2, 1}, {1, 2, 1}}, // only neighbours count
        {{1, 1, 1, 2, 2, 1}, {1, 2, 1}},
        {{3, 4, 4}, {3, 4}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " nodes");
        list *l = make_list(c.before).release();
        // The nodes that should stay are worked out before the call, since the released ones can
        // no longer be read after it.
        std::vector<list *> kept = without_repeats(nodes_of(l));
        allocations::counter counter;

        // The result is the number of nodes released. 1, 1, 1, 2, 2, 1 loses two ones and one two,
        // so 3 is returned and 1, 2, 1 remains; the last 1 stays because a 2 stands before it.
        EXPECT_EQ(list_unique(&l), c.before.size() - c.after.size());
        lists::owned_list owner(l);
        EXPECT_EQ(values_of(l), c.after);
        EXPECT_EQ(nodes_of(l), kept);
        EXPECT_EQ(counter.frees(), c.before.size() - c.after.size());
        EXPECT_EQ(counter.mallocs(), 0u);
    }
    EXPECT_EQ(list_unique(nullptr), 0u);
}

// What list_remove_if's predicate saw, and the values it accepts: those
// below a bound.
struct predicate_context {
    int bound;
    std::vector<int> seen;
};

// Records each value it is asked about, then accepts those below the bound. A negative result is
// used so that a caller testing for a result above zero would miss it.
int below_bound(int e, void *ctx)
{
    auto *context = static_cast<predicate_context *>(ctx);
    context->seen.push_back(e);
    return e < context->bound ? -7 : 0; // any non-zero value accepts
}

TEST(ListRemoveIf, ReleasesTheAcceptedNodesCallingThePredicateOncePerNodeInOrder)
{
    struct case_ {
        std::vector<int> before;
        int bound;
        std::vector<int> after;
    } cases[] = {
        {{}, 0, {}},
        {{1}, 2, {}},
        {{1}, 1, {1}},
        {{1, 5, 2, 6, 0}, 3, {5, 6}},
        {{5, 1, 6, 2}, 3, {5, 6}},
        {{INT_MIN, INT_MAX, INT_MIN}, INT_MAX, {INT_MAX}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " nodes, bound " << c.bound);
        list *l = make_list(c.before).release();
        std::vector<list *> kept;
        // Repeats the predicate's rule the other way round to find the nodes that should stay,
        // while all of them can still be read.
        for (list *node : nodes_of(l))
            if (node->data >= c.bound)
                kept.push_back(node);
        predicate_context context{c.bound, {}};
        allocations::counter counter;

        // For 1, 5, 2, 6, 0 with bound 3, the values 1, 2 and 0 are accepted, so 3 is returned and
        // 5, 6 stays. With bound INT_MAX the node holding INT_MAX stays, since it is not below
        // itself.
        EXPECT_EQ(list_remove_if(&l, below_bound, &context), c.before.size() - c.after.size());
        lists::owned_list owner(l);
        // The log must equal the original values: removing a node must neither skip its successor
        // nor ask about it twice.
        EXPECT_EQ(context.seen, c.before);
        EXPECT_EQ(nodes_of(l), kept);
        EXPECT_EQ(values_of(l), c.after);
        EXPECT_EQ(counter.frees(), c.before.size() - c.after.size());
        EXPECT_EQ(counter.mallocs(), 0u);
    }
}

TEST(ListRemoveIf, ReturnsZeroForANullHandleAddressOrPredicate)
{
    lists::owned_list owner = make_list({1, 2});
    list *l = owner.get();
    std::vector<list *> nodes = nodes_of(l);
    // This bound would accept both values, so an untouched list and an empty log show that the
    // calls turned back before asking the predicate.
    predicate_context context{INT_MAX, {}};
    EXPECT_EQ(list_remove_if(nullptr, below_bound, &context), 0u);
    EXPECT_EQ(list_remove_if(&l, nullptr, &context), 0u);
    EXPECT_TRUE(context.seen.empty());
    EXPECT_EQ(nodes_of(l), nodes);
}

TEST(ListInsertSorted, LinksTheNewNodeAfterEveryNodeNotGreater)
{
    // The position equals the number of nodes not greater than e. Inserting 3 into 1, 3, 3, 5
    // passes 1, 3 and 3 and lands at 3, after its equals.
    struct case_ {
        std::vector<int> before;
        int e;
        std::size_t position;
    } cases[] = {
        {{}, 5, 0},
        {{3}, 1, 0},
        {{3}, 3, 1}, // after the equal node
        {{3}, 4, 1},
        {{1, 3, 5}, 4, 2},
        {{1, 3, 3, 5}, 3, 3},
        {{1, 3, 5}, 9, 3},
        {{INT_MIN, INT_MAX}, INT_MIN, 1},
        {{INT_MIN, INT_MAX}, INT_MAX, 2},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " nodes, e " << c.e);
        list *l = make_list(c.before).release();
        std::vector<list *> nodes = nodes_of(l);
        allocations::counter counter;

        EXPECT_EQ(list_insert_sorted(&l, c.e), 0);
        lists::owned_list owner(l);
        // Stops the test if no node joined, because looking up the node at the given position
        // could then run past the end.
        ASSERT_EQ(list_count(l), nodes.size() + 1);
        list *new_node = nth_node(l, c.position);
        EXPECT_EQ(new_node->data, c.e);
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(c.position), new_node);
        EXPECT_EQ(nodes_of(l), nodes);
        EXPECT_EQ(counter.mallocs(), 1u);
        EXPECT_EQ(allocations::last_allocation_size(), sizeof(struct list));
        EXPECT_EQ(counter.frees(), 0u);
    }
}

TEST(ListInsertSorted, ReturnsOneForANullHandleAddressAndAllocatesNothing)
{
    allocations::counter counter;
    EXPECT_EQ(list_insert_sorted(nullptr, 1), 1);
    EXPECT_EQ(counter.mallocs(), 0u);
}

// erase_if takes a predicate on const int, and no other.
template <class Pred>
concept erasable_by = requires(lists::owned_list &l, Pred pred)
{
    lists::erase_if(l, pred);
};
static_assert(erasable_by<bool (*)(int)>);
static_assert(erasable_by<bool (*)(const int &)>);
// A predicate that takes int & could change the values while they are being judged, so it has to
// be rejected at compile time.
static_assert(!erasable_by<bool (*)(int &)>);
// A predicate without a result cannot say whether a node goes.
static_assert(!erasable_by<void (*)(int)>);
// Comparing with an int calls no code of the caller's that could throw, unlike erase_if, which
// lets a predicate's exception through.
static_assert(noexcept(lists::erase(std::declval<lists::owned_list &>(), 0)));

TEST(EraseIf, ReleasesTheAcceptedNodesCallingThePredicateOncePerNodeInOrder)
{
    // More nodes than erase_if releases at once: 0 to 39 in a shuffled order,
    // of which the 33 below 33 go.
    std::vector<int> shuffled(40);
    // 7 and 40 share no factor, so the products modulo 40 give each number from 0 to 39 exactly
    // once: 0, 7, 14, 21, 28, 35, 2 and so on.
    for (std::size_t ind = 0; ind < shuffled.size(); ind++)
        shuffled[ind] = static_cast<int>(ind * 7 % shuffled.size());
    struct case_ {
        std::vector<int> before;
        int bound;
    } cases[] = {
        {{}, 0},        {{1}, 2},       {{1}, 1}, {{1, 2, 5, 6}, 3}, {{5, 1, 6, 2, 0}, 3},
        {{1, 2, 0}, 3}, {shuffled, 33},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " nodes, bound " << c.bound);
        lists::owned_list l = make_list(c.before);
        std::vector<list *> kept;
        for (list *node : nodes_of(l.get()))
            if (node->data >= c.bound)
                kept.push_back(node);
        std::vector<int> seen;
        allocations::counter counter;

        // The lambda keeps its own log, to check that each node is asked about once and in order
        // even when accepted nodes are not released one by one.
        std::size_t removed = lists::erase_if(l, [&](const int &e) {
            seen.push_back(e);
            return e < c.bound;
        });
        // For the shuffled list the nodes holding 33 to 39 stay, so 40 - 7 = 33 are removed.
        EXPECT_EQ(removed, c.before.size() - kept.size());
        EXPECT_EQ(seen, c.before);
        EXPECT_EQ(nodes_of(l.get()), kept);
        EXPECT_EQ(counter.frees(), removed);
        EXPECT_EQ(counter.mallocs(), 0u);
    }
}

TEST(EraseIf, LeavesAWholeListWhenThePredicateThrows)
{
    for (std::size_t throwing : {0, 1, 3}) {
        SCOPED_TRACE(::testing::Message() << "throws at node " << throwing);
        lists::owned_list l = make_list({1, 2, 3, 4, 5});
        std::size_t calls = 0;
        auto odd_until_throwing = [&](int e) {
            // The count is compared before it is raised, so throwing is the zero-based number of
            // the call that throws. With 3, the predicate answers for 1, 2 and 3 and throws on 4.
            if (calls++ == throwing)
                throw std::runtime_error("predicate");
            return e % 2 == 1;
        };
        EXPECT_THROW(lists::erase_if(l, odd_until_throwing), std::runtime_error);
        std::vector<int> expected;
        // Node i holds i + 1, so a value above throwing belongs to the throwing node or one behind
        // it, and stays unjudged. Of those before it, the odd ones are gone: with 3 the list is 2,
        // 4, 5; with 0 all five remain.
        for (int e : {1, 2, 3, 4, 5})
            if (e > static_cast<int>(throwing) || e % 2 == 0)
                expected.push_back(e);
        EXPECT_EQ(values_of(l.get()), expected);
    }
}

TEST(Erase, ReleasesEveryNodeHoldingTheValue)
{
    lists::owned_list l = make_list({4, 1, 4, 2, 4});
    std::vector<list *> kept = without_value(nodes_of(l.get()), 4);
    allocations::counter counter;
    EXPECT_EQ(lists::erase(l, 4), 3u);
    EXPECT_EQ(nodes_of(l.get()), kept);
    EXPECT_EQ(counter.frees(), 3u);
    // From here the list shrinks step by step: 9 is absent and removes nothing, 1 and 2 take the
    // last two nodes, the owner becomes null, and erasing from the empty list returns 0.
    EXPECT_EQ(lists::erase(l, 9), 0u);
    EXPECT_EQ(lists::erase(l, 1), 1u);
    EXPECT_EQ(lists::erase(l, 2), 1u);
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(lists::erase(l, 2), 0u);
}

// Values of other types are compared by value, not converted to int first.
TEST(Erase, ComparesAValueOfAnotherTypeByValue)
{
    // The first value is what 3,000,000,000 becomes when reduced to 32 bits: 3,000,000,000 -
    // 4,294,967,296 = -1,294,967,296. Likewise 4294967295U would turn into -1 and 2.5 into 2, so
    // each of the first three calls would remove a node if it converted its argument to int.
    lists::owned_list l = make_list({-1294967296, 2, -1, 3});
    EXPECT_EQ(lists::erase(l, 3'000'000'000LL), 0u);
    EXPECT_EQ(lists::erase(l, 4294967295U), 0u);
    EXPECT_EQ(lists::erase(l, 2.5), 0u);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{-1294967296, 2, -1, 3}));
    // These three equal a stored value exactly in spite of their types, so each removes one node.
    EXPECT_EQ(lists::erase(l, 2U), 1u);
    EXPECT_EQ(lists::erase(l, 3.0), 1u);
    EXPECT_EQ(lists::erase(l, -1LL), 1u);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{-1294967296}));
}

} // namespace
