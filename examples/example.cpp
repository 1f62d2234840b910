// Owns a list by RAII and reads it with the standard algorithms.
#include <lists.hpp>

#include <algorithm>
#include <cstdio>
#include <numeric>

int main()
{
    lists::owned_list l;
    for (int e : {2, 3, 1, 4}) {
        list *first = list_append(l.get(), e);
        if (first == nullptr) {
            std::fputs("example_cpp: out of memory\n", stderr);
            return 1;
        }
        static_cast<void>(l.release()); // the old first node now follows first
        l.reset(first);
    }

    auto values = lists::values(l.get());
    std::printf("%td values, sum %i, largest %i\n", std::ranges::distance(values),
                std::accumulate(values.begin(), values.end(), 0), std::ranges::max(values));
    list_print(l.get());
}
