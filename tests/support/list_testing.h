// SPDX-License-Identifier: MIT
// Building and reading lists in tests, by walks of their own.
#ifndef LIST_TESTING_H
#define LIST_TESTING_H

#include "lists.hpp"

#include <cstddef>
#include <vector>

// Returns an owned list holding values, the first value in the first node.
lists::owned_list make_list(const std::vector<int> &values);

// Returns the values from l to the last node.
std::vector<int> values_of(const list *l);

// Returns the nodes from l to the last node.
std::vector<list *> nodes_of(list *l);

// Returns the node n steps after l; l must have that many nodes.
list *nth_node(list *l, std::size_t n);

// The orders of nodes that the relinking operations must leave:
// nodes reversed; nodes stably sorted by value (equal values' nodes keep their
// order, which only their addresses tell apart); the nodes not holding e.
std::vector<list *> reversed(std::vector<list *> nodes);
std::vector<list *> stably_sorted(std::vector<list *> nodes);
std::vector<list *> without_value(const std::vector<list *> &nodes, int e);

// The orders that joining and filtering leave: the nodes of two ascending
// lists merged stably (of equal values, those of first first, each list in its
// order); the nodes not holding the value of the node before them.
std::vector<list *> merged(const std::vector<list *> &first, const std::vector<list *> &second);
std::vector<list *> without_repeats(const std::vector<list *> &nodes);

#endif
