#include "list_testing.h"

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

list *nth_node(list *l, std::size_t n)
{
    for (; n > 0; n--)
        l = l->next;
    return l;
}
