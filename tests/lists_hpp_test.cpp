// SPDX-License-Identifier: MIT
// The C++ companion: ownership by RAII, handles lent to the operations,
// building from ranges, and the values as a standard range.
#include "allocations.h"
#include "failing_allocation.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ranges>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// clang before 16 cannot compile the views of libstdc++ (view_interface).
#if !defined(__clang__) || __clang_major__ >= 16
#define STANDARD_VIEWS_COMPILE 1
#endif

namespace {

using lists::owned_list;
using mutable_view = decltype(lists::values(std::declval<list *&>()));
using read_only_view = decltype(lists::values(std::declval<const list *&>()));
using owner_view = decltype(lists::values(std::declval<owned_list &>()));
using read_only_owner_view = decltype(lists::values(std::declval<const owned_list &>()));

// Checks the C++ layer in two ways: static assertions settle at compile time what views, lent
// handles and ranges allow, and the tests run them on real lists. Views come from a plain handle
// or from an owner, mutable or read-only, and with_each_view puts one check through all four.
// Changes to an owner's list go through inout or out, after which the tests look at what the owner
// holds and how many nodes were released. Allocation counts are running totals read around a call,
// and a failure is armed only once the lists it should spare are built.
template <class View, class Reference>
constexpr bool is_common_forward_view = std::forward_iterator<std::ranges::iterator_t<View>>
    &&std::ranges::forward_range<View> &&std::ranges::view<View> &&std::ranges::common_range<View>
        &&std::same_as<std::ranges::range_reference_t<View>, Reference>
            &&std::same_as<decltype(std::ranges::begin(std::declval<View &>()).operator->()),
                           std::remove_reference_t<Reference> *>
                &&std::same_as<
                    typename std::iterator_traits<std::ranges::iterator_t<View>>::iterator_category,
                    std::forward_iterator_tag>;
static_assert(is_common_forward_view<mutable_view, int &>);
static_assert(is_common_forward_view<read_only_view, const int &>);
static_assert(is_common_forward_view<owner_view, int &>);
static_assert(is_common_forward_view<read_only_owner_view, const int &>);
// Writing through a view is possible only where the list itself may be changed: constness of the
// handle's nodes or of the owner carries over to the elements.
static_assert(std::ranges::output_range<mutable_view, int>);
static_assert(!std::ranges::output_range<read_only_view, int>);
static_assert(std::ranges::output_range<owner_view, int>);
static_assert(!std::ranges::output_range<read_only_owner_view, int>);

// A view from a handle is borrowed and has a default, empty value; a view of
// an owner is neither, so that an algorithm over a temporary one gives no
// position into the list.
static_assert(std::ranges::borrowed_range<mutable_view> &&
              std::ranges::borrowed_range<read_only_view>);
static_assert(std::default_initializable<mutable_view> &&
              std::default_initializable<read_only_view>);
static_assert(!std::ranges::borrowed_range<owner_view> &&
              !std::ranges::borrowed_range<read_only_owner_view>);
static_assert(!std::default_initializable<owner_view> &&
              !std::default_initializable<read_only_owner_view>);
// What the missing borrowed_range means in use: given a temporary view of an owner,
// std::ranges::find returns the dangling type in place of an iterator, so using the result as a
// position does not compile.
static_assert(
    std::same_as<decltype(std::ranges::find(lists::values(std::declval<owned_list &>()), 1)),
                 std::ranges::dangling>);

// No view of a temporary owner, whose list would go at the end of the
// expression (tests/misuse has the diagnostics); a view from any node, which
// keeps only the pointer, as a named handle would.
template <class T>
constexpr bool viewable = requires(T &&l)
{
    // Forwarding keeps the kind of argument: with T an owned_list & the expression passes a named
    // owner, with plain owned_list a temporary one.
    lists::values(std::forward<T>(l));
};
static_assert(viewable<owned_list &> && viewable<const owned_list &> && viewable<list *&> &&
              viewable<const list *&> && viewable<list *const &> && viewable<list *> &&
              viewable<const list *>);
// The const temporary is listed as well because it would bind to a const reference parameter, so
// refusing the mutable one alone would not be enough.
static_assert(!viewable<owned_list> && !viewable<const owned_list>);

// The element types accepted are those whose every value fits an int.
static_assert(lists::int_input_range<std::vector<int>> &&
              lists::int_input_range<std::vector<short>> &&
              lists::int_input_range<std::vector<char>>);
// Each of these has values that an int cannot hold, such as 3,000,000,000 or 2.5, so building a
// list from them could change the values silently.
static_assert(!lists::int_input_range<std::vector<long long>> &&
              !lists::int_input_range<std::vector<unsigned>> &&
              !lists::int_input_range<std::vector<double>>);

static_assert(noexcept(lists::values(std::declval<list *&>())));
static_assert(noexcept(lists::values(std::declval<const list *&>())));
static_assert(noexcept(lists::values(std::declval<owned_list &>())));
static_assert(noexcept(lists::values(std::declval<const owned_list &>())));
static_assert(noexcept(lists::inout(std::declval<owned_list &>())));
static_assert(noexcept(lists::out(std::declval<owned_list &>())));
// A lent handle lives for the one call it is lent to: it is neither copied
// nor moved. inout's converts to the call's list ** without throwing; out's
// converts to none, for only list_copy takes it.
template <class Handle>
constexpr bool lent_for_one_call =
    !std::is_copy_constructible_v<Handle> && !std::is_move_constructible_v<Handle> &&
    !std::is_copy_assignable_v<Handle> && !std::is_move_assignable_v<Handle>;
using inout_type = decltype(lists::inout(std::declval<owned_list &>()));
using out_type = decltype(lists::out(std::declval<owned_list &>()));
static_assert(lent_for_one_call<inout_type> && std::is_nothrow_convertible_v<inout_type, list **>);
static_assert(lent_for_one_call<out_type> && !std::is_convertible_v<out_type, list **>);
// Building a list allocates, and a failed allocation comes out as std::bad_alloc, so make_list
// must not promise otherwise.
static_assert(!noexcept(lists::make_list(std::declval<const std::vector<int> &>())));
// An owner is no larger than the pointer it holds; adding a member with state to it would fail
// here.
static_assert(sizeof(owned_list) == sizeof(list *));

// Runs check(what, view) with each kind of view of l: of the owner, of the
// owner as const, from its handle and from its handle as const.
template <class Check>
void with_each_view(owned_list &l, Check check)
{
    // The handle is read once, before the first check, so check must not replace or release the
    // first node: the last two views would then start from a stale one.
    list *handle = l.get();
    const list *read_only_handle = handle;
    check("owner", lists::values(l));
    check("read-only owner", lists::values(std::as_const(l)));
    check("handle", lists::values(handle));
    check("read-only handle", lists::values(read_only_handle));
}

TEST(Values, IsTheValuesFirstNodeFirst)
{
    owned_list l = make_list({3, 1, 4, 1, 5});
    // The view is taken by value, as a view is cheap to copy and the copy still walks the same
    // nodes.
    with_each_view(l, [](const char *what, auto values) {
        SCOPED_TRACE(what);
        std::vector<int> seen;
        for (int value : values)
            seen.push_back(value);
        EXPECT_EQ(seen, (std::vector<int>{3, 1, 4, 1, 5}));
    });
}

TEST(Values, WorksWithTheStandardAlgorithms)
{
    owned_list l = make_list({3, 1, 4, 1, 5});
    with_each_view(l, [&l](const char *what, auto values) {
        SCOPED_TRACE(what);
        EXPECT_EQ(std::ranges::distance(values), 5);
        EXPECT_EQ(std::ranges::count(values, 1), 2);
        EXPECT_EQ(std::ranges::max(values), 5);
        auto four = std::ranges::find(values, 4);
        // Has to stop here when nothing is found, since the end position can be neither
        // dereferenced nor advanced.
        ASSERT_NE(four, values.end());
        // node() gives the node an iterator stands on, which links the standard algorithms back to
        // the list functions: both searches must arrive at the same node.
        EXPECT_EQ(four.node(), list_find(l.get(), 4));
        EXPECT_EQ(*std::next(four), 1);
        EXPECT_FALSE(values.empty());
        EXPECT_EQ(values.front(), 3);
    });
    list *handle = l.get();
    auto four = std::ranges::find(lists::values(handle), 4); // borrowed: outlives the view
    EXPECT_EQ(four.node(), list_find(l.get(), 4));
}

TEST(Values, OfTheEmptyListAndDefaultConstructedAreEmpty)
{
    // Empty means the same for all the views: begin equals end at once, so no node is read.
    auto expect_empty = [](const char *what, auto values) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(values.begin(), values.end());
        EXPECT_EQ(std::ranges::distance(values), 0);
    };
    // Only the views made from a handle can be default constructed, so the owner's views are
    // covered by the empty owner below.
    mutable_view mutable_defaulted;
    read_only_view read_only_defaulted;
    expect_empty("default mutable", mutable_defaulted);
    expect_empty("default read-only", read_only_defaulted);
    owned_list empty;
    with_each_view(empty, expect_empty);
}

TEST(Values, IteratorsStepAndPointAtTheNodesValues)
{
    owned_list l = make_list({3, 1, 4});
    with_each_view(l, [&l](const char *what, auto values) {
        SCOPED_TRACE(what);
        auto it = values.begin();
        // The postfix step returns the old position: before stays on the node holding 3 while it
        // moves to the one holding 1.
        auto before = it++;
        EXPECT_EQ(before.node(), l.get());
        EXPECT_EQ(it.node(), l->next);
        // Reads 1 and then moves on, which leaves the iterator on 4, the last node. One more step
        // reaches the end.
        EXPECT_EQ(*it++, 1);
        EXPECT_EQ(*it, 4);
        EXPECT_EQ(it.operator->(), &l->next->next->data);
        EXPECT_EQ(++it, values.end());
        // The iterator copied at the start still points at the first value, and front() refers to
        // that same int inside the node, not to a copy.
        EXPECT_EQ(before.operator->(), &values.front());
    });
}

// Iterators are equal exactly when they stand on the same node, whatever the
// values: the two lists hold the same values, and two nodes of each hold 7.
TEST(Values, IteratorsAreEqualAtTheSameNodeOnly)
{
    owned_list l = make_list({7, 7, 2});
    owned_list same_values = make_list({7, 7, 2});
    with_each_view(l, [&same_values](const char *what, auto values) {
        using iterator = decltype(values.begin());
        auto first = values.begin();
        auto second = std::next(first);
        auto last = std::next(first, 2);
        // An iterator can be made straight from a node, which gives a position in the second list
        // with the same type as those in the view.
        iterator other_first(same_values.get());
        struct case_ {
            const char *pair;
            iterator a, b;
            bool equal;
        } cases[] = {
            {"first, first", first, values.begin(), true},
            {"second, second", second, std::next(values.begin()), true},
            {"end, end", values.end(), iterator(), true},
            {"first, second", first, second, false},
            {"first, last", first, last, false},
            {"last, end", last, values.end(), false},
            {"first, first of another list", first, other_first, false},
            {"second, second of another list", second, std::next(other_first), false},
        };
        for (const case_ &c : cases) {
            SCOPED_TRACE(::testing::Message() << what << ": " << c.pair);
            // Equality is tried in both directions and together with its negation, so the two
            // operators cannot disagree. A default constructed iterator counts as the end
            // position.
            EXPECT_EQ(c.a == c.b, c.equal);
            EXPECT_EQ(c.b == c.a, c.equal);
            EXPECT_EQ(c.a != c.b, !c.equal);
        }
    });
}

// A copy of an iterator walks on its own and reads the same values: the
// range can be walked more than once, and in step.
TEST(Values, IteratorsAreMultiPass)
{
    owned_list l = make_list({3, 1, 4});
    with_each_view(l, [](const char *what, auto values) {
        SCOPED_TRACE(what);
        auto it = values.begin();
        auto copy = it;
        // Moving the copy to the last value must leave the original on the first; the original
        // then catches up step by step, and the two become equal again on the same node.
        EXPECT_EQ(*++copy, 1);
        EXPECT_EQ(*++copy, 4);
        EXPECT_EQ(*it, 3);
        EXPECT_NE(it, copy);
        EXPECT_EQ(*++it, 1);
        EXPECT_EQ(*++it, 4);
        EXPECT_EQ(it, copy);
        EXPECT_EQ(++it, values.end());
        // The original has now gone past the end, and the copy still reads 4.
        EXPECT_EQ(*copy, 4);
        std::vector<int> first_pass(values.begin(), values.end());
        std::vector<int> second_pass(values.begin(), values.end());
        EXPECT_EQ(first_pass, second_pass);
    });
}

template <class View>
void expect_changes_in_place(owned_list &l, View values)
{
    // The addresses are kept to show at the end that each change wrote into the existing nodes and
    // none was replaced.
    std::vector<list *> nodes = nodes_of(l.get());
    // The output goes back to the beginning of the same view, which works because each value is
    // read before its place is written: 3, 1, 4 becomes 30, 10, 40.
    std::ranges::transform(values, values.begin(), [](int e) { return e * 10; });
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{30, 10, 40}));
    for (int &e : values)
        e += 1;
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{31, 11, 41}));
    // Writes the first value through front() and the second through the iterator's pointer; the
    // third keeps the 41 from the loop above.
    values.front() = 5;
    *std::next(values.begin()).operator->() = 6;
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{5, 6, 41}));
    std::ranges::fill(values, 7);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(nodes_of(l.get()), nodes);
}

TEST(Values, ChangeInPlaceThroughAListPointerOrAnOwner)
{
    {
        SCOPED_TRACE("handle");
        owned_list l = make_list({3, 1, 4});
        list *handle = l.get();
        expect_changes_in_place(l, lists::values(handle));
    }
    {
        SCOPED_TRACE("owner");
        owned_list l = make_list({3, 1, 4});
        expect_changes_in_place(l, lists::values(l));
    }
}

// Views of an owner made before a change to the owner's list, read after it:
// each sees the list as it now is (read from a stale first node, the sort's
// would show 4 4, and the deletion's freed memory).
TEST(Values, OfAnOwnerSeeItsListAsItIsNow)
{
    // The list and its two views are made once, before the loop, and the steps build on each
    // other: a step's starting list is the previous step's result. Reordering or dropping one
    // changes what the later ones should leave.
    owned_list l = make_list({4, 3, 1, 4});
    auto values = lists::values(l);
    auto read_only = lists::values(std::as_const(l));
    // The calls have no captures, so they fit a plain function pointer and receive the owner as an
    // argument.
    struct step {
        const char *change;
        void (*call)(owned_list &l);
        std::vector<int> after;
    } steps[] = {
        {"sort", [](owned_list &l) { list_sort(lists::inout(l)); }, {1, 3, 4, 4}},
        {"delete at 0",
         [](owned_list &l) { owned_list old(list_delete_at(lists::inout(l), 0)); },
         {3, 4, 4}},
        {"remove the first", [](owned_list &l) { list_remove(lists::inout(l), 3); }, {4, 4}},
        {"insert at 0", [](owned_list &l) { list_insert(lists::inout(l), 0, 9); }, {9, 4, 4}},
        {"reverse", [](owned_list &l) { list_reverse(lists::inout(l)); }, {4, 4, 9}},
        {"remove_all the first", [](owned_list &l) { list_remove_all(lists::inout(l), 4); }, {9}},
        {"reset", [](owned_list &l) { l.reset(); }, {}},
        {"assign",
         [](owned_list &l) {
             // Assigning replaces the whole list, which was emptied by the step before, so a view
             // has to go through the owner to find the new first node.
             l = make_list({5, 6});
         },
         {5, 6}},
        {"copy into",
         [](owned_list &l) {
             owned_list source = make_list({8});
             EXPECT_EQ(list_copy(source.get(), lists::out(l)), 0);
         },
         {8}},
    };
    for (const step &s : steps) {
        SCOPED_TRACE(s.change);
        s.call(l);
        EXPECT_EQ(std::vector<int>(values.begin(), values.end()), s.after);
        EXPECT_EQ(std::vector<int>(read_only.begin(), read_only.end()), s.after);
        EXPECT_EQ(values.empty(), s.after.empty());
        // An empty list has no front value and a null first node, so the address checks apply only
        // when something is left.
        if (!s.after.empty()) {
            // Comparing addresses shows that the view reaches the owner's present first node,
            // where equal values could also come from another one.
            EXPECT_EQ(&values.front(), &l->data);
            EXPECT_EQ(&read_only.front(), &l->data);
        }
    }
}

TEST(OwnedList, ReleasesEveryNodeOnceWhenItGoes)
{
    unsigned long before = allocations::free_calls();
    {
        lists::owned_list l = make_list({1, 2, 3});
        // Moving hands the nodes to the second owner without freeing any. Both owners go at the
        // end of the block, and the count of 3 shows that only one of them released the nodes.
        lists::owned_list moved = std::move(l);
        EXPECT_EQ(l, nullptr); // NOLINT(bugprone-use-after-move): a moved-from owner is empty
        EXPECT_EQ(allocations::free_calls(), before);
    }
    EXPECT_EQ(allocations::free_calls() - before, 3u);
}

// Each operation that takes a handle address, called through inout: the owner
// then holds the list that the operation left, and releases exactly its nodes.
TEST(InOut, TheOwnerHoldsTheListThatTheOperationLeft)
{
    using owner = lists::owned_list;
    // Each row is the list before, the call and the list after. Where list_delete_at hands a node
    // over, the lambda gives it to an owner of its own, so it is gone before the frees are
    // counted. The row that reads the count from l in the same call needs the owner to keep its
    // list while it is lent, as arguments may be evaluated in either order.
    struct case_ {
        const char *operation;
        std::vector<int> before;
        void (*call)(owner &l);
        std::vector<int> after;
    } cases[] = {
        {"insert at 0", {1, 2}, [](owner &l) { list_insert(lists::inout(l), 0, 9); }, {9, 1, 2}},
        {"insert into empty", {}, [](owner &l) { list_insert(lists::inout(l), 0, 9); }, {9}},
        {"insert at 1", {1, 2}, [](owner &l) { list_insert(lists::inout(l), 1, 9); }, {1, 9, 2}},
        {"insert at the count read from l",
         {1, 2},
         [](owner &l) { list_insert(lists::inout(l), list_count(l.get()), 9); },
         {1, 2, 9}},
        {"refused insert", {1, 2}, [](owner &l) { list_insert(lists::inout(l), 3, 9); }, {1, 2}},
        {"delete_at 0",
         {1, 2},
         [](owner &l) { owner old(list_delete_at(lists::inout(l), 0)); },
         {2}},
        {"delete_at the only node",
         {1},
         [](owner &l) { owner old(list_delete_at(lists::inout(l), 0)); },
         {}},
        {"delete_at 2",
         {1, 2, 3},
         [](owner &l) { owner old(list_delete_at(lists::inout(l), 2)); },
         {1, 2}},
        {"remove the first", {5, 1, 5}, [](owner &l) { list_remove(lists::inout(l), 5); }, {1, 5}},
        {"remove the only node", {5}, [](owner &l) { list_remove(lists::inout(l), 5); }, {}},
        {"remove absent", {1, 2}, [](owner &l) { list_remove(lists::inout(l), 7); }, {1, 2}},
        {"remove from empty", {}, [](owner &l) { list_remove(lists::inout(l), 7); }, {}},
        {"reverse", {1, 2, 3}, [](owner &l) { list_reverse(lists::inout(l)); }, {3, 2, 1}},
        {"sort", {3, 1, 2}, [](owner &l) { list_sort(lists::inout(l)); }, {1, 2, 3}},
        {"remove_all the first nodes",
         {5, 5, 1, 5},
         [](owner &l) { list_remove_all(lists::inout(l), 5); },
         {1}},
        {"remove_all every node",
         {5, 5},
         [](owner &l) { list_remove_all(lists::inout(l), 5); },
         {}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.operation);
        owner l = make_list(c.before);
        c.call(l);
        EXPECT_EQ(values_of(l.get()), c.after);
        // Counted only after the operation, so that the nodes it released itself are left out.
        // reset() must then free exactly those still in the list: too few would mean a leak, too
        // many a node released twice.
        unsigned long before = allocations::free_calls();
        l.reset();
        EXPECT_EQ(allocations::free_calls() - before, c.after.size());
    }
}

TEST(InOut, AFailedInsertionLeavesTheOwnerAsItWas)
{
    struct case_ {
        std::vector<int> values;
        std::size_t index;
        bool allocation_fails;
    } cases[] = {{{1, 2}, 3, false}, {{}, 1, false}, {{1, 2}, 0, true}, {{}, 0, true}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << "insert at " << c.index << " of " << c.values.size()
                                          << (c.allocation_fails ? ", no memory" : ""));
        lists::owned_list l = make_list(c.values);
        list *first = l.get();
        unsigned long frees = allocations::free_calls();
        // Armed after the list is built, so that with 1 it is the insertion's own allocation that
        // fails. The rows refused for their index pass 0 and have no failure to wait for: index 3
        // in a list of two, and 1 in an empty one.
        allocations::failing_allocation failure(c.allocation_fails ? 1 : 0);
        EXPECT_EQ(list_insert(lists::inout(l), c.index, 9), 1);
        // The same first node, the same values and no frees: a refused index and a failed
        // allocation both leave the owner's list in place.
        EXPECT_EQ(l.get(), first);
        EXPECT_EQ(allocations::free_calls(), frees);
        EXPECT_EQ(values_of(l.get()), c.values);
    }
}

// During the call, the operation sees the owner's handle and the owner still
// holds its list; afterwards the owner holds what the call stored.
TEST(LentHandles, InOutLendsTheFirstNode)
{
    owned_list l = make_list({1, 2});
    list *first = l.get();
    // Plays the part of a list operation: it receives the lent handle as a list **, checks that
    // the owner still has its list, and stores another first node.
    auto seen = [](list **lent, const owned_list &owner, list *held) {
        EXPECT_EQ(owner.get(), held);
        list *second = (*lent)->next;
        *lent = second;
        return second;
    };
    // The lent handle is a temporary that ends with this statement, and by then the owner has
    // taken over the node stored through it. The next line can therefore already see the second
    // node.
    list *second = seen(lists::inout(l), l, first);
    EXPECT_EQ(l.get(), second);
    // The first node is no longer reachable from the owner, so it is freed here. Its link still
    // points at the second node, which stays with the owner.
    std::free(first);
}

// A lent handle converts only as a temporary, so that a named one cannot
// leave its owner behind; what out lends converts to no handle at all: only
// list_copy takes it.
static_assert(std::is_convertible_v<lists::inout_handle, list **>);
static_assert(!std::is_convertible_v<lists::inout_handle &, list **>);
static_assert(!std::is_convertible_v<lists::out_handle, list **> &&
              !std::is_convertible_v<lists::out_handle &, list **>);

// list_copy through out, into owners empty or not: the owner holds the copy,
// and the list it held is released, nothing leaked.
TEST(Out, TheOwnerHoldsTheCopyAndItsOldListIsReleased)
{
    struct case_ {
        const char *what;
        std::vector<int> source, destination;
    } cases[] = {
        {"into a non-empty owner", {1, 2, 3}, {7, 8, 9}},
        {"into an empty owner", {1, 2}, {}},
        {"the empty list into a non-empty owner", {}, {7, 8}},
        {"the empty list into an empty owner", {}, {}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.what);
        owned_list source = make_list(c.source);
        owned_list destination = make_list(c.destination);
        std::vector<list *> source_nodes = nodes_of(source.get());
        // Both lists are built by now, so the differences below cover the copy alone: one
        // allocation per source value and one free per node of the old destination. Copying 1, 2
        // into an empty owner gives 2 and 0.
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();

        EXPECT_EQ(list_copy(source.get(), lists::out(destination)), 0);
        EXPECT_EQ(values_of(destination.get()), c.source);
        EXPECT_EQ(allocations::malloc_calls() - mallocs, c.source.size());
        EXPECT_EQ(allocations::free_calls() - frees, c.destination.size());
        // The source must keep its own nodes; the destination must hold copies and not share them.
        EXPECT_EQ(nodes_of(source.get()), source_nodes);

        // Counted afresh after the copy, to show that the owner releases the copied nodes and
        // nothing of the list it held before.
        frees = allocations::free_calls();
        destination.reset();
        EXPECT_EQ(allocations::free_calls() - frees, c.source.size());
    }
}

TEST(Out, AFailedCopyLeavesTheOwnerEmptyHavingReleasedEverything)
{
    for (unsigned long failing = 1; failing <= 3; failing++) {
        SCOPED_TRACE(::testing::Message() << "allocation " << failing << " fails");
        owned_list source = make_list({1, 2, 3});
        owned_list destination = make_list({7, 8});
        unsigned long frees = allocations::free_calls();
        // Armed after both lists are built, so the count of allocations starts with the copy's
        // first node.
        allocations::failing_allocation failure(failing);
        EXPECT_EQ(list_copy(source.get(), lists::out(destination)), 1);
        // Unlike a failed insertion, a failed copy does not leave the old list with the owner.
        EXPECT_EQ(destination, nullptr);
        // When allocation n fails, n - 1 copied nodes exist and have to go, together with the two
        // that the destination held. For n = 3 that is 2 + 2 = 4 frees.
        EXPECT_EQ(allocations::free_calls() - frees, (failing - 1) + 2);
        EXPECT_EQ(values_of(source.get()), (std::vector<int>{1, 2, 3}));
    }
}

// The owner keeps its list until the copy is made, whichever argument is
// evaluated first: it may be its own source.
TEST(Out, TheSourceMayBeTheOwnerItself)
{
    owned_list l = make_list({1, 2, 3});
    unsigned long mallocs = allocations::malloc_calls();
    unsigned long frees = allocations::free_calls();
    EXPECT_EQ(list_copy(l.get(), lists::out(l)), 0);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 2, 3}));
    // Three allocations and three frees show that copying onto itself makes a real copy and then
    // drops the old nodes, instead of doing nothing.
    EXPECT_EQ(allocations::malloc_calls() - mallocs, 3u);
    EXPECT_EQ(allocations::free_calls() - frees, 3u);
}

// The integers in a stream, each read once: an input range and no more.
struct read_once {
    // Only a reference, so the stream has to outlive the range.
    std::istream &in;
    // Constructing a stream iterator already reads the first integer, so a second call to begin()
    // would lose a value. Code that takes this range may call it only once.
    std::istream_iterator<int> begin() const { return std::istream_iterator<int>(in); }
    std::istream_iterator<int> end() const { return {}; }
};

TEST(MakeList, HoldsTheValuesOfAnyInputRangeInOrder)
{
    std::vector<int> vector{3, 1, 4};
    // The temporary owner lasts until the end of the full expression, so its nodes are still there
    // while values_of reads them.
    EXPECT_EQ(values_of(lists::make_list(vector).get()), vector);
    EXPECT_EQ(values_of(lists::make_list({3, 1, 4}).get()), vector);
    EXPECT_EQ(values_of(lists::make_list(std::vector<short>{-2, 7}).get()),
              (std::vector<int>{-2, 7}));
    EXPECT_EQ(values_of(lists::make_list(std::string("AZ")).get()), (std::vector<int>{'A', 'Z'}));
#ifdef STANDARD_VIEWS_COMPILE
    EXPECT_EQ(values_of(lists::make_list(std::views::iota(1, 6)).get()),
              (std::vector<int>{1, 2, 3, 4, 5}));
#endif

    std::istringstream in("3 1 4");
    read_once read{in};
    // Makes sure that this range really is single pass, so that a make_list that walked its input
    // twice, say to count it first, could not go unnoticed.
    static_assert(!std::ranges::forward_range<read_once>);
    unsigned long mallocs = allocations::malloc_calls();
    lists::owned_list l = lists::make_list(read);
    EXPECT_EQ(allocations::malloc_calls() - mallocs, 3u);
    EXPECT_EQ(values_of(l.get()), vector);

    // An empty range gives an empty owner, which compares equal to null.
    EXPECT_EQ(lists::make_list(std::vector<int>{}), nullptr);
}

TEST(MakeList, ThrowsBadAllocAtEachFailedAllocationAndReleasesWhatItBuilt)
{
    for (unsigned long failing = 1; failing <= 3; failing++) {
        SCOPED_TRACE(::testing::Message() << "allocation " << failing << " fails");
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();
        allocations::failing_allocation failure(failing);
        // The cast discards the result on purpose; only the exception matters here.
        EXPECT_THROW(static_cast<void>(lists::make_list({1, 2, 3})), std::bad_alloc);
        // The failed attempt counts too, and building must stop with it: if the second allocation
        // fails there are 2 attempts, and the 1 node already made is released.
        EXPECT_EQ(allocations::malloc_calls() - mallocs, failing);
        EXPECT_EQ(allocations::free_calls() - frees, failing - 1);
    }
}

TEST(MakeList, ReleasesWhatItBuiltWhenAConversionThrows)
{
    // An element whose conversion to int throws in the middle of the building, so the failure
    // comes from the caller's type and not from memory.
    struct throws_at_three {
        int e;
        operator int() const
        {
            if (e == 3)
                throw e;
            return e;
        }
    };
    std::vector<throws_at_three> values{{1}, {2}, {3}, {4}};
    unsigned long mallocs = allocations::malloc_calls();
    unsigned long frees = allocations::free_calls();
    // The int thrown by the conversion has to reach the caller unchanged, not turned into
    // std::bad_alloc.
    EXPECT_THROW(static_cast<void>(lists::make_list(values)), int);
    // Only 1 and 2 got nodes: the third value is converted before a node is allocated for it, and
    // the fourth is never reached. Both nodes are then released.
    EXPECT_EQ(allocations::malloc_calls() - mallocs, 2u);
    EXPECT_EQ(allocations::free_calls() - frees, 2u);
}

} // namespace
