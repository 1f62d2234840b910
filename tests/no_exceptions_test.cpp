// SPDX-License-Identifier: MIT
// lists.hpp in a unit built with -fno-exceptions: it compiles, declares only
// the std::nothrow forms of what allocates, and those report each failed
// allocation with the list unchanged. A plain program (the test framework
// needs exceptions): it writes what failed to standard error and exits 1.
#include "allocations.h"
#include "lists.hpp"

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
#error "this unit must be built with -fno-exceptions"
#endif

namespace {

// The throwing forms are not declared without exceptions.
template <class Owner>
constexpr bool throwing_forms = requires(Owner &l)
{
    l.push_front(1);
}
|| requires(Owner &l) { l.insert(0, 1); }
|| requires(Owner &l) { l.insert_sorted(1); }
|| requires(Owner &l) { l.insert_after(l.cbegin(), 1); }
|| requires(const Owner &l) { l.copy(); }
|| requires(std::initializer_list<typename Owner::value_type> values) { lists::make_list(values); };
// One declared form would make the whole disjunction true, so this holds only if none of them
// exists. Owner is a template parameter so that an invalid call yields false; outside a template
// it would be a compile error.
static_assert(!throwing_forms<lists::owned_list>);

int failures;

void check(bool passed, const char *what)
{
    if (!passed) {
        std::fprintf(stderr, "no_exceptions_test: %s\n", what);
        failures++;
    }
}

bool holds(const lists::owned_list &l, std::initializer_list<int> values)
{
    // A failed allocation here also gives false, so a failure armed by fail_nth must have been
    // used up before this is called.
    std::optional<lists::owned_list> other = lists::make_list(values, std::nothrow);
    return other && l == *other;
}

} // namespace

int main()
{
    std::optional<lists::owned_list> made = lists::make_list({1, 3, 5}, std::nothrow);
    if (!made) {
        std::fputs("no_exceptions_test: make_list failed\n", stderr);
        return 1;
    }
    lists::owned_list l = std::move(*made);
    // {1, 3, 5} becomes 0 1 3 5, then 0 1 3 4 5, then 0 1 2 3 4 5. The && fixes that order, on
    // which position 3 for the 4 depends.
    check(l.push_front(0, std::nothrow) && l.insert(3, 4, std::nothrow) &&
              l.insert_sorted(2, std::nothrow),
          "an allocation failed");
    lists::owned_list::iterator last = std::next(l.begin(), 5);
    check(*l.insert_after(last, 6, std::nothrow) == 6 && l.erase_after(last) == l.end(),
          "insert_after and erase_after at the last node");
    check(holds(l, {0, 1, 2, 3, 4, 5}), "the list is not 0 to 5");
    check(!l.insert(7, 9, std::nothrow), "insert past the end was not refused");

    // Taken before the first armed failure, so that the difference below covers the failing calls
    // alone.
    unsigned long frees = allocations::free_calls();
    allocations::fail_nth(1);
    check(!l.push_front(9, std::nothrow), "push_front reported no failure");
    allocations::fail_nth(1);
    check(!l.insert(1, 9, std::nothrow), "insert reported no failure");
    allocations::fail_nth(1);
    check(!l.insert_sorted(9, std::nothrow), "insert_sorted reported no failure");
    allocations::fail_nth(1);
    check(l.insert_after(l.cbegin(), 9, std::nothrow) == l.end(),
          "insert_after reported no failure");
    allocations::fail_nth(3);
    check(!l.copy(std::nothrow).has_value(), "copy reported no failure");
    allocations::fail_nth(2);
    check(!lists::make_list({7, 8}, std::nothrow).has_value(), "make_list reported no failure");
    // copy fails at its third node and releases two, make_list at its second and releases one: 2 +
    // 1 = 3. Checked ahead of holds, whose own temporary list would add to the count.
    check(allocations::free_calls() - frees == 3, "the nodes made before a failure stayed");
    check(holds(l, {0, 1, 2, 3, 4, 5}), "a failure changed the list");

    std::optional<lists::owned_list> copy = l.copy(std::nothrow);
    check(copy.has_value() && *copy == l, "the copy differs");
    l.sort();
    // 1, 3 and 5 go, hence the count of 3; the sort before it had nothing to reorder.
    check(l.remove_if([](int e) { return e % 2 != 0; }) == 3 && holds(l, {0, 2, 4}),
          "remove_if left other values");
    return failures == 0 ? 0 : 1;
}
