// lists.hpp - C++ ownership and iteration over the lists of lists.h.
//
// owned_list owns a whole list and releases it with list_destroy; inout(l)
// lends one to the operations that take a handle address; make_list builds
// one from a range of values; values(l) is a forward range over the values
// from l to the last node. None adds state to the nodes, and every change to
// the links of an existing list goes through lists.h. Only make_list throws;
// nothing else can fail.
#ifndef LISTS_HPP
#define LISTS_HPP

#if __cplusplus < 202002L
#error "lists.hpp needs C++20 (-std=c++20); use lists.h from C or older C++"
#else

#include "lists.h"

#include <concepts>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <ranges>
#include <type_traits>
#include <utility>

namespace lists {

struct list_deleter {
    void operator()(::list *l) const noexcept { list_destroy(l); }
};

// The owner of a whole list: its destructor releases every node, once.
using owned_list = std::unique_ptr<::list, list_deleter>;

// Lends an owner's handle to one call, as its list ** argument; see inout.
class inout_handle {
public:
    explicit inout_handle(owned_list &owner) noexcept : owner_(owner), l_(owner.get()) {}
    inout_handle(const inout_handle &) = delete;
    inout_handle &operator=(const inout_handle &) = delete;

    ~inout_handle()
    {
        static_cast<void>(owner_.release()); // the old first node: kept, returned or freed
        owner_.reset(l_);
    }

    operator ::list **() noexcept { return &l_; }

private:
    owned_list &owner_;
    ::list *l_;
};

// Passes l to an operation that takes a handle address, as in
// list_insert(lists::inout(l), 1, 99). When the full expression ends, l owns
// the first node that the operation left, or nothing if it emptied the list.
// Until then l keeps the old handle: the other arguments may read it, but
// nothing after the call in the same expression may.
inline inout_handle inout(owned_list &l) noexcept { return inout_handle(l); }

// The type of the values that a node holds.
using value_type = decltype(::list::data);

// A range that can be read once, whose values convert to int.
template <class R>
concept int_input_range = std::ranges::input_range<R> &&
    std::convertible_to<std::ranges::range_reference_t<R>, value_type>;

// Returns an owned list of the values of r, in order, built in one pass.
// Throws std::bad_alloc if an allocation fails, having released every node
// built; an exception from r or from a conversion releases them too.
template <int_input_range R>
owned_list make_list(R &&r)
{
    owned_list l;
    ::list *last = nullptr;
    for (auto &&e : r) {
        ::list *new_node = list_append(nullptr, e);
        if (new_node == nullptr)
            throw std::bad_alloc();
        if (last == nullptr)
            l.reset(new_node);
        else
            last->next = new_node;
        last = new_node;
    }
    return l;
}

inline owned_list make_list(std::initializer_list<int> values)
{
    return make_list<std::initializer_list<int> &>(values); // the template, not this again
}

// int, or const int to only read the values.
template <class T>
concept list_value = std::same_as<std::remove_const_t<T>, value_type>;

// Walks the values of a list, as T &. The default iterator is the end of any
// list.
template <list_value T>
class value_iterator {
public:
    using node_type = std::conditional_t<std::is_const_v<T>, const ::list, ::list>;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::forward_iterator_tag;
    using reference = T &;
    using pointer = T *;

    value_iterator() noexcept = default;
    explicit value_iterator(node_type *node) noexcept : node_(node) {}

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
    node_type *node() const noexcept { return node_; }

    friend bool operator==(value_iterator, value_iterator) noexcept = default;

private:
    node_type *node_ = nullptr;
};

// The values from a node to the last node, as a standard view; it owns none.
// (Not built on view_interface, which clang 14 cannot compile with libstdc++ 12.)
template <class T>
class value_view : public std::ranges::view_base {
public:
    using iterator = value_iterator<T>;

    value_view() noexcept = default;
    explicit value_view(typename iterator::node_type *l) noexcept : first_(l) {}

    iterator begin() const noexcept { return iterator(first_); }
    iterator end() const noexcept { return iterator(); }
    bool empty() const noexcept { return first_ == nullptr; }
    // The first value; the view must not be empty.
    T &front() const noexcept { return first_->data; }

private:
    typename iterator::node_type *first_ = nullptr;
};

// The values of l (null allowed: the empty range), first node first: to
// change in place through a list *, to read only through a const list *.
inline value_view<int> values(::list *l) noexcept { return value_view<int>(l); }
inline value_view<const int> values(const ::list *l) noexcept { return value_view<const int>(l); }

// A predicate on the values of a list, called on each as const int &.
template <class P>
concept value_predicate = std::predicate<P &, const value_type &>;

// Releases every node of l whose value pred accepts, calling it once per
// node from the first, keeps the order of the others and returns how many it
// released, as std::erase_if does for the standard containers. It relinks the
// nodes itself, with pred inlined, and frees each with std::free. If pred
// throws, l still owns a well-formed list: the nodes it accepted so far are
// gone, the others all there.
template <value_predicate Pred>
std::size_t erase_if(owned_list &l, Pred pred)
{
    std::size_t nbr_removed = 0;
    while (l != nullptr && pred(std::as_const(l->data))) {
        ::list *old = l.release();
        l.reset(old->next);
        std::free(old);
        nbr_removed++;
    }
    if (l == nullptr)
        return nbr_removed;
    for (::list *tmp = l.get(); tmp->next != nullptr;) {
        if (pred(std::as_const(tmp->next->data))) {
            ::list *old = tmp->next;
            tmp->next = old->next;
            std::free(old);
            nbr_removed++;
        } else {
            tmp = tmp->next;
        }
    }
    return nbr_removed;
}

// Releases every node of l holding e, as list_remove_all, and returns how
// many, as std::erase does for the standard containers.
inline std::size_t erase(owned_list &l, value_type e) noexcept
{
    ::list *first = l.release();
    std::size_t nbr_removed = list_remove_all(&first, e);
    l.reset(first);
    return nbr_removed;
}

} // namespace lists

// A view's iterators designate nodes, not the view: they may outlive it.
template <class T>
inline constexpr bool std::ranges::enable_borrowed_range<lists::value_view<T>> = true;

#endif // C++20
#endif // LISTS_HPP
