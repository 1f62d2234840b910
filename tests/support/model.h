// SPDX-License-Identifier: MIT
// Differential checking: sequences of list operations, decoded from bytes,
// applied to a list and to std::forward_list<int> as its model.
#ifndef MODEL_H
#define MODEL_H

#include "lists.h"

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class operation_kind {
    append,
    count,
    insert,
    get,
    find,
    delete_at,
    remove,
    print,
    destroy,
    reverse,
    sort,
    copy,
    remove_all,
    append_run,
    concat,
    split,
    merge,
    unique,
    remove_if,
    insert_sorted,
    insert_after,
    delete_after,
    last,
    index_of,
    find_if,
    compare,
    from_array,
    to_array,
    fprint,
    sort_by,
    merge_by,
    insert_sorted_by,
    unique_by,
    // The number of kinds above: stays last. The decoder draws every kind
    // below it, describe() names each (a static check counts the names) and
    // apply() has a case for each (-Wswitch).
    kinds
};

struct operation {
    operation_kind kind;
    std::size_t index; // for insert, get, delete_at and split; the length of a
                       // run, of the list concat joins, where merge cuts the list;
                       // the node that insert_after and delete_after take, the
                       // list compared with, values added by from_array, the
                       // capacity of to_array
    int e;             // for append, insert, find, remove, remove_all, concat,
                       // remove_if, insert_sorted, insert_after, index_of,
                       // find_if, compare and from_array; a run's shape; the
                       // order or likeness of the operations by a comparator
};

// The longest list that runs of appends build: long enough for every method
// of the sort, short enough for thousands of checked steps.
constexpr std::size_t longest_run_list = 3000;

// Reads operations from bytes, three a time. Positions are mostly small, so
// that they land inside lists, with a few near the largest size_t; values are
// few, so that they repeat, with the extremes of int among them. A run of
// appends takes its length (0 to 4,095) from the second byte and the high half
// of the third, and from the rest of the third its values: spread over all of
// int, in two tight clusters far apart, 20-bit values with INT_MIN and INT_MAX
// among them, or only the top bits varying, as the low two bits say.
class operation_decoder {
public:
    explicit operation_decoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next operation; none when fewer than three bytes are left.
    std::optional<operation> next();

private:
    std::span<const std::uint8_t> bytes_;
};

// A list and its model, kept in step: each operation is applied to both and
// the results and the contents are compared. The list is released at the end.
class checked_list {
public:
    checked_list() = default;
    checked_list(const checked_list &) = delete;
    checked_list &operator=(const checked_list &) = delete;
    ~checked_list();

    // Applies op to both; returns what differs afterwards, or "" if nothing.
    std::string apply(const operation &op);

private:
    std::string compare_contents() const;
    // "" if the list's nodes are expected, in that order.
    std::string compare_nodes(const std::vector<list *> &expected) const;
    // The position of the first value e in the model, if any.
    std::optional<std::size_t> position_of(int e) const;
    // Sorts the list and its model, as the sort operation, and checks it.
    std::string sort_both();
    // Checks an insertion that returned status and should have linked a new
    // node holding e at position among nodes, the list's nodes before it, and
    // inserts e there in the model.
    std::string check_insertion(std::vector<list *> nodes, std::ptrdiff_t position, int e,
                                int status);
    // The same by list_sort_by in the order that e chooses.
    std::string sort_both_by(int e);

    list *l_ = nullptr;
    std::forward_list<int> model_;
};

// Names op as a call, for reports.
std::string describe(const operation &op);

#endif
