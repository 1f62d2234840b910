// SPDX-License-Identifier: MIT
#include "list_testing.h"

#include <algorithm>
#include <iterator>

// Builds lists for tests and works out, in vectors of node pointers, the orders that list
// operations should leave. The vector helpers rearrange pointers and leave the nodes' links alone,
// so an expected order can be prepared while the list is still intact.
lists::owned_list make_list(const std::vector<int> &values) { return lists::make_list(values); }

std::vector<int> values_of(const list *l)
{
    std::vector<int> values;
    for (; l != nullptr; l = l->next)
        values.push_back(l->data);
    return values;
}

std::vector<list *> nodes_of(list *l)
{
    std::vector<list *> nodes;
    for (; l != nullptr; l = l->next)
        nodes.push_back(l);
    return nodes;
}

// With n equal to the number of nodes the walk ends on null; a larger n would dereference it.
list *nth_node(list *l, std::size_t n)
{
    for (; n > 0; n--)
        l = l->next;
    return l;
}

std::vector<list *> reversed(std::vector<list *> nodes)
{
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

std::vector<list *> stably_sorted(std::vector<list *> nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const list *a, const list *b) { return a->data < b->data; });
    return nodes;
}

std::vector<list *> without_value(const std::vector<list *> &nodes, int e)
{
    std::vector<list *> kept;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(kept),
                 [e](const list *node) { return node->data != e; });
    return kept;
}

// Both inputs must already ascend by value, as std::merge requires.
std::vector<list *> merged(const std::vector<list *> &first, const std::vector<list *> &second)
{
    std::vector<list *> nodes;
    std::merge(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(nodes),
               [](const list *a, const list *b) { return a->data < b->data; });
    return nodes;
}

// Only neighbours count as repeats: 1 1 2 1 keeps 1 2 1.
std::vector<list *> without_repeats(const std::vector<list *> &nodes)
{
    std::vector<list *> kept;
    std::unique_copy(nodes.begin(), nodes.end(), std::back_inserter(kept),
                     [](const list *a, const list *b) { return a->data == b->data; });
    return kept;
}
