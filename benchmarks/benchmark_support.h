// Helpers shared by the benchmark sources.
#ifndef BENCHMARK_SUPPORT_H
#define BENCHMARK_SUPPORT_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The fastest repetition is the one least disturbed by the rest of the
// machine; it is reported beside the median and the coefficient of variation.
inline void fastest(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", [](const std::vector<double> &times) {
        return *std::min_element(times.begin(), times.end());
    });
}

// Registers the whole-list operations' benchmarks (whole_lists_benchmark.cpp).
void register_whole_list_benchmarks();

#endif
