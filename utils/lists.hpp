// lists.hpp - C++ ownership and iteration over the lists of lists.h.
//
// owned_list owns a whole list and releases it with list_destroy; values(l)
// is a forward range over the values from l to the last node. Both add no
// state to the nodes: the C interface stays the one way to change a list.
#ifndef LISTS_HPP
#define LISTS_HPP

#if __cplusplus < 202002L
#error "lists.hpp needs C++20 (-std=c++20); use lists.h from C or older C++"
#else

#include "lists.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>

namespace lists {

struct list_deleter {
    void operator()(::list *l) const noexcept { list_destroy(l); }
};

// The owner of a whole list: its destructor releases every node, once.
using owned_list = std::unique_ptr<::list, list_deleter>;

// Walks the values of a list; the default iterator is the end of any list.
class value_iterator {
public:
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::forward_iterator_tag;
    using reference = const int &;
    using pointer = const int *;

    value_iterator() noexcept = default;
    explicit value_iterator(const ::list *node) noexcept : node_(node) {}

    reference operator*() const noexcept { return node_->data; }
    pointer operator->() const noexcept { return &node_->data; }

    value_iterator &operator++() noexcept
    {
        node_ = node_->next;
        return *this;
    }
    value_iterator operator++(int) noexcept
    {
        value_iterator before = *this;
        node_ = node_->next;
        return before;
    }

    // The node that the iterator stands on; null at the end.
    const ::list *node() const noexcept { return node_; }

    friend bool operator==(value_iterator, value_iterator) noexcept = default;

private:
    const ::list *node_ = nullptr;
};

// The values from a node to the last node, as a standard view; it owns none.
// (Not built on view_interface, which clang 14 cannot compile with libstdc++ 12.)
class value_view : public std::ranges::view_base {
public:
    value_view() noexcept = default;
    explicit value_view(const ::list *l) noexcept : first_(l) {}

    value_iterator begin() const noexcept { return value_iterator(first_); }
    value_iterator end() const noexcept { return value_iterator(); }
    bool empty() const noexcept { return first_ == nullptr; }

private:
    const ::list *first_ = nullptr;
};

// The values of l (null allowed: the empty range), first node first.
inline value_view values(const ::list *l) noexcept { return value_view(l); }

} // namespace lists

// A view's iterators designate nodes, not the view: they may outlive it.
template <>
inline constexpr bool std::ranges::enable_borrowed_range<lists::value_view> = true;

#endif // C++20
#endif // LISTS_HPP
