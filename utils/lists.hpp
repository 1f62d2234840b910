// SPDX-License-Identifier: MIT
// lists.hpp - C++ ownership and iteration over the lists of lists.h.
//
// owned_list is a container that owns a whole list: forward iterators over
// its values, the members of std::forward_list<int> that apply (push_front,
// insert_after, sort and merge by a comparison or not, remove_if...) and a
// member for each other operation of lists.h that std::forward_list has no
// algorithm for; arrays, positions and searches go through make_list, the
// iterators and std::ranges. make_list builds one from a range of values. inout(l) lends an
// owner to the C operations that take a handle address, out(l) to list_copy's
// copy. values(l) is a forward view of the values of an owner's current list,
// or from any node to the last. None adds state to the nodes.
//
// Allocation failure: the allocating members and make_list throw
// std::bad_alloc with the list unchanged; each has a form taking std::nothrow
// that reports it by its result instead, and only those are declared when
// exceptions are disabled (-fno-exceptions). Nothing else throws but what a
// callback throws. See lists.hpp(3).
#ifndef LISTS_HPP
#define LISTS_HPP

#include "lists.h"

// The standard in use; MSVC reports it in _MSVC_LANG, and in __cplusplus
// only with /Zc:__cplusplus.
#ifdef _MSVC_LANG
#define LISTS_HPP_CPLUSPLUS _MSVC_LANG
#else
#define LISTS_HPP_CPLUSPLUS __cplusplus
#endif

#if LISTS_HPP_CPLUSPLUS < 202002L
#error "lists.hpp needs C++20 (-std=c++20); use lists.h from C or older C++"
#else

#include "lists_ordering.hpp"

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

// Whether exceptions are enabled: g++ and clang define __cpp_exceptions, MSVC
// _CPPUNWIND.
#if defined(__cpp_exceptions) || defined(_CPPUNWIND)
#define LISTS_HPP_EXCEPTIONS 1
#else
#define LISTS_HPP_EXCEPTIONS 0
#endif

namespace lists {

// The node record, for C++ code where `list` is ambiguous (<list> with
// using namespace std).
using node = ::list;

// The type of the values that a node holds.
using value_type = decltype(node::data);

// A T converts to int without narrowing: int{e} is well-formed. Every member
// and function here that takes a value takes only such a T.
template <class T>
concept int_without_narrowing = requires
{
    value_type{std::declval<T>()};
};

// A predicate on the values of a list, called on each as const int &.
template <class P>
concept value_predicate = std::predicate<P &, const value_type &>;

// A strict weak order on values (less(a, b): a goes before b), and a relation
// telling whether b repeats a, both called as on const int &.
template <class Less>
concept value_order = std::strict_weak_order<Less &, const value_type &, const value_type &>;
template <class Same>
concept value_relation = std::predicate<Same &, const value_type &, const value_type &>;

struct list_deleter {
    void operator()(node *l) const noexcept { list_destroy(l); }
};

// int, or const int to only read the values.
template <class T>
concept list_value = std::same_as<std::remove_const_t<T>, value_type>;

// Walks the values of a list, as T &. Two iterators are equal when they stand
// on the same node; the default iterator is the end of any list. An iterator
// over int converts to one over const int.
template <list_value T>
class value_iterator {
public:
    using node_type = std::conditional_t<std::is_const_v<T>, const ::list, ::list>;
    using value_type = lists::value_type;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::forward_iterator_tag;
    using reference = T &;
    using pointer = T *;

    value_iterator() noexcept = default;
    explicit value_iterator(node_type *at) noexcept : node_(at) {}
    template <list_value U>
    value_iterator(const value_iterator<U> &other) noexcept
        requires(std::is_const_v<T> && !std::is_const_v<U>)
        : node_(other.node())
    {
    }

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

class inout_handle;

// Owns a whole list through its first node and releases it with list_destroy
// when it goes, is reset or is assigned; an empty owner is the empty list.
// Ownership moves only by std::move of an owner, and a raw list is adopted
// only by the constructor and reset. Iterators and references to values stay
// valid until their node is released; after sort, reverse, merge or concat an
// iterator walks on from its node in the new order. Lookups by position or
// value go through the iterators: std::next(l.begin(), index),
// std::ranges::find(l, e). An iterator stands on a node or at the end: there
// is no before_begin(), and the front is push_front and pop_front.
class owned_list {
public:
    using element_type = node;
    using pointer = node *;
    using deleter_type = list_deleter;
    using value_type = lists::value_type;
    using reference = value_type &;
    using const_reference = const value_type &;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using iterator = value_iterator<value_type>;
    using const_iterator = value_iterator<const value_type>;

    constexpr owned_list() noexcept = default;
    constexpr owned_list(std::nullptr_t) noexcept {}
    // Adopts the list l (null allowed), which the caller must not release.
    explicit owned_list(node *l) noexcept : first_(l) {}
    owned_list(owned_list &&other) noexcept : first_(other.release()) {}
    owned_list &operator=(owned_list &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    owned_list &operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }
    // Up to 1.2.0 owned_list was std::unique_ptr<node, list_deleter>: an
    // owner still moves into and out of one, and has its get_deleter().
    owned_list(std::unique_ptr<node, list_deleter> &&other) noexcept : first_(other.release()) {}
    operator std::unique_ptr<node, list_deleter>() &&noexcept
    {
        return std::unique_ptr<node, list_deleter>(release());
    }
    deleter_type get_deleter() const noexcept { return {}; }
    owned_list(const owned_list &) = delete; // copy() makes a new list
    owned_list &operator=(const owned_list &) = delete;
    ~owned_list() { list_destroy(first_); }

    // The list's handle, for the C operations that read a list; it must not
    // be released. Cannot fail.
    node *get() const noexcept { return first_; }
    // Gives up the list, returning its handle: the caller owns it now.
    [[nodiscard]] node *release() noexcept { return std::exchange(first_, nullptr); }
    // Adopts l (null allowed) and releases the list held before.
    void reset(node *l = nullptr) noexcept { list_destroy(std::exchange(first_, l)); }
    explicit operator bool() const noexcept { return first_ != nullptr; }
    // The first node; the owner must not be empty.
    node *operator->() const noexcept { return first_; }
    node &operator*() const noexcept { return *first_; }

    // Forward iterators over the values, first node first.
    iterator begin() noexcept { return iterator(first_); }
    const_iterator begin() const noexcept { return const_iterator(first_); }
    const_iterator cbegin() const noexcept { return begin(); }
    iterator end() noexcept { return {}; }
    const_iterator end() const noexcept { return {}; }
    const_iterator cend() const noexcept { return {}; }

    bool empty() const noexcept { return first_ == nullptr; }
    // The number of values, counted by a walk over the whole list
    // (list_count). Cannot fail.
    size_type size() const noexcept { return list_count(first_); }
    // The first value; the owner must not be empty.
    reference front() noexcept { return first_->data; }
    const_reference front() const noexcept { return first_->data; }

#if LISTS_HPP_EXCEPTIONS
    // Puts e in front. Throws std::bad_alloc, the list unchanged, if the
    // allocation fails.
    template <int_without_narrowing T>
    void push_front(T e)
    {
        if (!push_front(e, std::nothrow))
            throw std::bad_alloc();
    }
#endif
    // Puts e in front; returns false, the list unchanged, if the allocation
    // failed.
    template <int_without_narrowing T>
    bool push_front(T e, const std::nothrow_t & /*nothrow*/) noexcept
    {
        node *new_node = list_append(first_, value_type{e});
        if (new_node == nullptr)
            return false;
        first_ = new_node;
        return true;
    }

    // Releases the first node; the owner must not be empty.
    void pop_front() noexcept
    {
        node *old = first_;
        first_ = old->next;
        std::free(old);
    }

#if LISTS_HPP_EXCEPTIONS
    // Links a new node holding e after the node that pos stands on, which
    // must be a node of this list (not end(); the front is push_front), and
    // returns an iterator to it (list_insert_after). Throws std::bad_alloc,
    // the list unchanged, if the allocation fails.
    template <int_without_narrowing T>
    iterator insert_after(const_iterator pos, T e)
    {
        iterator new_node = insert_after(pos, e, std::nothrow);
        if (new_node == end())
            throw std::bad_alloc();
        return new_node;
    }
#endif
    // As above; returns end(), the list unchanged, if the allocation failed.
    template <int_without_narrowing T>
    iterator insert_after(const_iterator pos, T e, const std::nothrow_t & /*nothrow*/) noexcept
    {
        return iterator(list_insert_after(const_cast<node *>(pos.node()), value_type{e}));
    }
    // Releases the node after the node that pos stands on, which must be a
    // node of this list (the front is pop_front), and returns an iterator to
    // the node that followed the released one; nothing is released, and
    // end() returned, if pos stands on the last node (list_delete_after).
    // Cannot fail.
    iterator erase_after(const_iterator pos) noexcept
    {
        node *tmp = const_cast<node *>(pos.node());
        std::free(list_delete_after(tmp));
        return iterator(tmp->next);
    }

    // Releases every node (as reset()).
    void clear() noexcept { reset(); }
    void swap(owned_list &other) noexcept { std::swap(first_, other.first_); }
    friend void swap(owned_list &a, owned_list &b) noexcept { a.swap(b); }

    // Puts the values in ascending order by relinking the nodes, stably
    // (list_sort). Cannot fail.
    void sort() noexcept { list_sort(&first_); }
    // Puts the values in the order of less by relinking the nodes, stably
    // (lists::ordering::sort). less must not change the list; if it throws,
    // every node is still in the list, in no particular order.
    template <value_order Less>
    void sort(Less less)
    {
        ordering::sort(&first_, std::move(less));
    }
    // Reverses the order of the nodes (list_reverse). Cannot fail.
    void reverse() noexcept { list_reverse(&first_); }
    // Both ascending: links the nodes of other in among these so that the
    // whole is ascending, stably, these first of equal values (list_merge);
    // other is left empty. Cannot fail.
    void merge(owned_list &&other) noexcept { list_merge(&first_, other.release()); }
    // Both in the order of less: as above, by that order
    // (lists::ordering::merge). less must not change either list; if it
    // throws, every node of both is in this list.
    template <value_order Less>
    void merge(owned_list &&other, Less less)
    {
        ordering::merge(&first_, other.release(), std::move(less));
    }
    // Links the nodes of other after the last node (list_concat); other is
    // left empty. other must not be this owner. Cannot fail.
    void concat(owned_list &&other) noexcept { list_concat(&first_, other.release()); }
    // Cuts the list before position index and returns the nodes from index
    // on; empty, the list unchanged, if index is not less than size()
    // (list_split). Cannot fail.
    [[nodiscard]] owned_list split(size_type index) noexcept
    {
        return owned_list(list_split(&first_, index));
    }
    // Unlinks the node at position index and returns it, for the caller to
    // keep or drop; empty if there is no node at index (list_delete_at).
    // Cannot fail.
    [[nodiscard]] owned_list delete_at(size_type index) noexcept
    {
        return owned_list(list_delete_at(&first_, index));
    }

    // Releases every node holding the same value as the node before it and
    // returns how many (list_unique). Cannot fail.
    size_type unique() noexcept { return list_unique(&first_); }
    // Releases every node whose value same(kept, value) finds a repeat of the
    // last value kept before it, and returns how many
    // (lists::ordering::unique). same must not change the list; if it
    // throws, the nodes it found repeats so far are gone, the others there.
    template <value_relation Same>
    size_type unique(Same same)
    {
        return ordering::unique(&first_, std::move(same));
    }
    // Releases every node holding e and returns how many (list_remove_all).
    // Cannot fail.
    template <int_without_narrowing T>
    size_type remove(T e) noexcept
    {
        return list_remove_all(&first_, value_type{e});
    }
    // Releases every node whose value pred accepts, calling it once per node
    // from the first, keeps the order of the others and returns how many it
    // released. pred must not change this list. If pred throws, the list is
    // well-formed: the nodes it accepted so far are gone, the others there.
    template <value_predicate Pred>
    size_type remove_if(Pred pred)
    {
        size_type nbr_removed = 0;
        node **link = &first_;
        while (*link != nullptr) {
            node *tmp = *link;
            if (pred(std::as_const(tmp->data))) {
                *link = tmp->next;
                std::free(tmp);
                nbr_removed++;
            } else {
                link = &tmp->next;
            }
        }
        return nbr_removed;
    }

#if LISTS_HPP_EXCEPTIONS
    // Links a new node holding e at position index (list_insert); returns
    // false, allocating nothing, if index is greater than size(). Throws
    // std::bad_alloc, the list unchanged, if the allocation fails.
    template <int_without_narrowing T>
    bool insert(size_type index, T e)
    {
        if (list_insert(&first_, index, value_type{e}) == 0)
            return true;
        if (index <= size())
            throw std::bad_alloc();
        return false;
    }
    // Into the ascending list, links a new node holding e after every value
    // <= e (list_insert_sorted). Throws std::bad_alloc, the list unchanged, if
    // the allocation fails.
    template <int_without_narrowing T>
    void insert_sorted(T e)
    {
        if (!insert_sorted(e, std::nothrow))
            throw std::bad_alloc();
    }
    // Returns a new owner of a copy of the list (list_copy). Throws
    // std::bad_alloc, having released every node it made, if an allocation
    // fails.
    [[nodiscard]] owned_list copy() const
    {
        std::optional<owned_list> made = copy(std::nothrow);
        if (!made)
            throw std::bad_alloc();
        return std::move(*made);
    }
#endif
    // As above; returns false, the list unchanged, if index is greater than
    // size() or the allocation failed.
    template <int_without_narrowing T>
    bool insert(size_type index, T e, const std::nothrow_t & /*nothrow*/) noexcept
    {
        return list_insert(&first_, index, value_type{e}) == 0;
    }
    // As above; returns false, the list unchanged, if the allocation failed.
    template <int_without_narrowing T>
    bool insert_sorted(T e, const std::nothrow_t & /*nothrow*/) noexcept
    {
        return list_insert_sorted(&first_, value_type{e}) == 0;
    }
    // As above; returns no owner if an allocation failed.
    [[nodiscard]] std::optional<owned_list> copy(const std::nothrow_t & /*nothrow*/) const noexcept
    {
        node *made = nullptr;
        if (list_copy(first_, &made) != 0)
            return std::nullopt;
        return owned_list(made);
    }

    // Writes the values joined by " -> " and a newline, the line of
    // list_print, to stream (list_fprint); returns 0, or EOF if a write
    // failed or stream is null.
    int print(std::FILE *stream = stdout) const noexcept { return list_fprint(stream, first_); }

    // Equal when they hold the same values in the same order.
    friend bool operator==(const owned_list &a, const owned_list &b) noexcept
    {
        const node *tmp_a = a.first_;
        const node *tmp_b = b.first_;
        for (; tmp_a != nullptr && tmp_b != nullptr; tmp_a = tmp_a->next, tmp_b = tmp_b->next) {
            if (tmp_a->data != tmp_b->data)
                return false;
        }
        return tmp_a == tmp_b;
    }
    // The values compared in order, as for std::forward_list: the first that
    // differs decides, and a list before a longer one that it starts.
    friend std::strong_ordering operator<=>(const owned_list &a, const owned_list &b) noexcept
    {
        const node *tmp_a = a.first_;
        const node *tmp_b = b.first_;
        for (; tmp_a != nullptr && tmp_b != nullptr; tmp_a = tmp_a->next, tmp_b = tmp_b->next) {
            if (tmp_a->data != tmp_b->data)
                return tmp_a->data <=> tmp_b->data;
        }
        if (tmp_a == tmp_b)
            return std::strong_ordering::equal; // both ended
        return tmp_a == nullptr ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    friend bool operator==(const owned_list &l, std::nullptr_t) noexcept { return l.empty(); }

private:
    friend class inout_handle;

    node *first_ = nullptr;
};

// Building.

// A range that can be read once, whose values convert to int without
// narrowing: short, char or int, not long long, unsigned or double.
template <class R>
concept int_input_range = std::ranges::input_range<R> &&
    int_without_narrowing<std::ranges::range_reference_t<R>>;

// Returns an owned list of the values of r, in order, built in one pass, or
// no owner if an allocation failed, having released every node it built; an
// exception from r or from a conversion releases them too.
template <int_input_range R>
std::optional<owned_list> make_list(R &&r, const std::nothrow_t & /*nothrow*/)
{
    owned_list l;
    node *last = nullptr;
    for (auto &&e : r) {
        node *new_node = list_append(nullptr, value_type{std::forward<decltype(e)>(e)});
        if (new_node == nullptr)
            return std::nullopt;
        if (last == nullptr)
            l.reset(new_node);
        else
            last->next = new_node;
        last = new_node;
    }
    return l;
}

inline std::optional<owned_list> make_list(std::initializer_list<int> values,
                                           const std::nothrow_t & /*nothrow*/) noexcept
{
    return make_list<std::initializer_list<int> &>(values, std::nothrow);
}

#if LISTS_HPP_EXCEPTIONS
// As above, but throws std::bad_alloc if an allocation fails.
template <int_input_range R>
owned_list make_list(R &&r)
{
    std::optional<owned_list> l = make_list(std::forward<R>(r), std::nothrow);
    if (!l)
        throw std::bad_alloc();
    return std::move(*l);
}

inline owned_list make_list(std::initializer_list<int> values)
{
    return make_list<std::initializer_list<int> &>(values); // the template, not this again
}
#endif

// Releases every node of l whose value pred accepts, as l.remove_if(pred),
// and returns how many, as std::erase_if does for the standard containers.
// pred must not change l.
template <value_predicate Pred>
std::size_t erase_if(owned_list &l, Pred pred)
{
    return l.remove_if(std::move(pred));
}

// Releases every node of l holding a value equal to e, and returns how many,
// as std::erase does for the standard containers. It takes any arithmetic e,
// as it did when it took an int, but compares it by value rather than
// converting it: no node holds 3000000000 or 2.5.
template <class T>
requires std::is_arithmetic_v<T> || int_without_narrowing<T> std::size_t erase(owned_list &l, T e)
noexcept
{
    if constexpr (int_without_narrowing<T>)
        return l.remove(e);
    else if constexpr (std::is_integral_v<T>)
        return std::in_range<value_type>(e) ? l.remove(static_cast<value_type>(e)) : 0;
    else
        return l.remove_if([e](value_type data) { return data == e; });
}

// Handles lent to the C operations.

// What inout lends: the owner's handle, whose address the temporary converts
// to (a named one does not). When the full expression ends, the owner takes
// the handle that the call left there; until then it keeps its old one.
class inout_handle {
public:
    explicit inout_handle(owned_list &owner) noexcept : owner_(owner), l_(owner.first_) {}
    inout_handle(const inout_handle &) = delete;
    inout_handle &operator=(const inout_handle &) = delete;
    // The call kept, returned or freed the old first node: not released here.
    ~inout_handle() { owner_.first_ = l_; }

    operator node **() &&noexcept { return &l_; }

private:
    owned_list &owner_;
    node *l_;
};

// Passes l to a C operation that reads and may replace its handle:
// list_insert, list_delete_at, list_remove, list_reverse, list_sort,
// list_remove_all, list_concat, list_split, list_merge, list_unique,
// list_remove_if and list_insert_sorted, as in list_insert(lists::inout(l),
// 1, 99). When the full expression ends, l owns the first node that the
// operation left, or nothing if it emptied the list. Until then l keeps the
// old handle: the other arguments may read it, but nothing after the call in
// the same expression may, and no other inout or out of l may be in the same
// expression. The result converts only as a temporary: bound to a name it
// lends nothing. What the operation returns or takes is raw: a node from
// list_delete_at or a list from list_split leaks unless owned, and a list
// given to list_concat or list_merge from an owner's get() is released twice;
// the members l.delete_at, l.split, l.concat and l.merge do those safely.
inline inout_handle inout(owned_list &l) noexcept { return inout_handle(l); }

// list_copy never reads the handle it stores through, so an owner lent by
// inout would lose the list it held: found by argument-dependent lookup, this
// refuses list_copy(source, lists::inout(l)) at compile time (::list_copy,
// qualified, is not refused). Use out, or l.copy().
int list_copy(const node *l, inout_handle &&copy) = delete;

// What out lends: an owner, to list_copy's copy below and to nothing else.
class out_handle {
public:
    explicit out_handle(owned_list &owner) noexcept : owner_(owner) {}
    out_handle(const out_handle &) = delete;
    out_handle &operator=(const out_handle &) = delete;
    ~out_handle() = default;

private:
    friend int list_copy(const node *l, out_handle &&copy) noexcept;

    owned_list &owner_;
};

// Passes l to list_copy's out-parameter, as in list_copy(source.get(),
// lists::out(l)), the only operation that takes it: the others read their
// handle, and given out they do not compile. l owns the copy, the list that
// it held before is released (so l may be the source); on failure l is left
// empty. l.copy() returns the copy as a new owner instead.
inline out_handle out(owned_list &l) noexcept { return out_handle(l); }

// list_copy into the owner that out lends: as list_copy, then as above.
inline int list_copy(const node *l, out_handle &&copy) noexcept
{
    node *made = nullptr;
    int status = ::list_copy(l, &made);
    copy.owner_.reset(made);
    return status;
}

// Views of the values.

// The values of a list, first node first, as a standard view; it owns none.
// Source is where the first node comes from: a handle (node_type *), which
// the view keeps, or the address of an owner (owned_list * or const
// owned_list *), whose first node the view reads again at each begin(),
// empty() and front().
// (Not built on view_interface, which clang 14 cannot compile with libstdc++ 12.)
template <list_value T, class Source>
class value_view : public std::ranges::view_base {
public:
    using iterator = value_iterator<T>;
    using node_type = typename iterator::node_type;
    static constexpr bool reads_owner = !std::same_as<Source, node_type *>;

    value_view() noexcept requires(!reads_owner) = default;
    explicit value_view(Source source) noexcept : source_(source) {}

    iterator begin() const noexcept { return iterator(first()); }
    iterator end() const noexcept { return iterator(); }
    bool empty() const noexcept { return first() == nullptr; }
    // The first value; the view must not be empty.
    T &front() const noexcept { return first()->data; }

private:
    node_type *first() const noexcept
    {
        if constexpr (reads_owner)
            return source_->get();
        else
            return source_;
    }

    Source source_ = nullptr;
};

// The values of the list that l owns when the view is read, so that a view
// stays valid across any change to l: to change in place through an owner, to
// read only through a const one. A view of a temporary owner does not compile.
inline value_view<int, owned_list *> values(owned_list &l) noexcept
{
    return value_view<int, owned_list *>(&l);
}
inline value_view<const int, const owned_list *> values(const owned_list &l) noexcept
{
    return value_view<const int, const owned_list *>(&l);
}
value_view<int, owned_list *> values(owned_list &&) = delete;
value_view<const int, const owned_list *> values(const owned_list &&) = delete;

// The values from the node l (null allowed: the empty range) to the last
// node: to change in place through a node *, to read only through a const
// node *. The view keeps l itself, and nothing keeps its list alive: a view
// of an owner's get() is left dangling when the owner releases or replaces
// its first node (view the owner instead).
inline value_view<int, node *> values(node *l) noexcept { return value_view<int, node *>(l); }
inline value_view<const int, const node *> values(const node *l) noexcept
{
    return value_view<const int, const node *>(l);
}

} // namespace lists

// The iterators of a view from a handle designate nodes, not the view: they
// may outlive it. Those of a view of an owner are a position in the list as
// it was at begin(): an algorithm over a temporary one gives
// std::ranges::dangling rather than a position that a later change would
// leave stale.
template <class T, class Source>
inline constexpr bool std::ranges::enable_borrowed_range<lists::value_view<T, Source>> =
    !lists::value_view<T, Source>::reads_owner;

#undef LISTS_HPP_EXCEPTIONS
#endif // C++20
#undef LISTS_HPP_CPLUSPLUS
#endif // LISTS_HPP
