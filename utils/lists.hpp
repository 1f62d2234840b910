// SPDX-License-Identifier: MIT
// lists.hpp - C++ ownership and iteration over the lists of lists.h.
//
// owned_list owns a whole list and releases it with list_destroy. inout(l)
// lends one to the operations that take a handle address, out(l) to an
// out-parameter. make_list builds one from a range of values. values(l) is a
// forward range over the values: of an owner's current list, or from a
// handle to the last node. erase_if and erase release the nodes that match.
// None adds state to the nodes; every change to the links of an existing list
// goes through lists.h but erase_if's, which inlines its predicate. Only
// make_list throws, and erase_if what its predicate throws; nothing else can
// fail. See lists.hpp(3).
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

#include <concepts>
#include <cstddef>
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

// Ownership of handles lent to one call.

// What inout and out lend: a handle, whose address converts to the call's
// list ** argument. When the full expression ends, the owner takes the handle
// that the call left there. Until then the owner keeps its old list.
enum class lending { in_and_out, out };

template <lending Lending>
class lent_handle {
public:
    explicit lent_handle(owned_list &owner) noexcept : owner_(owner)
    {
        if constexpr (Lending == lending::in_and_out)
            l_ = owner.get();
    }
    lent_handle(const lent_handle &) = delete;
    lent_handle &operator=(const lent_handle &) = delete;

    ~lent_handle()
    {
        // The call kept, returned or freed the old first node that inout
        // lent; out lent nothing, and the owner's old list is released here.
        if constexpr (Lending == lending::in_and_out)
            static_cast<void>(owner_.release());
        owner_.reset(l_);
    }

    operator ::list **() noexcept { return &l_; }

private:
    owned_list &owner_;
    ::list *l_ = nullptr;
};

using inout_handle = lent_handle<lending::in_and_out>;
using out_handle = lent_handle<lending::out>;

// Passes l to an operation that reads and may replace its handle: list_insert,
// list_delete_at, list_remove, list_reverse, list_sort, list_remove_all,
// list_concat, list_split, list_merge, list_unique, list_remove_if and
// list_insert_sorted, as in
// list_insert(lists::inout(l), 1, 99). When the full expression ends, l owns
// the first node that the operation left, or nothing if it emptied the list.
// Until then l keeps the old handle: the other arguments may read it, but
// nothing after the call in the same expression may, and no other inout or
// out of l may be in the same expression.
inline inout_handle inout(owned_list &l) noexcept { return inout_handle(l); }

// Passes l to an operation's out-parameter, which it only stores through:
// list_copy's copy, as in list_copy(source.get(), lists::out(l)). The
// operation is lent the empty handle; when the full expression ends, l owns
// what the operation stored, and the list that l held before is released
// (so l may be the source). If the operation stored nothing, as list_copy
// on failure, l is left empty. The same rules as for inout hold.
inline out_handle out(owned_list &l) noexcept { return out_handle(l); }

// list_copy never reads the handle it stores through, so an owner lent by
// inout would lose the list it held: found by argument-dependent lookup, this
// refuses list_copy(source, lists::inout(l)) at compile time. Use out.
int list_copy(const ::list *l, inout_handle &&copy) = delete;

// Building.

// The type of the values that a node holds.
using value_type = decltype(::list::data);

// A T converts to int without narrowing: int{e} is well-formed.
template <class T>
concept int_without_narrowing = requires
{
    value_type{std::declval<T>()};
};

// A range that can be read once, whose values convert to int without
// narrowing: short, char or int, not long long, unsigned or double.
template <class R>
concept int_input_range = std::ranges::input_range<R> &&
    int_without_narrowing<std::ranges::range_reference_t<R>>;

// Returns an owned list of the values of r, in order, built in one pass.
// Throws std::bad_alloc if an allocation fails, having released every node
// built; an exception from r or from a conversion releases them too.
template <int_input_range R>
owned_list make_list(R &&r)
{
    owned_list l;
    ::list *last = nullptr;
    for (auto &&e : r) {
        ::list *new_node = list_append(nullptr, value_type{std::forward<decltype(e)>(e)});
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

// Iteration.

// int, or const int to only read the values.
template <class T>
concept list_value = std::same_as<std::remove_const_t<T>, value_type>;

// Walks the values of a list, as T &. Two iterators are equal when they stand
// on the same node; the default iterator is the end of any list.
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
// node: to change in place through a list *, to read only through a const
// list *. l must name a handle: a computed pointer, such as the get() of an
// owner, does not compile, for nothing keeps its list alive (view the owner).
inline value_view<int, ::list *> values(::list *const &l) noexcept
{
    return value_view<int, ::list *>(l);
}
inline value_view<const int, const ::list *> values(const ::list *const &l) noexcept
{
    return value_view<const int, const ::list *>(l);
}
value_view<int, ::list *> values(::list *&&) = delete;
value_view<const int, const ::list *> values(const ::list *&&) = delete;

// A predicate on the values of a list, called on each as const int &.
template <class P>
concept value_predicate = std::predicate<P &, const value_type &>;

// Releases every node of l whose value pred accepts, calling it once per
// node from the first, keeps the order of the others and returns how many it
// released, as std::erase_if does for the standard containers. It relinks the
// nodes itself, with pred inlined, and frees each with std::free before it
// returns. If pred throws, l still owns a well-formed list: the nodes it
// accepted so far are gone, the others all there.
template <value_predicate Pred>
std::size_t erase_if(owned_list &l, Pred pred)
{
    constexpr std::size_t batch = 16;
    // The nodes unlinked so far, chained in order through their own links and
    // released sixteen at a time, while they are still in the cache but apart
    // from the walk, and when erase_if returns or pred throws.
    class removed_chain {
    public:
        removed_chain() = default;
        removed_chain(const removed_chain &) = delete;
        removed_chain &operator=(const removed_chain &) = delete;
        ~removed_chain() { release(); }

        void add(::list *old) noexcept
        {
            *end_ = old;
            end_ = &old->next;
            if (++held_ == batch)
                release();
        }

    private:
        void release() noexcept
        {
            *end_ = nullptr;
            list_destroy(first_);
            first_ = nullptr;
            end_ = &first_;
            held_ = 0;
        }

        ::list *first_ = nullptr;
        ::list **end_ = &first_;
        std::size_t held_ = 0;
    } removed;
    std::size_t nbr_removed = 0;
    while (l != nullptr && pred(std::as_const(l->data))) {
        ::list *old = l.release();
        l.reset(old->next);
        removed.add(old);
        nbr_removed++;
    }
    if (l == nullptr)
        return nbr_removed;
    for (::list *tmp = l.get(); tmp->next != nullptr;) {
        if (pred(std::as_const(tmp->next->data))) {
            ::list *old = tmp->next;
            tmp->next = old->next;
            removed.add(old);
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

// The iterators of a view from a handle designate nodes, not the view: they
// may outlive it. Those of a view of an owner are a position in the list as
// it was at begin(): an algorithm over a temporary one gives
// std::ranges::dangling rather than a position that a later change would
// leave stale.
template <class T, class Source>
inline constexpr bool std::ranges::enable_borrowed_range<lists::value_view<T, Source>> =
    !lists::value_view<T, Source>::reads_owner;

#endif // C++20
#undef LISTS_HPP_CPLUSPLUS
#endif // LISTS_HPP
