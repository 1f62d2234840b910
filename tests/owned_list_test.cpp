// SPDX-License-Identifier: MIT
// lists::owned_list as a container: what it keeps of std::unique_ptr, its
// iterators, its members beside the C operations they call, comparison by
// values, and every allocation of each allocating member failed in turn.
#include "allocations.h"
#include "capture_stdout.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <forward_list>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using lists::owned_list;

// The owner's nodes are the C struct itself, so a raw list * from a list_ function can be adopted,
// and one from get() passed back, without a cast.
static_assert(std::same_as<lists::node, list>);
// The owner is just its head pointer. Adding a member, such as a stored length or a last node,
// fails here.
static_assert(sizeof(owned_list) == sizeof(list *));
// Moves must not throw, and there is no implicit copy: duplicating a list allocates, so it has to
// be spelled out as copy().
static_assert(std::is_nothrow_move_constructible_v<owned_list> &&
              std::is_nothrow_move_assignable_v<owned_list> &&
              !std::is_copy_constructible_v<owned_list> && !std::is_copy_assignable_v<owned_list>);
// A raw list is adopted only explicitly; nullptr converts, as to a unique_ptr.
static_assert(!std::is_convertible_v<list *, owned_list> &&
              std::is_constructible_v<owned_list, list *> &&
              std::is_convertible_v<std::nullptr_t, owned_list>);

// The owner is a common forward range of int &, of const int & when const,
// and not a view: it owns its nodes.
template <class Range, class Reference>
constexpr bool is_common_forward_range =
    std::ranges::forward_range<Range> &&std::ranges::common_range<Range>
        &&std::same_as<std::ranges::range_reference_t<Range>, Reference>
            &&std::forward_iterator<std::ranges::iterator_t<Range>> &&std::same_as<
                typename std::iterator_traits<std::ranges::iterator_t<Range>>::iterator_category,
                std::forward_iterator_tag>;
static_assert(is_common_forward_range<owned_list, int &>);
static_assert(is_common_forward_range<const owned_list, const int &>);
// Constness of the owner reaches the values: algorithms may write through an owned_list, but not
// through a const one.
static_assert(std::ranges::output_range<owned_list, int> &&
              !std::ranges::output_range<const owned_list, int>);
// As the range is not borrowed, an algorithm such as std::ranges::find given a temporary owner
// returns std::ranges::dangling instead of an iterator to nodes that die with it.
static_assert(!std::ranges::view<owned_list> && !std::ranges::borrowed_range<owned_list>);
// The conversion runs one way, so a const_iterator can never become a means of writing to a const
// list.
static_assert(std::is_convertible_v<owned_list::iterator, owned_list::const_iterator> &&
              !std::is_convertible_v<owned_list::const_iterator, owned_list::iterator>);
static_assert(std::same_as<decltype(std::declval<const owned_list &>().front()), const int &>);

// Every member that takes a value takes one that converts to int without
// narrowing, as make_list does.
template <class T>
constexpr bool takes_value = requires(owned_list &l, T e)
{
    // Nothing here is run; the constraint only asks whether each call compiles. Since e is not a
    // constant expression, its type alone decides whether the conversion to int narrows, whatever
    // value a caller would pass.
    l.push_front(e);
    l.push_front(e, std::nothrow);
    l.insert(0, e);
    l.insert(0, e, std::nothrow);
    l.insert_sorted(e);
    l.insert_sorted(e, std::nothrow);
    l.insert_after(l.cbegin(), e);
    l.insert_after(l.cbegin(), e, std::nothrow);
    l.remove(e);
    lists::erase(l, e);
};
static_assert(takes_value<int> && takes_value<short> && takes_value<char>);
// A disjunction, because it is used negated: it is true as soon as one of the forms accepts T, so
// !takes_no_value<T> demands that every form listed refuses it. Negating takes_value would pass
// when a single form refused.
template <class T>
constexpr bool takes_no_value = requires(owned_list &l, T e)
{
    l.push_front(e);
}
|| requires(owned_list &l, T e) { l.push_front(e, std::nothrow); }
|| requires(owned_list &l, T e) { l.insert(0, e); }
|| requires(owned_list &l, T e) { l.insert(0, e, std::nothrow); }
|| requires(owned_list &l, T e) { l.insert_sorted(e); }
|| requires(owned_list &l, T e) { l.insert_sorted(e, std::nothrow); }
|| requires(owned_list &l, T e) { l.insert_after(l.cbegin(), e); }
|| requires(owned_list &l, T e) { l.insert_after(l.cbegin(), e, std::nothrow); }
|| requires(owned_list &l, T e) { l.remove(e); };
// Each of these types has values that an int cannot hold; unsigned fails for its upper half
// although it has the size of an int.
static_assert(!takes_no_value<long long> && !takes_no_value<unsigned> && !takes_no_value<double>);
// erase took an int up to 1.2.0, and still takes any arithmetic value.
template <class T>
constexpr bool erase_takes = requires(owned_list &l, T e)
{
    lists::erase(l, e);
};
static_assert(erase_takes<long long> && erase_takes<unsigned> && erase_takes<double>);

// Only what allocates may throw, and no member takes a raw list to own.
static_assert(noexcept(std::declval<owned_list &>().push_front(1, std::nothrow)) &&
              !noexcept(std::declval<owned_list &>().push_front(1)) &&
              !noexcept(std::declval<owned_list &>().insert(0, 1)) &&
              !noexcept(std::declval<owned_list &>().insert_sorted(1)) &&
              !noexcept(std::declval<const owned_list &>().copy()));
// Default-constructed, and usable as a constant. It stands on no node, which does no harm below
// because the operand of noexcept is not evaluated.
constexpr owned_list::const_iterator a_position;
static_assert(!noexcept(std::declval<owned_list &>().insert_after(a_position, 1)));
static_assert(noexcept(std::declval<owned_list &>().insert_after(a_position, 1, std::nothrow)));
static_assert(noexcept(std::declval<owned_list &>().erase_after(a_position)));
static_assert(noexcept(std::declval<const owned_list &>().print()));
// This is the form without a comparison. The form that takes one has to let the caller's exception
// out, as AThrowingComparisonLeavesEveryNode expects; noexcept there would end the program.
static_assert(noexcept(std::declval<owned_list &>().sort()));
static_assert(noexcept(std::declval<owned_list &>().merge(std::declval<owned_list>())));
static_assert(noexcept(std::declval<owned_list &>().split(0)));
static_assert(std::is_nothrow_invocable_v<std::equal_to<>, const owned_list &, const owned_list &>);
// Other is deduced by hand: owned_list stands for an rvalue argument, owned_list & for an lvalue.
// The negated uses hold only if merge and concat both refuse the argument.
template <class Other>
constexpr bool takes_list = requires(owned_list &l, Other &&other)
{
    l.merge(std::forward<Other>(other));
}
|| requires(owned_list &l, Other &&other) { l.concat(std::forward<Other>(other)); };
// An lvalue owner is refused, so giving a list away shows as std::move at the call. A raw pointer
// is refused because the constructor that adopts it is explicit.
static_assert(takes_list<owned_list> && !takes_list<owned_list &> && !takes_list<list *>);

// Code of 1.2.0, whose owned_list was this unique_ptr, moves lists between
// the two and asks for the deleter.
TEST(OwnedList, MovesIntoAndOutOfTheUniquePtrItWas)
{
    using unique_owner = std::unique_ptr<list, lists::list_deleter>;
    // The address of the first node is followed from one owner to the next: the moves must hand
    // over the same nodes, not build new ones.
    unique_owner from_make = make_list({1, 2});
    list *first = from_make.get();
    owned_list l = std::move(from_make);
    EXPECT_EQ(from_make, nullptr);
    EXPECT_EQ(l.get(), first);
    unique_owner back = std::move(l);
    EXPECT_EQ(l, nullptr); // NOLINT(bugprone-use-after-move): a moved-from owner is empty
    EXPECT_EQ(back.get(), first);
    EXPECT_EQ(values_of(back.get()), (std::vector<int>{1, 2}));
    // The counters are running totals, so each test takes a reading first and checks the
    // difference.
    unsigned long frees = allocations::free_calls();
    // l is empty by now and still supplies a deleter. back has to release the pointer before the
    // deleter gets it, or its own destructor would free the nodes a second time.
    l.get_deleter()(back.release());
    // Two nodes, two frees: the deleter takes the whole list, not just the node it is given.
    EXPECT_EQ(allocations::free_calls() - frees, 2u);
}

// One reading of the free counter serves the whole test, so the expected differences add up: 1
// after the node 7 goes, 3 after the list of two, 4 after the value 3, and 5 after the list of the
// plain unique_ptr.
TEST(OwnedList, KeepsWhatCodeUsesOfAUniquePtr)
{
    list *raw = list_append(nullptr, 7);
    ASSERT_NE(raw, nullptr);
    owned_list l(raw);
    EXPECT_EQ(l.get(), raw);
    EXPECT_TRUE(l);
    EXPECT_NE(l, nullptr);
    EXPECT_NE(nullptr, l);
    EXPECT_EQ(l->data, 7);
    EXPECT_EQ(&*l, raw);

    unsigned long frees = allocations::free_calls();
    // From here until the reset below, the raw pointer is all that holds the node; release gives
    // it up without freeing it.
    list *released = l.release();
    EXPECT_EQ(released, raw);
    EXPECT_FALSE(l);
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(allocations::free_calls(), frees);

    // The owner is empty at this point, so adopting the node again frees nothing. The next reset
    // does replace a held list, and that is the first free counted.
    l.reset(released);
    owned_list other = make_list({1, 2});
    l.reset(other.release());
    EXPECT_EQ(allocations::free_calls() - frees, 1u);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 2}));
    l = nullptr;
    EXPECT_EQ(allocations::free_calls() - frees, 3u);

    owned_list moved = make_list({3});
    // l was emptied just before, so this move assignment releases no node and the count stays at 3
    // until the reset.
    l = std::move(moved);
    EXPECT_EQ(moved, nullptr); // NOLINT(bugprone-use-after-move): a moved-from owner is empty
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{3}));
    l.reset();
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(allocations::free_calls() - frees, 4u);

    owned_list from_null = nullptr;
    EXPECT_TRUE(from_null.empty());
    {
        // The deleter that owned_list was built on in 1.2.0 is still there.
        std::unique_ptr<list, lists::list_deleter> kept(list_append(nullptr, 1));
        ASSERT_NE(kept, nullptr);
    }
    // The fifth free comes from the end of the block above, where kept is destroyed.
    EXPECT_EQ(allocations::free_calls() - frees, 5u);
}

// Writing through the loop's reference has to change the values in place, so the node addresses
// are recorded before the loop and compared after it.
TEST(OwnedList, RangeForWalksAndChangesTheValues)
{
    owned_list l = make_list({3, 1, 4});
    std::vector<list *> nodes = nodes_of(l.get());
    for (int &e : l)
        e *= 10;
    std::vector<int> seen;
    // std::as_const selects the const begin and end, so this loop goes through const_iterator
    // while the one above goes through iterator.
    for (int e : std::as_const(l))
        seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<int>{30, 10, 40}));
    EXPECT_EQ(nodes_of(l.get()), nodes);

    // An empty list has no node to stand on, so begin must equal end at once for both kinds of
    // iterator.
    owned_list empty;
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_EQ(std::as_const(empty).begin(), empty.cend());
}

// The forward-iterator contract: equality by node, the default iterator the
// end, multiple passes, both increments, arrow, and the conversion to a
// const_iterator that stands on the same node.
TEST(OwnedList, IteratorsAreForwardIterators)
{
    // The first two values are equal on purpose: an iterator equality that compared values instead
    // of nodes would be caught below.
    owned_list l = make_list({7, 7, 2});
    owned_list::iterator it = l.begin();
    owned_list::iterator copy = it;
    EXPECT_EQ(it, copy);
    EXPECT_EQ(it.node(), l.get());
    // The postfix form yields the old position, so this reads the first 7 and leaves copy on the
    // second node, while it stays on the first.
    EXPECT_EQ(*copy++, 7);
    EXPECT_NE(it, copy); // equal values, other nodes
    EXPECT_EQ(*copy, 7);
    EXPECT_EQ(*++copy, 2);
    // copy now stands on the third node, reached from the head by two steps of next.
    EXPECT_EQ(copy.operator->(), &l->next->next->data);
    EXPECT_EQ(*it, 7); // the first pass did not move it
    EXPECT_EQ(std::next(it, 2), copy);
    // The step past the last node gives the end. It has to come after the comparison with
    // std::next(it, 2), which needs copy still on the third node.
    EXPECT_EQ(++copy, l.end());
    // The end holds nothing of the list it came from; it is the same as an iterator that was never
    // given a list.
    EXPECT_EQ(l.end(), owned_list::iterator());

    owned_list::const_iterator read_only = it;
    EXPECT_EQ(read_only.node(), l.get());
    EXPECT_EQ(read_only, l.cbegin());
    // An iterator and a const_iterator on the same node compare equal directly, without a cast by
    // the caller.
    EXPECT_EQ(it, l.cbegin());
    EXPECT_EQ(std::next(read_only, 3), l.cend());

    EXPECT_EQ(std::ranges::distance(l), 3);
    EXPECT_EQ(std::ranges::count(l, 7), 2);
    auto two = std::ranges::find(l, 2);
    EXPECT_EQ(two.node(), list_find(l.get(), 2));
    std::ranges::fill(l, 5);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{5, 5, 5}));
    EXPECT_TRUE(std::ranges::equal(std::as_const(l), std::vector<int>{5, 5, 5}));
}

// Pushing 3, 2 and 1 in that order gives 1, 2, 3, since each new node becomes the first. The short
// and the char check at run time the conversions that takes_value checks at compile time.
TEST(OwnedList, FrontPushAndPopAtTheFirstNode)
{
    owned_list l;
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.size(), 0u);
    l.push_front(3);
    EXPECT_TRUE(l.push_front(short{2}, std::nothrow));
    l.push_front('\1');
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(l.empty());
    EXPECT_EQ(l.size(), 3u);
    EXPECT_EQ(l.front(), 1);
    l.front() = 9;
    EXPECT_EQ(std::as_const(l).front(), 9);

    // Remembered before the pop: the old first node is freed, and the second must move up as the
    // same node.
    list *second = l->next;
    unsigned long frees = allocations::free_calls();
    l.pop_front();
    EXPECT_EQ(allocations::free_calls() - frees, 1u);
    EXPECT_EQ(l.get(), second);
    l.pop_front();
    l.pop_front();
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(allocations::free_calls() - frees, 3u);
}

// The lists differ in length so that the free count at the end tells which owner holds which.
// After three swaps, an odd number, a has the list of one and b the list of two.
TEST(OwnedList, ClearAndSwap)
{
    owned_list a = make_list({1, 2});
    owned_list b = make_list({3});
    list *first_a = a.get();
    list *first_b = b.get();
    a.swap(b);
    EXPECT_EQ(a.get(), first_b);
    EXPECT_EQ(b.get(), first_a);
    // No std::swap is brought into scope, so this compiles only if argument-dependent lookup finds
    // a swap for owned_list.
    swap(a, b);
    EXPECT_EQ(a.get(), first_a);
    std::ranges::swap(a, b);
    EXPECT_EQ(a.get(), first_b);

    unsigned long frees = allocations::free_calls();
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(allocations::free_calls() - frees, 2u);
}

// Each member that changes the list, on lists where the C operation's edge
// cases lie: the values left, the result, and how many nodes went.
TEST(OwnedList, MembersLeaveWhatTheirOperationsLeave)
{
    // Each row is one call on a fresh list. The calls are plain function pointers, so the lambdas
    // capture nothing; a member without a result has its call followed by a count of 0.
    struct case_ {
        const char *member;
        std::vector<int> before;
        std::size_t (*call)(owned_list &l); // the member's result, as a count
        // For "unique against the last kept", 2 and 3 go because they lie less than 3 above the
        // kept 1. Then 4 - 1 = 3 keeps 4, and 7 - 4 = 3 keeps 7. Comparing neighbours instead
        // would drop 4, as 4 - 3 = 1.
        std::vector<int> after;
        std::size_t result;
        // Frees during the call, including those of a result dropped inside it: "split at 1,
        // dropped" returns only a size, so the temporary owner of the two cut nodes is destroyed
        // before the count is read, giving 2.
        unsigned long released;
    } cases[] = {
        {"sort",
         {3, 1, 2, 1},
         [](owned_list &l) { return (l.sort(), std::size_t{0}); },
         {1, 1, 2, 3},
         0,
         0},
        {"sort by tens, stably",
         {21, 12, 25, 11, 3},
         [](owned_list &l) {
             // The tens of 21, 12, 25, 11, 3 are 2, 1, 2, 1, 0. Among equals the old order stays,
             // so 12 comes before 11 and 21 before 25.
             l.sort([](int a, int b) { return a / 10 < b / 10; });
             return std::size_t{0};
         },
         {3, 12, 11, 21, 25},
         0,
         0},
        {"sort descending",
         {3, 1, 2},
         [](owned_list &l) { return (l.sort(std::greater<>()), std::size_t{0}); },
         {3, 2, 1},
         0,
         0},
        {"merge descending",
         {9, 4, 1},
         [](owned_list &l) {
             // Both lists have to be in the order of the comparison passed, here descending, for
             // the merged list to be in that order too.
             l.merge(make_list({8, 4, 0}), std::greater<>());
             return std::size_t{0};
         },
         {9, 8, 4, 4, 1, 0},
         0,
         0},
        {"merge by tens, these first of equals",
         {11, 25},
         [](owned_list &l) {
             // 25 and 21 count as equal here, so 25 comes first because it is from the list merged
             // into, although it is the larger number. For the same reason 11 precedes 12.
             l.merge(make_list({3, 12, 21}), [](int a, int b) { return a / 10 < b / 10; });
             return std::size_t{0};
         },
         {3, 11, 12, 25, 21},
         0,
         0},
        {"unique by tens",
         {11, 15, 23, 19, 12},
         [](owned_list &l) { return l.unique([](int a, int b) { return a / 10 == b / 10; }); },
         {11, 23, 19},
         2,
         2},
        {"unique against the last kept",
         {1, 2, 3, 4, 7},
         [](owned_list &l) { return l.unique([](int kept, int e) { return e - kept < 3; }); },
         {1, 4, 7},
         2,
         2},
        {"reverse",
         {1, 2, 3},
         [](owned_list &l) { return (l.reverse(), std::size_t{0}); },
         {3, 2, 1},
         0,
         0},
        {"reverse of the empty list",
         {},
         [](owned_list &l) { return (l.reverse(), std::size_t{0}); },
         {},
         0,
         0},
        {"unique", {1, 1, 2, 1, 1}, [](owned_list &l) { return l.unique(); }, {1, 2, 1}, 2, 2},
        {"remove", {5, 1, 5, 5}, [](owned_list &l) { return l.remove(5); }, {1}, 3, 3},
        {"remove absent", {1, 2}, [](owned_list &l) { return l.remove(7); }, {1, 2}, 0, 0},
        {"remove_if odd",
         {1, 2, 3, 4, 5},
         [](owned_list &l) { return l.remove_if([](int e) { return e % 2 != 0; }); },
         {2, 4},
         3,
         3},
        {"remove_if every node",
         {1, 3},
         [](owned_list &l) { return l.remove_if([](int e) { return e % 2 != 0; }); },
         {},
         2,
         2},
        {"remove_if of the empty list",
         {},
         [](owned_list &l) { return l.remove_if([](int) { return true; }); },
         {},
         0,
         0},
        {"erase", {4, 1, 4}, [](owned_list &l) { return lists::erase(l, 4); }, {1}, 2, 2},
        {"erase_if",
         {4, 1, 4},
         [](owned_list &l) { return lists::erase_if(l, [](int e) { return e < 2; }); },
         {4, 4},
         1,
         1},
        {"insert at 0",
         {1, 2},
         [](owned_list &l) { return static_cast<std::size_t>(l.insert(0, 9)); },
         {9, 1, 2},
         1,
         0},
        {"insert at the end",
         {1, 2},
         [](owned_list &l) { return static_cast<std::size_t>(l.insert(2, 9)); },
         {1, 2, 9},
         1,
         0},
        {"insert past the end",
         {1, 2},
         [](owned_list &l) { return static_cast<std::size_t>(l.insert(3, 9)); },
         {1, 2},
         0,
         0},
        {"insert past the end, nothrow",
         {1, 2},
         [](owned_list &l) { return static_cast<std::size_t>(l.insert(3, 9, std::nothrow)); },
         {1, 2},
         0,
         0},
        {"insert at 1, nothrow",
         {1, 2},
         [](owned_list &l) { return static_cast<std::size_t>(l.insert(1, 9, std::nothrow)); },
         {1, 9, 2},
         1,
         0},
        {"insert_sorted",
         {1, 3, 3, 5},
         [](owned_list &l) { return (l.insert_sorted(3), std::size_t{0}); },
         {1, 3, 3, 3, 5},
         0,
         0},
        {"insert_sorted into the empty list, nothrow",
         {},
         [](owned_list &l) { return static_cast<std::size_t>(l.insert_sorted(3, std::nothrow)); },
         {3},
         1,
         0},
        {"delete_at 1, dropped",
         {1, 2, 3},
         [](owned_list &l) { return l.delete_at(1).size(); },
         {1, 3},
         1,
         1},
        {"delete_at past the end",
         {1, 2},
         [](owned_list &l) { return l.delete_at(2).size(); },
         {1, 2},
         0,
         0},
        {"split at 1, dropped",
         {1, 2, 3},
         [](owned_list &l) { return l.split(1).size(); },
         {1},
         2,
         2},
        {"split at 0", {1, 2}, [](owned_list &l) { return l.split(0).size(); }, {}, 2, 2},
        {"split past the end",
         {1, 2},
         [](owned_list &l) { return l.split(2).size(); },
         {1, 2},
         0,
         0},
        {"merge",
         {1, 4},
         [](owned_list &l) {
             // The nodes of the argument are relinked into the list, not copied and dropped, which
             // is why the row expects no frees. The owner passed in is left with nothing to free.
             return (l.merge(make_list({2, 4, 5})), std::size_t{0});
         },
         {1, 2, 4, 4, 5},
         0,
         0},
        {"merge into the empty list",
         {},
         [](owned_list &l) { return (l.merge(make_list({2})), std::size_t{0}); },
         {2},
         0,
         0},
        {"concat",
         {1, 4},
         [](owned_list &l) {
             // The values 3 and 2 stay in their own order behind the 4: concat joins the lists end
             // to end and compares nothing.
             return (l.concat(make_list({3, 2})), std::size_t{0});
         },
         {1, 4, 3, 2},
         0,
         0},
        {"concat of the empty list",
         {1},
         [](owned_list &l) { return (l.concat(owned_list()), std::size_t{0}); },
         {1},
         0,
         0},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.member);
        owned_list l = make_list(c.before);
        // Read after the list is built, so that the difference belongs to the call alone.
        unsigned long frees = allocations::free_calls();
        EXPECT_EQ(c.call(l), c.result);
        EXPECT_EQ(allocations::free_calls() - frees, c.released);
        EXPECT_EQ(values_of(l.get()), c.after);
        EXPECT_EQ(l.size(), c.after.size());
        // Second check of ownership: the nodes still linked are freed once each when the owner
        // lets go. For "remove" on 5, 1, 5, 5 that is 3 frees in the call and 1 here.
        frees = allocations::free_calls();
        l.reset();
        EXPECT_EQ(allocations::free_calls() - frees, c.after.size());
    }
}

// insert_after and erase_after at each node where the edge cases lie: the
// nodes that were there stay, in order, the new node goes in after pos, the
// released node goes, and the result stands on the new node or on the one
// that followed the released one (the end after the last).
TEST(OwnedList, InsertAfterAndEraseAfterWorkAtANode)
{
    // pos is an index into before, turned into an iterator for the call. It must name an existing
    // node, since both members work behind a node; that is why no row starts from the empty list.
    struct case_ {
        const char *member;
        std::vector<int> before;
        std::size_t pos;
        bool inserting; // insert_after(pos, 9), else erase_after(pos)
        bool nothrow;
        std::vector<int> after;
    } cases[] = {
        {"insert_after the first", {1, 2, 3}, 0, true, false, {1, 9, 2, 3}},
        {"insert_after the last", {1, 2, 3}, 2, true, false, {1, 2, 3, 9}},
        {"insert_after the only node", {1}, 0, true, false, {1, 9}},
        {"insert_after the middle, nothrow", {1, 2, 3}, 1, true, true, {1, 2, 9, 3}},
        {"insert_after the last, nothrow", {1}, 0, true, true, {1, 9}},
        {"erase_after the first", {1, 2, 3}, 0, false, false, {1, 3}},
        {"erase_after the one before the last", {1, 2, 3}, 1, false, false, {1, 2}},
        {"erase_after the last", {1, 2, 3}, 2, false, false, {1, 2, 3}},
        {"erase_after the only node", {1}, 0, false, false, {1}},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.member);
        owned_list l = make_list(c.before);
        // This vector is the model of the list: the same insertion or erasure is made in it by
        // hand, and in the end the list must have exactly its nodes in its order.
        std::vector<list *> nodes = nodes_of(l.get());
        owned_list::const_iterator pos = std::next(l.cbegin(), static_cast<std::ptrdiff_t>(c.pos));
        unsigned long mallocs = allocations::malloc_calls();
        unsigned long frees = allocations::free_calls();
        owned_list::iterator result;
        if (c.inserting) {
            result = c.nothrow ? l.insert_after(pos, 9, std::nothrow) : l.insert_after(pos, 9);
            // The nothrow form reports a failed allocation by returning the end, which must not be
            // dereferenced, so the test stops here instead of going on to *result.
            ASSERT_NE(result, l.end());
            EXPECT_EQ(*result, 9);
            // One past pos, since the node goes in behind it: with pos 1 in 1, 2, 3 the new node
            // takes index 2, giving 1, 2, 9, 3.
            nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(c.pos) + 1, result.node());
        } else {
            result = l.erase_after(pos);
            // Index of the node that should go. For pos 2 in a list of three it is 3, equal to the
            // size: nothing follows the last node, and the list must stay as it is.
            std::size_t erased = c.pos + 1;
            if (erased < nodes.size()) {
                EXPECT_EQ(allocations::free_calls() - frees, 1u);
                // Confirms which node was freed, not just that one was. The address is compared as
                // a number; the node's memory is not read again.
                EXPECT_EQ(allocations::last_freed(),
                          reinterpret_cast<std::uintptr_t>(nodes[erased]));
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(erased));
            }
            // After the model's erasure this index names the follower: erasing behind the first of
            // 1, 2, 3 leaves the node of 3 at index 1. With no follower the iterator is the end,
            // whose node is null.
            EXPECT_EQ(result.node(), erased < nodes.size() ? nodes[erased] : nullptr);
        }
        EXPECT_EQ(nodes_of(l.get()), nodes);
        EXPECT_EQ(values_of(l.get()), c.after);
        // An insertion costs one node and an erasure none, so neither may rebuild the rest of the
        // list.
        EXPECT_EQ(allocations::malloc_calls() - mallocs, c.inserting ? 1u : 0u);
        if (c.inserting) {
            EXPECT_EQ(allocations::free_calls(), frees);
        }
    }
}

// Appending with a kept last node, as lists.h advises, and erasing behind a
// walk, as with std::forward_list; an iterator converts to the position.
TEST(OwnedList, AppendsAfterTheLastNodeKept)
{
    // insert_after needs a node to stand on, so the list starts with one value.
    owned_list l = make_list({1});
    owned_list::iterator last = l.begin();
    for (int e : {2, 3, 4, 5, 6})
        last = l.insert_after(last, e);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(last.node(), list_last(l.get()));
    EXPECT_EQ(std::next(last), l.end());

    // Each even value that follows a node, released as the walk goes.
    for (auto before = l.cbegin(); std::next(before) != l.cend();) {
        // After an erasure before stays where it is, because the node now behind it has not been
        // looked at yet. On 1 to 6: 2 goes, 3 is stepped onto, 4 goes, 5 is stepped onto, 6 goes,
        // and the end follows.
        if (*std::next(before) % 2 == 0)
            l.erase_after(before);
        else
            ++before;
    }
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 3, 5}));
}

// print writes the line of list_print, to standard output by default, and
// reports the write that failed.
TEST(OwnedList, PrintWritesTheLineToAStream)
{
    for (const std::vector<int> &values : {std::vector<int>{}, {4}, {3, -1, 4}}) {
        SCOPED_TRACE(::testing::Message() << values.size() << " values");
        const owned_list l = make_list(values);
        // The expected text comes from list_print itself, so this test requires the two to agree
        // and leaves the format to the C function.
        std::string line = capture_stdout([&l] { list_print(l.get()); });
        // Starts at a value other than 0, so that the 0 checked below must have come from print.
        int result = 1;
        EXPECT_EQ(capture_stdout([&l, &result] { result = l.print(); }), line);
        EXPECT_EQ(result, 0);
        std::FILE *file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(l.print(file), 0);
        EXPECT_EQ(read_and_close(file), line);
    }
    const owned_list l = make_list({1, 2});
    // A stream opened only for reading makes the write fail without needing a full disk or a
    // closed descriptor.
    std::FILE *read_only = std::fopen("/dev/null", "r");
    ASSERT_NE(read_only, nullptr);
    EXPECT_EQ(l.print(read_only), EOF);
    std::fclose(read_only);
    // A null stream is reported in the same way as a failed write.
    EXPECT_EQ(l.print(nullptr), EOF);
}

// The results that the C operations hand over raw, owned: the detached node,
// the cut tail, and the nodes that merge and concat take, which the other
// owner no longer holds (so no double free at the end of the scope).
TEST(OwnedList, ResultsAndTakenListsAreOwnedOnce)
{
    // The list is taken apart and put together again: delete_at leaves 1, 3, 4 and hands over 2,
    // split leaves 1 and hands over 3, 4, concat restores 1, 3, 4, and merge puts 2 back in its
    // place.
    owned_list l = make_list({1, 2, 3, 4});
    list *second = l->next;
    owned_list old = l.delete_at(1);
    EXPECT_EQ(old.get(), second);
    // The detached node must not point into the list it left, or its new owner would free the
    // nodes behind it as well.
    EXPECT_EQ(old->next, nullptr);
    owned_list tail = l.split(1);
    EXPECT_EQ(values_of(tail.get()), (std::vector<int>{3, 4}));
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1}));

    l.concat(std::move(tail));
    EXPECT_EQ(tail, nullptr); // NOLINT(bugprone-use-after-move): a moved-from owner is empty
    l.merge(std::move(old));
    EXPECT_EQ(old, nullptr); // NOLINT(bugprone-use-after-move): a moved-from owner is empty
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 2, 3, 4}));
    // The node remembered at the start is second again: it went through another owner and back
    // without being replaced.
    EXPECT_EQ(l.get()->next, second);
}

// Both forms of copy are run on an empty list, a single node and several, and the original must
// keep its nodes.
TEST(OwnedList, CopyIsANewListOfTheSameValues)
{
    for (const std::vector<int> &values : {std::vector<int>{}, {4}, {3, 1, 4}}) {
        SCOPED_TRACE(::testing::Message() << values.size() << " values");
        const owned_list l = make_list(values);
        std::vector<list *> nodes = nodes_of(l.get());
        unsigned long mallocs = allocations::malloc_calls();
        owned_list copy = l.copy();
        // The optional keeps two outcomes apart: a copy of the empty list is an owner holding
        // null, whereas a failed allocation gives no owner at all.
        std::optional<owned_list> nothrow_copy = l.copy(std::nothrow);
        EXPECT_EQ(allocations::malloc_calls() - mallocs, 2 * values.size());
        ASSERT_TRUE(nothrow_copy);
        EXPECT_EQ(values_of(copy.get()), values);
        EXPECT_EQ(values_of(nothrow_copy->get()), values);
        EXPECT_EQ(nodes_of(l.get()), nodes);
        // Copies of the empty list are both null, so only a list with nodes can show that the copy
        // has a different head.
        EXPECT_TRUE(values.empty() || copy.get() != l.get());
    }
}

// Each pair is compared in both directions and checked against std::forward_list, so the table's
// own expectations are verified too.
TEST(OwnedList, ComparesByValues)
{
    struct case_ {
        std::vector<int> a, b;
        // The order of a relative to b. The first difference decides before length does: -1, 9 is
        // less than 0. If one list is a prefix of the other, the shorter is less: 1 comes before
        // 1, 0.
        std::strong_ordering order;
    } cases[] = {
        {{}, {}, std::strong_ordering::equal},
        {{1, 2}, {1, 2}, std::strong_ordering::equal},
        {{1, 2}, {1, 3}, std::strong_ordering::less},
        {{1, 3}, {1, 2}, std::strong_ordering::greater},
        {{1}, {1, 0}, std::strong_ordering::less},
        {{1, 0}, {1}, std::strong_ordering::greater},
        {{}, {-5}, std::strong_ordering::less},
        {{-1, 9}, {0}, std::strong_ordering::less},
        {{2}, {1, 9}, std::strong_ordering::greater},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a.size() << " against " << c.b.size() << " values");
        owned_list a = make_list(c.a);
        owned_list b = make_list(c.b);
        EXPECT_EQ(a == b, c.order == 0);
        EXPECT_EQ(a != b, c.order != 0);
        EXPECT_EQ(a <=> b, c.order);
        // Comparing 0 with the order turns it round, so less becomes greater and equal stays
        // equal.
        EXPECT_EQ(b <=> a, 0 <=> c.order);
        EXPECT_EQ(a < b, c.order < 0);
        std::forward_list<int> fa(c.a.begin(), c.a.end());
        std::forward_list<int> fb(c.b.begin(), c.b.end());
        EXPECT_EQ(a <=> b, fa <=> fb); // as std::forward_list orders
        EXPECT_EQ(a == nullptr, c.a.empty());
    }
}

// A predicate that throws partway: the nodes it accepted are released, and
// the list is whole and owned.
TEST(OwnedList, RemoveIfLeavesAWholeListWhenThePredicateThrows)
{
    owned_list l = make_list({1, 2, 3, 4, 5});
    unsigned long frees = allocations::free_calls();
    // Kept outside the predicate and captured by reference, so the count stays right even if the
    // predicate is copied on its way.
    int calls = 0;
    EXPECT_THROW(static_cast<void>(l.remove_if([&calls](int e) {
                     // The fourth call is for the value 4. By then 1 and 3 have been accepted and
                     // 2 refused, hence two frees and 2, 4, 5 left, with 5 never examined.
                     if (++calls == 4)
                         throw std::runtime_error("stop");
                     return e % 2 != 0;
                 })),
                 std::runtime_error);
    EXPECT_EQ(allocations::free_calls() - frees, 2u);
    EXPECT_EQ(values_of(l.get()), (std::vector<int>{2, 4, 5}));
}

// A comparison that throws partway: every node is still in the list, once.
TEST(OwnedList, AThrowingComparisonLeavesEveryNode)
{
    for (bool merging : {false, true}) {
        SCOPED_TRACE(merging ? "merge" : "sort");
        // Neither run checks the order of the values, only which nodes remain, so it does not
        // matter that this list is unsorted when it is merged into.
        owned_list l = make_list({5, 3, 9, 1, 7, 2});
        owned_list other = make_list({0, 4, 8});
        std::vector<list *> nodes = nodes_of(l.get());
        if (merging) {
            // When merging, l must end up with the nodes of both lists even though the call
            // throws, so other's nodes are expected in l as well.
            std::vector<list *> others = nodes_of(other.get());
            nodes.insert(nodes.end(), others.begin(), others.end());
        }
        int calls = 0;
        auto less = [&calls](int a, int b) {
            if (++calls == 3)
                throw std::runtime_error("stop");
            return a < b;
        };
        if (merging)
            EXPECT_THROW(l.merge(std::move(other), less), std::runtime_error);
        else
            EXPECT_THROW(l.sort(less), std::runtime_error);
        std::vector<list *> left = nodes_of(l.get());
        // The order after the exception is left open, so both sets of addresses are sorted before
        // they are compared. A lost node or one linked from elsewhere would still make them
        // differ.
        std::ranges::sort(left);
        std::ranges::sort(nodes);
        EXPECT_EQ(left, nodes);
    }
}

// Each allocating member with each of its allocations failing in turn: the
// throwing form throws std::bad_alloc, the std::nothrow form reports it, the
// list is as it was and every node made for the call has gone again.
TEST(OwnedList, EveryFailedAllocationIsReportedWithTheListUnchanged)
{
    struct case_ {
        const char *member;
        // How many allocations the call makes on the list of three values when nothing fails. It
        // bounds the loop below, so a member that begins to allocate more needs a larger number
        // here to stay fully covered.
        unsigned long allocations;
        void (*throwing)(owned_list &l);
        bool (*nothrow)(owned_list &l); // true when it reports success
    } cases[] = {
        {"push_front", 1, [](owned_list &l) { l.push_front(9); },
         [](owned_list &l) { return l.push_front(9, std::nothrow); }},
        {"insert at 2", 1, [](owned_list &l) { static_cast<void>(l.insert(2, 9)); },
         [](owned_list &l) { return l.insert(2, 9, std::nothrow); }},
        {"insert at 0", 1, [](owned_list &l) { static_cast<void>(l.insert(0, 9)); },
         [](owned_list &l) { return l.insert(0, 9, std::nothrow); }},
        {"insert_sorted", 1, [](owned_list &l) { l.insert_sorted(2); },
         [](owned_list &l) { return l.insert_sorted(2, std::nothrow); }},
        {"insert_after the first", 1,
         [](owned_list &l) { static_cast<void>(l.insert_after(l.cbegin(), 9)); },
         [](owned_list &l) { return l.insert_after(l.cbegin(), 9, std::nothrow) != l.end(); }},
        {"insert_after the last", 1,
         [](owned_list &l) { static_cast<void>(l.insert_after(std::next(l.cbegin(), 2), 9)); },
         [](owned_list &l) {
             // Two steps from the first of three nodes is the last one. The end as a result means
             // failure, so success is anything else.
             return l.insert_after(std::next(l.cbegin(), 2), 9, std::nothrow) != l.end();
         }},
        {"copy", 3, [](owned_list &l) { static_cast<void>(l.copy()); },
         [](owned_list &l) { return l.copy(std::nothrow).has_value(); }},
        {"make_list", 3,
         [](owned_list &l) { static_cast<void>(lists::make_list(std::as_const(l))); },
         [](owned_list &l) {
             // The list serves as its own source, passed as const, so the call can only read it
             // while it builds the new one.
             return lists::make_list(std::as_const(l), std::nothrow).has_value();
         }},
    };
    for (const case_ &c : cases) {
        for (unsigned long failing = 1; failing <= c.allocations; failing++) {
            SCOPED_TRACE(::testing::Message() << c.member << ", allocation " << failing);
            owned_list l = make_list({1, 3, 5});
            std::vector<list *> nodes = nodes_of(l.get());
            unsigned long mallocs = allocations::malloc_calls();
            unsigned long frees = allocations::free_calls();
            // Armed separately before each form, so that both meet the failure at the same
            // allocation, counted from 1.
            allocations::fail_nth(failing);
            EXPECT_THROW(c.throwing(l), std::bad_alloc);
            allocations::fail_nth(failing);
            EXPECT_FALSE(c.nothrow(l));
            // Each form stops at the failing allocation, which is itself counted, and frees the
            // nodes made before it. For copy with the third allocation failing that is 2 * 3 = 6
            // mallocs and 2 * 2 = 4 frees.
            EXPECT_EQ(allocations::malloc_calls() - mallocs, 2 * failing);
            EXPECT_EQ(allocations::free_calls() - frees, 2 * (failing - 1));
            // Addresses are compared as well as values, so a list rebuilt with equal contents
            // would not pass as unchanged.
            EXPECT_EQ(nodes_of(l.get()), nodes);
            EXPECT_EQ(values_of(l.get()), (std::vector<int>{1, 3, 5}));
        }
    }
}

// The success side of the nothrow form. An empty source still gives an optional with a value, an
// owner holding null, so callers can tell it from a failure.
TEST(OwnedList, MakeListWithoutExceptionsHoldsTheValues)
{
    std::optional<owned_list> l = lists::make_list({3, 1, 4}, std::nothrow);
    ASSERT_TRUE(l);
    EXPECT_EQ(values_of(l->get()), (std::vector<int>{3, 1, 4}));
    std::optional<owned_list> empty = lists::make_list(std::vector<short>{}, std::nothrow);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, nullptr);
}

// The traps of the raw interface, done through the owner: nothing leaks and
// nothing is released twice (the sanitizers and valgrind check it).
TEST(OwnedList, TheOwnerAwareFormsOfTheRawTrapsRunClean)
{
    owned_list a = make_list({1, 2});
    owned_list b = make_list({3});
    // b gives its node up before the C function links it behind a's. Passing b.get() would leave
    // both owners holding that node, and it would be freed twice.
    list_concat(lists::inout(a), b.release()); // the raw form, done right
    EXPECT_EQ(b, nullptr);
    owned_list c = make_list({0, 5});
    a.merge(std::move(c));
    EXPECT_EQ(values_of(a.get()), (std::vector<int>{0, 1, 2, 3, 5}));
    // The first three nodes, 0, 1 and 2, stay in a. The cut tail comes back as a raw pointer with
    // no owner, so it is adopted on the spot.
    owned_list tail(list_split(lists::inout(a), 3));
    EXPECT_EQ(values_of(tail.get()), (std::vector<int>{3, 5}));
    owned_list copy;
    EXPECT_EQ(list_copy(tail.get(), lists::out(copy)), 0);
    EXPECT_EQ(copy, tail);
    // Unlike in the call before, copy already holds 3 and 5 here, so this covers writing a result
    // into an owner that is not empty.
    EXPECT_EQ(lists::list_copy(a.get(), lists::out(copy)), 0);
    EXPECT_EQ(copy, a);
}

} // namespace
