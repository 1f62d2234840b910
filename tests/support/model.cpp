// SPDX-License-Identifier: MIT
#include "model.h"

#include "capture_stdout.h"
#include "list_testing.h"

#include <algorithm>
#include <climits>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Checks the list library against std::forward_list by carrying out the same operations on a real
// list and on a model of its values. operation_decoder turns three bytes at a time into an
// operation; checked_list::apply runs it and returns an empty string on agreement, or else a
// description of the difference. Operations that relink nodes are also checked by node address,
// because equal values do not show which node went where. The expected order of nodes is therefore
// taken before the library is called.
constexpr int kinds = static_cast<int>(operation_kind::kinds);

// Bytes from 248 up give the eight largest indexes, so 250 becomes SIZE_MAX - 5, which tests
// overflow near the top. The others give 0 to 23, so 50 becomes 2.
std::size_t decode_index(std::uint8_t byte)
{
    if (byte >= 248)
        return SIZE_MAX - (255 - byte);
    return byte % 24;
}

// Apart from the two extremes, values lie between -4 and 3 (13 becomes 1), so that repeats and
// matches are frequent.
int decode_value(std::uint8_t byte)
{
    if (byte == 255)
        return INT_MAX;
    if (byte == 254)
        return INT_MIN;
    return byte % 8 - 4;
}

// The ind-th value of a run of length values whose shape the low bits of
// shape give; state carries the run's random numbers (xorshift, not 0).
int run_value(int shape, std::uint32_t &state, std::size_t ind, std::size_t length)
{
    // The state advances on each call, whichever shape is chosen. Zero would stay zero through all
    // three steps, hence the caller's nonzero seed.
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    switch (shape & 3) {
    case 0:
        return static_cast<int>(state);
    case 1:
        // Values near 2^30 and -2^30: 2^30 minus -2^30 is 2^31, one above INT_MAX, so a comparison
        // by subtraction would overflow.
        return ((state & 1U) != 0 ? 1 << 30 : -(1 << 30)) + static_cast<int>(state >> 24U);
    case 2:
        // Plants both extremes among values from 0 to 2^20 - 1; a run of 10 has INT_MIN at 3 and
        // INT_MAX at 5. Where the two positions coincide, as for length 3, INT_MIN wins.
        if (ind == length / 3)
            return INT_MIN;
        if (ind == length / 2)
            return INT_MAX;
        return static_cast<int>(state >> 12U);
    default:
        // The top two bits leave just four values, 0 to 3 times 2^28, so a long run is full of
        // ties.
        return static_cast<int>((state >> 30U) << 28U);
    }
}

// The arrow goes between values, not after the last one; an empty model gives a lone newline.
std::string render(const std::forward_list<int> &model)
{
    std::string line;
    for (auto value = model.begin(); value != model.end(); ++value) {
        line += std::to_string(*value);
        if (std::next(value) != model.end())
            line += " -> ";
    }
    return line + "\n";
}

// Links nodes in that order, the last one's next null; returns the first, null for none.
list *relink(const std::vector<list *> &nodes)
{
    list *first = nullptr;
    // Going backwards, the successor of a node is already known when its link is set.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        (*node)->next = first;
        first = *node;
    }
    return first;
}

// What list_remove_if's predicate in the model saw, and the values it takes:
// those with the remainder of e modulo 3.
struct remainder_context {
    int e;
    std::vector<int> seen;
};

int same_remainder(int e, void *ctx)
{
    auto *context = static_cast<remainder_context *>(ctx);
    // Recorded before answering, so that the caller can check how often and in what order the
    // predicate was called.
    context->seen.push_back(e);
    // The remainder keeps the sign of its operand: for e = -1 the values -4 and -1 are taken, but
    // 2 is not.
    return e % 3 == context->e % 3 ? 1 : 0;
}

// Reduces a comparison result to -1, 0 or 1, so that its magnitude plays no part in the check.
int sign(int result) { return (result > 0) - (result < 0); }
// The orders of the comparator operations in the model: by the value
// divided by 4, so that unequal values tie, ascending for an even e and
// descending for an odd one; and their likeness: values at most e % 4 apart.
struct order_context {
    bool descending;
};

// Tests against 0 rather than 1, because a negative odd e has the remainder -1.
order_context order_for(int e) { return {e % 2 != 0}; }

// Division truncates towards zero, so -3 to 3 all tie at 0 while -4 falls to -1. Tied values go
// before each other in neither direction, as the sorting algorithms require.
bool goes_before(order_context order, int a, int b)
{
    return order.descending ? b / 4 < a / 4 : a / 4 < b / 4;
}

int compare_in_order(int a, int b, void *ctx)
{
    const auto *order = static_cast<const order_context *>(ctx);
    // Built on goes_before in both directions, so the library's comparator and the model's
    // predicate cannot disagree; a tie gives 0.
    return goes_before(*order, a, b) ? -1 : goes_before(*order, b, a) ? 1 : 0;
}

bool alike(int distance, int a, int b)
{
    // Widened before subtracting, since INT_MAX minus INT_MIN does not fit an int. Likeness does
    // not carry over: within 2, 1 is like 3 and 3 like 5, but 1 is not like 5.
    return std::llabs(static_cast<long long>(a) - b) <= distance;
}

int alike_within(int a, int b, void *ctx) { return alike(*static_cast<const int *>(ctx), a, b); }

// An empty result means agreement, and callers test it with empty() before going further. Pointers
// are reported as addresses.
template <typename Actual, typename Expected>
std::string mismatch(const char *what, const Actual &actual, const Expected &expected)
{
    if (actual == expected)
        return "";
    std::ostringstream report;
    report << what << ": got " << actual << ", expected " << expected;
    return report.str();
}

} // namespace

std::optional<operation> operation_decoder::next()
{
    // One or two bytes left over at the end make no operation and are ignored.
    if (bytes_.size() < 3)
        return std::nullopt;
    operation op{static_cast<operation_kind>(bytes_[0] % kinds), decode_index(bytes_[1]),
                 decode_value(bytes_[2])};
    // A run needs longer lengths than decode_index gives, so its index is 12 bits: all of the
    // second byte and the top half of the third. Bytes 0x12 and 0x35 give length 0x123, or 291,
    // and e = 0x35, whose low two bits choose shape 1.
    if (op.kind == operation_kind::append_run)
        op = {op.kind, std::size_t{bytes_[1]} << 4U | std::size_t{bytes_[2]} >> 4U, bytes_[2]};
    bytes_ = bytes_.subspan(3);
    return op;
}

std::string describe(const operation &op)
{
    // Indexed by the enumerator's value, so the names must keep the order of operation_kind. The
    // assertion below checks their number, not their order.
    static const char *const names[] = {
        "list_append",       "list_count",        "list_insert",     "list_get",
        "list_find",         "list_delete_at",    "list_remove",     "list_print",
        "list_destroy",      "list_reverse",      "list_sort",       "list_copy",
        "list_remove_all",   "list_append run",   "list_concat",     "list_split",
        "list_merge",        "list_unique",       "list_remove_if",  "list_insert_sorted",
        "list_insert_after", "list_delete_after", "list_last",       "list_index_of",
        "list_find_if",      "list_compare",      "list_from_array", "list_to_array",
        "list_fprint",       "list_sort_by",      "list_merge_by",   "list_insert_sorted_by",
        "list_unique_by"};
    static_assert(std::size(names) == kinds, "describe() names every operation_kind");
    std::ostringstream call;
    call << names[static_cast<int>(op.kind)] << "(index " << op.index << ", e " << op.e << ")";
    return call.str();
}

// The checker owns the nodes still in l_; those handed back or split off by an operation are
// released in apply.
checked_list::~checked_list() { list_destroy(l_); }

std::string checked_list::apply(const operation &op)
{
    // Counted before the operation; the cases below rely on it as the old size, even after the
    // list has changed.
    std::size_t size = std::distance(model_.begin(), model_.end());
    std::string difference;

    switch (op.kind) {
    case operation_kind::append: {
        list *new_node = list_append(l_, op.e);
        if (new_node == nullptr)
            return "list_append failed";
        // The new node becomes the head, which is why the model pushes to the front. On failure l_
        // keeps the old list.
        l_ = new_node;
        model_.push_front(op.e);
        break;
    }
    case operation_kind::count:
        difference = mismatch("count", list_count(l_), size);
        break;
    case operation_kind::insert: {
        // An index equal to the size is valid and inserts at the end. Beyond it the call must
        // return 1, and the untouched model then shows whether the list was left alone.
        bool fits = op.index <= size;
        difference = mismatch("status", list_insert(&l_, op.index, op.e), fits ? 0 : 1);
        if (fits)
            model_.insert_after(std::next(model_.before_begin(), op.index), op.e);
        break;
    }
    case operation_kind::get: {
        // The bound is tested first because nth_node must not walk past the end; for an index out
        // of range null is expected.
        const list *expected = op.index < size ? nth_node(l_, op.index) : nullptr;
        difference = mismatch("node", list_get(l_, op.index), expected);
        break;
    }
    case operation_kind::find: {
        std::optional<std::size_t> match = position_of(op.e);
        // Expects the node of the first match by address, so finding a later node with the same
        // value counts as a difference.
        const list *expected = match ? nth_node(l_, *match) : nullptr;
        difference = mismatch("node", list_find(l_, op.e), expected);
        break;
    }
    case operation_kind::delete_at: {
        list *expected = op.index < size ? nth_node(l_, op.index) : nullptr;
        list *old = list_delete_at(&l_, op.index);
        difference = mismatch("node", old, expected);
        // A removed node must come back with a null link, detached from the rest of the list.
        if (old != nullptr && difference.empty() && old->next != nullptr)
            difference = "the returned node is still linked";
        if (expected != nullptr)
            model_.erase_after(std::next(model_.before_begin(), op.index));
        // The node is freed only when it is the expected one; a wrong one may still be in l_,
        // which the destructor releases. Past the end old is null, and freeing null does nothing.
        if (difference.empty())
            std::free(old);
        break;
    }
    case operation_kind::remove: {
        std::optional<std::size_t> match = position_of(op.e);
        // The node after the match must take its place: the match, not a later node, goes.
        const list *successor = match ? nth_node(l_, *match + 1) : nullptr;
        difference = mismatch("status", list_remove(&l_, op.e), match ? 1 : 0);
        if (match) {
            model_.erase_after(std::next(model_.before_begin(), *match));
            if (difference.empty())
                difference = mismatch("node in its place", nth_node(l_, *match), successor);
        }
        break;
    }
    case operation_kind::print:
        difference = mismatch("output", capture_stdout([&] { list_print(l_); }), render(model_));
        break;
    case operation_kind::destroy:
        list_destroy(l_);
        // The nodes are gone, so neither later steps nor the destructor may see them.
        l_ = nullptr;
        model_.clear();
        break;
    case operation_kind::reverse: {
        // Taken before the call, which changes the links that nodes_of follows.
        std::vector<list *> expected = reversed(nodes_of(l_));
        list_reverse(&l_);
        model_.reverse();
        difference = compare_nodes(expected);
        break;
    }
    case operation_kind::sort:
        difference = sort_both();
        break;
    case operation_kind::copy: {
        // The copy takes the place of the list, so that later steps check it.
        list *copy = nullptr;
        difference = mismatch("status", list_copy(l_, &copy), 0);
        if (difference.empty() && copy != nullptr && copy == l_)
            difference = "the copy is the list itself";
        // Ownership passes to the copy only after a good status. The model is unchanged, so the
        // final comparison checks the copied values.
        if (difference.empty()) {
            list_destroy(l_);
            l_ = copy;
        }
        break;
    }
    case operation_kind::append_run: {
        // Caps the list at longest_run_list nodes. The inner minimum keeps the subtraction from
        // wrapping when other operations have already made the list longer; the run is then empty.
        std::size_t length =
            std::min(op.index, longest_run_list - std::min(size, longest_run_list));
        // Length and e together make the seed, so the same operation repeats the same values for
        // the same length. They fill at most 20 bits, so adding 1 cannot wrap to the forbidden
        // zero.
        auto state = static_cast<std::uint32_t>(op.index << 8U | static_cast<unsigned>(op.e)) + 1;
        for (std::size_t ind = 0; ind < length; ind++) {
            int e = run_value(op.e, state, ind, length);
            list *new_node = list_append(l_, e);
            if (new_node == nullptr)
                return "list_append failed";
            l_ = new_node;
            model_.push_front(e);
        }
        break;
    }
    case operation_kind::remove_all: {
        std::vector<list *> expected = without_value(nodes_of(l_), op.e);
        // The two arguments change separate structures, so the order in which they are evaluated
        // does not matter.
        difference = mismatch("removed", list_remove_all(&l_, op.e), model_.remove(op.e));
        if (difference.empty())
            difference = compare_nodes(expected);
        break;
    }
    case operation_kind::concat: {
        // A new list of index % 4 nodes holding e joins the end.
        std::size_t length = op.index % 4;
        list *other = nullptr;
        for (std::size_t ind = 0; ind < length; ind++) {
            list *new_node = list_append(other, op.e);
            if (new_node == nullptr) {
                list_destroy(other);
                return "list_append failed";
            }
            other = new_node;
        }
        std::vector<list *> expected = nodes_of(l_);
        for (list *node : nodes_of(other))
            expected.push_back(node);
        // From here the nodes of other belong to l_, so other is not destroyed separately. With
        // length 0 the list joined is null.
        list_concat(&l_, other);
        std::forward_list<int> other_model(length, op.e);
        // Stepping size places from before_begin reaches the last element, or before_begin itself
        // for an empty model.
        model_.splice_after(std::next(model_.before_begin(), size), other_model);
        difference = compare_nodes(expected);
        break;
    }
    case operation_kind::split: {
        // The nodes split off are checked, then released.
        std::vector<list *> nodes = nodes_of(l_);
        bool cuts = op.index < size;
        // With 5 nodes, index 2 keeps 2 and splits off 3; index 0 splits off all, and an index of
        // 5 or more none.
        std::size_t kept = cuts ? op.index : size;
        std::vector<list *> expected_tail(nodes.begin() + static_cast<std::ptrdiff_t>(kept),
                                          nodes.end());
        nodes.resize(kept);
        list *tail = list_split(&l_, op.index);
        std::forward_list<int> tail_model;
        // The range given to splice_after excludes its first iterator, so naming the element
        // before the cut moves those from index kept on.
        tail_model.splice_after(tail_model.before_begin(), model_,
                                std::next(model_.before_begin(), kept), model_.end());
        difference = compare_nodes(nodes);
        if (difference.empty() && nodes_of(tail) != expected_tail)
            difference = "the nodes split off are not those from the index on";
        // The final comparison covers l_ alone, so the values in the tail are checked here.
        if (difference.empty() &&
            values_of(tail) != std::vector<int>(tail_model.begin(), tail_model.end()))
            difference = "the values split off differ";
        // Released only when the nodes are as expected; otherwise some could still be linked in l_
        // and be freed twice.
        if (difference.empty())
            list_destroy(tail);
        break;
    }
    case operation_kind::merge: {
        // The list is cut at index (at most its count), each part sorted by
        // relinking its nodes here, and the second merged into the first.
        std::size_t cut = std::min(op.index, size);
        std::vector<list *> nodes = nodes_of(l_);
        auto middle = nodes.begin() + static_cast<std::ptrdiff_t>(cut);
        // Sorting the pointers here keeps the check of merging independent of list_sort. Both
        // parts must ascend before they are merged.
        std::vector<list *> first = stably_sorted({nodes.begin(), middle});
        std::vector<list *> second = stably_sorted({middle, nodes.end()});
        // This cuts the list in two: l_ keeps the first part, and the second is linked separately
        // for the call below.
        l_ = relink(first);
        std::forward_list<int> other_model;
        other_model.splice_after(other_model.before_begin(), model_,
                                 std::next(model_.before_begin(), cut), model_.end());
        model_.sort();
        other_model.sort();
        list_merge(&l_, relink(second));
        model_.merge(other_model);
        difference = compare_nodes(merged(first, second));
        break;
    }
    case operation_kind::unique: {
        std::vector<list *> expected = without_repeats(nodes_of(l_));
        difference = mismatch("removed", list_unique(&l_), model_.unique());
        if (difference.empty())
            difference = compare_nodes(expected);
        break;
    }
    case operation_kind::remove_if: {
        std::vector<int> values = values_of(l_);
        std::vector<list *> expected;
        // Works out the surviving nodes straight from the remainders, without same_remainder,
        // whose calls are recorded for the library alone.
        for (list *node : nodes_of(l_))
            if (node->data % 3 != op.e % 3)
                expected.push_back(node);
        remainder_context context{op.e, {}};
        difference = mismatch("removed", list_remove_if(&l_, same_remainder, &context),
                              model_.remove_if([&op](int e) { return e % 3 == op.e % 3; }));
        if (difference.empty() && context.seen != values)
            difference = "the predicate did not see each value once, in order";
        if (difference.empty())
            difference = compare_nodes(expected);
        break;
    }
    case operation_kind::insert_sorted: {
        // Into a sorted list: the list and the model are sorted first if they are not.
        if (!std::is_sorted(model_.begin(), model_.end()))
            difference = sort_both();
        if (!difference.empty())
            break;
        std::vector<list *> nodes = nodes_of(l_);
        // The upper bound puts the new value after its equals: 3 goes into 1 3 3 5 at position 3.
        auto position =
            std::distance(model_.begin(), std::upper_bound(model_.begin(), model_.end(), op.e));
        difference = check_insertion(nodes, position, op.e, list_insert_sorted(&l_, op.e));
        break;
    }
    case operation_kind::insert_after: {
        // After the node at index, or a null node past the end.
        std::vector<list *> nodes = nodes_of(l_);
        list *node = op.index < size ? nodes[op.index] : nullptr;
        list *new_node = list_insert_after(node, op.e);
        // With no node to insert after, the call must return null, and the final comparison shows
        // whether the list changed.
        if (node == nullptr) {
            difference = mismatch("node", new_node, static_cast<list *>(nullptr));
            break;
        }
        if (new_node == nullptr)
            return "list_insert_after failed";
        model_.insert_after(std::next(model_.begin(), static_cast<std::ptrdiff_t>(op.index)), op.e);
        if (std::find(nodes.begin(), nodes.end(), new_node) != nodes.end())
            difference = "the node returned is not a new one";
        // The new node belongs right after the one at index, hence the added 1.
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(op.index) + 1, new_node);
        if (difference.empty())
            difference = compare_nodes(nodes);
        break;
    }
    case operation_kind::delete_after: {
        std::vector<list *> nodes = nodes_of(l_);
        list *node = op.index < size ? nodes[op.index] : nullptr;
        // The first test guards the second: SIZE_MAX + 1 wraps to 0 and would pass for a valid
        // position. The last node has no successor, so null is expected there too.
        list *expected = op.index < size && op.index + 1 < size ? nodes[op.index + 1] : nullptr;
        list *old = list_delete_after(node);
        difference = mismatch("node", old, expected);
        if (old != nullptr && difference.empty() && old->next != nullptr)
            difference = "the returned node is still linked";
        if (expected != nullptr) {
            model_.erase_after(std::next(model_.begin(), static_cast<std::ptrdiff_t>(op.index)));
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(op.index) + 1);
        }
        if (difference.empty()) {
            // Freed before the walk, because by now the node should no longer be reachable from
            // l_.
            std::free(old);
            difference = compare_nodes(nodes);
        }
        break;
    }
    case operation_kind::last: {
        // The size is tested first, since 0 - 1 would wrap.
        list *expected = size > 0 ? nth_node(l_, size - 1) : nullptr;
        difference = mismatch("node", list_last(l_), expected);
        break;
    }
    case operation_kind::index_of: {
        std::optional<std::size_t> match = position_of(op.e);
        // SIZE_MAX is the answer expected when no node holds e.
        difference = mismatch("position", list_index_of(l_, op.e), match.value_or(SIZE_MAX));
        break;
    }
    case operation_kind::find_if: {
        auto takes = [&op](int e) { return e % 3 == op.e % 3; };
        auto match = std::find_if(model_.begin(), model_.end(), takes);
        auto position = static_cast<std::size_t>(std::distance(model_.begin(), match));
        const list *expected = match != model_.end() ? nth_node(l_, position) : nullptr;
        remainder_context context{op.e, {}};
        difference = mismatch("node", list_find_if(l_, same_remainder, &context), expected);
        // One past the match, so that the match itself counts as seen; without a match, the end.
        // For 1 2 3 4 and e = 3 the predicate must see 1 2 3.
        auto calls = match != model_.end() ? std::next(match) : match;
        if (difference.empty() && context.seen != std::vector<int>(model_.begin(), calls))
            difference = "the predicate did not see each value up to the match once, in order";
        break;
    }
    case operation_kind::compare: {
        // With a list like this one: the same, cut short, longer, or one value changed.
        std::vector<int> other(model_.begin(), model_.end());
        // The remainder of index by 4 picks the variant, the quotient the place, from 0 to size.
        // Index 11 gives variant 3 at place 2 if the list has at least two nodes. At place size,
        // cutting or changing does nothing, leaving the lists equal.
        std::size_t at = op.index / 4 % (size + 1);
        switch (op.index % 4) {
        case 1:
            other.resize(at);
            break;
        case 2:
            other.push_back(op.e);
            break;
        case 3:
            if (at < size)
                other[at] = op.e;
            break;
        default:
            break;
        }
        list *other_list = nullptr;
        if (list_from_array(other.data(), other.size(), &other_list) != 0)
            return "list_from_array failed";
        std::forward_list<int> other_model(other.begin(), other.end());
        // Lexicographic: the first unequal value decides, and a list that is a prefix of the other
        // is less.
        auto order = model_ <=> other_model;
        int expected = order < 0 ? -1 : order > 0 ? 1 : 0;
        difference = mismatch("sign", sign(list_compare(l_, other_list)), expected);
        // Swapping the arguments must flip the sign, and leave 0 for equal lists.
        if (difference.empty())
            difference =
                mismatch("sign the other way", sign(list_compare(other_list, l_)), -expected);
        list_destroy(other_list);
        break;
    }
    case operation_kind::from_array: {
        // A new list of the values and index % 4 more values e takes the list's place.
        std::vector<int> values(model_.begin(), model_.end());
        values.insert(values.end(), op.index % 4, op.e);
        std::vector<list *> old_nodes = nodes_of(l_);
        // Starts as the old list, so that a call reporting success without storing a new one is
        // noticed by the shared nodes.
        list *made = l_;
        difference = mismatch("status", list_from_array(values.data(), values.size(), &made), 0);
        if (!difference.empty())
            break;
        // Sorted by address for the binary search below; the order in the list is not needed here.
        std::sort(old_nodes.begin(), old_nodes.end());
        for (list *node : nodes_of(made))
            if (std::binary_search(old_nodes.begin(), old_nodes.end(), node))
                difference = "the new list shares a node with the old one";
        list_destroy(l_);
        l_ = made;
        model_.assign(values.begin(), values.end());
        break;
    }
    case operation_kind::to_array: {
        // Capacities below, at and above the count; the rest of the array untouched.
        constexpr int untouched = 0x5eed;
        // Ranges from 0 to size + 1. The array has one element more than the capacity passed, to
        // catch a write past the end.
        std::size_t capacity = op.index % (size + 2);
        std::vector<int> array(capacity + 1, untouched);
        difference = mismatch("count", list_to_array(l_, array.data(), capacity), size);
        std::vector<int> expected(model_.begin(), model_.end());
        // With 3 values and capacity 2, the array must hold two values and one untouched element,
        // while the call still returns 3.
        expected.resize(std::min(capacity, size));
        expected.resize(array.size(), untouched);
        if (difference.empty() && array != expected)
            difference = "the array holds other values than the first that fit";
        break;
    }
    case operation_kind::fprint: {
        std::FILE *file = std::tmpfile();
        if (file == nullptr)
            return "no temporary file";
        difference = mismatch("result", list_fprint(file, l_), 0);
        // Read even after a bad result, because this also closes the file.
        std::string written = read_and_close(file);
        if (difference.empty())
            difference = mismatch("output", written, render(model_));
        break;
    }
    case operation_kind::sort_by:
        difference = sort_both_by(op.e);
        break;
    case operation_kind::merge_by: {
        // As merge, in the order that e chooses.
        order_context order = order_for(op.e);
        // The lambda holds its own copy of order, while the library gets a pointer to the same
        // one; both thus follow the same direction.
        auto before = [order](int a, int b) { return goes_before(order, a, b); };
        auto node_before = [before](const list *a, const list *b) {
            return before(a->data, b->data);
        };
        std::size_t cut = std::min(op.index, size);
        std::vector<list *> nodes = nodes_of(l_);
        auto middle = nodes.begin() + static_cast<std::ptrdiff_t>(cut);
        std::vector<list *> first(nodes.begin(), middle);
        std::vector<list *> second(middle, nodes.end());
        // Ties must keep their order within each part, and in the merge those of the first part
        // come first. Unequal values tie here, so the values can reveal a wrong order as well.
        std::stable_sort(first.begin(), first.end(), node_before);
        std::stable_sort(second.begin(), second.end(), node_before);
        std::vector<list *> expected;
        std::merge(first.begin(), first.end(), second.begin(), second.end(),
                   std::back_inserter(expected), node_before);
        l_ = relink(first);
        std::forward_list<int> other_model;
        other_model.splice_after(other_model.before_begin(), model_,
                                 std::next(model_.before_begin(), cut), model_.end());
        model_.sort(before);
        other_model.sort(before);
        list_merge_by(&l_, relink(second), compare_in_order, &order);
        model_.merge(other_model, before);
        difference = compare_nodes(expected);
        break;
    }
    case operation_kind::insert_sorted_by: {
        // Into a list in the order that e chooses, sorted first if it is not.
        order_context order = order_for(op.e);
        auto before = [order](int a, int b) { return goes_before(order, a, b); };
        if (!std::is_sorted(model_.begin(), model_.end(), before))
            difference = sort_both_by(op.e);
        if (!difference.empty())
            break;
        std::vector<list *> nodes = nodes_of(l_);
        // Ties count as equal here: for e = 2 the list -1 3 9 has groups 0 0 2, so the new value
        // goes to position 2.
        auto position = std::distance(model_.begin(),
                                      std::upper_bound(model_.begin(), model_.end(), op.e, before));
        difference = check_insertion(nodes, position, op.e,
                                     list_insert_sorted_by(&l_, op.e, compare_in_order, &order));
        break;
    }
    case operation_kind::unique_by: {
        // Each node goes whose value is within e % 4 of the last one kept.
        int distance = std::abs(op.e % 4);
        std::vector<list *> expected;
        for (list *node : nodes_of(l_))
            if (expected.empty() || !alike(distance, expected.back()->data, node->data))
                expected.push_back(node);
        difference =
            mismatch("removed", list_unique_by(&l_, alike_within, &distance),
                     model_.unique([distance](int a, int b) { return alike(distance, a, b); }));
        if (difference.empty())
            difference = compare_nodes(expected);
        break;
    }
    // The enumerator that counts the others; the decoder's remainder cannot produce it.
    case operation_kind::kinds:
        return "not an operation";
    }
    if (!difference.empty())
        return difference;
    // Also catches changes made by operations that should only read, since the model stayed as it
    // was.
    return compare_contents();
}

// Gives the index of the first match, or nothing if no element holds e.
std::optional<std::size_t> checked_list::position_of(int e) const
{
    auto match = std::find(model_.begin(), model_.end(), e);
    if (match == model_.end())
        return std::nullopt;
    return std::distance(model_.begin(), match);
}

// Finishes an insertion the library has already made: nodes is the order before it, position the
// place the new node should have, status what the call returned. The model is brought up to date
// here.
std::string checked_list::check_insertion(std::vector<list *> nodes, std::ptrdiff_t position, int e,
                                          int status)
{
    model_.insert_after(std::next(model_.before_begin(), position), e);
    std::string difference = mismatch("status", status, 0);
    // The count comes before the walk: with one node more than before, position is sure to exist
    // even at the end.
    if (difference.empty())
        difference = mismatch("count", list_count(l_), nodes.size() + 1);
    if (!difference.empty())
        return difference;
    list *new_node = nth_node(l_, static_cast<std::size_t>(position));
    // An old node at this place means that the new one went elsewhere, perhaps among equal values.
    if (std::find(nodes.begin(), nodes.end(), new_node) != nodes.end())
        return "no new node at its position";
    nodes.insert(nodes.begin() + position, new_node);
    return compare_nodes(nodes);
}

// Sorts list and model together, so that it serves both the sort operation and the preparation for
// a sorted insertion.
std::string checked_list::sort_both()
{
    // The same nodes in the order that forward_list's stable sort gives them.
    std::vector<list *> nodes = nodes_of(l_);
    std::forward_list<list *> expected(nodes.begin(), nodes.end());
    expected.sort([](const list *a, const list *b) { return a->data < b->data; });
    list_sort(&l_);
    model_.sort();
    return compare_nodes({expected.begin(), expected.end()});
}

// As sort_both, in the order that e chooses; tied nodes must keep their order, though their values
// may differ.
std::string checked_list::sort_both_by(int e)
{
    order_context order = order_for(e);
    auto before = [order](int a, int b) { return goes_before(order, a, b); };
    std::vector<list *> nodes = nodes_of(l_);
    std::forward_list<list *> expected(nodes.begin(), nodes.end());
    expected.sort([before](const list *a, const list *b) { return before(a->data, b->data); });
    list_sort_by(&l_, compare_in_order, &order);
    model_.sort(before);
    return compare_nodes({expected.begin(), expected.end()});
}

// Compares addresses, length and order at once; a missing or extra node counts as a difference
// too.
std::string checked_list::compare_nodes(const std::vector<list *> &expected) const
{
    std::vector<list *> actual = nodes_of(l_);
    if (actual == expected)
        return "";
    std::ostringstream report;
    report << "nodes: got";
    for (const list *node : actual)
        report << ' ' << node;
    report << ", expected";
    for (const list *node : expected)
        report << ' ' << node;
    return report.str();
}

std::string checked_list::compare_contents() const
{
    // A walk of both first: the report's copies only when they differ.
    const list *tmp = l_;
    auto modelled = model_.begin();
    while (tmp != nullptr && modelled != model_.end() && tmp->data == *modelled) {
        tmp = tmp->next;
        ++modelled;
    }
    // Both must have ended: for a list 1 2 and a model 1 2 3 the loop stops with the model still
    // at 3, which is a difference.
    if (tmp == nullptr && modelled == model_.end())
        return "";
    std::vector<int> actual = values_of(l_);
    std::vector<int> expected(model_.begin(), model_.end());
    std::ostringstream report;
    report << "contents: got";
    for (int value : actual)
        report << ' ' << value;
    report << ", expected";
    for (int value : expected)
        report << ' ' << value;
    return report.str();
}
