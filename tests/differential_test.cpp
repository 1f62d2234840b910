// SPDX-License-Identifier: MIT
// Random sequences of every operation, checked step by step against
// std::forward_list<int>. Each seed names a sequence that can be run again.
#include "model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

class Differential : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Differential, AgreesWithForwardList)
{
    const std::uint32_t seed = GetParam();
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(3 * 4000);
    for (std::uint8_t &byte : bytes)
        byte = static_cast<std::uint8_t>(random());

    operation_decoder decoder(bytes);
    checked_list checked;
    int step = 0;
    while (auto op = decoder.next()) {
        std::string difference = checked.apply(*op);
        ASSERT_EQ(difference, "") << "seed " << seed << ", step " << step << ": " << describe(*op);
        step++;
    }
}

// Each test is named by its seed: Seeds/Differential.AgreesWithForwardList/<seed>.
INSTANTIATE_TEST_SUITE_P(Seeds, Differential, ::testing::Range<std::uint32_t>(1, 17),
                         [](const ::testing::TestParamInfo<std::uint32_t> &info) {
                             return std::to_string(info.param);
                         });

} // namespace
