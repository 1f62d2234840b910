#include "list_testing.h"

#include <cstdlib>

lists::owned_list make_list(const std::vector<int> &values)
{
    list *l = nullptr;
    for (auto e = values.rbegin(); e != values.rend(); ++e) {
        list *new_node = list_append(l, *e);
        if (new_node == nullptr)
            std::abort();
        l = new_node;
    }
    return lists::owned_list(l);
}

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
