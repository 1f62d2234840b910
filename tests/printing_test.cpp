// SPDX-License-Identifier: MIT
// Writing a list to standard output.
#include "capture_stdout.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(ListPrint, WritesTheValuesJoinedByArrowsOnOneLine)
{
    struct case_ {
        std::vector<int> values;
        std::string line;
    } cases[] = {
        {{}, "\n"},
        {{5}, "5\n"},
        {{1, 99, 2, 3}, "1 -> 99 -> 2 -> 3\n"},
        {{-7, 0}, "-7 -> 0\n"},
        {{INT_MIN, INT_MAX}, "-2147483648 -> 2147483647\n"},
    };
    for (const case_ &c : cases) {
        lists::owned_list l = make_list(c.values);
        EXPECT_EQ(capture_stdout([&] { list_print(l.get()); }), c.line);
        EXPECT_EQ(values_of(l.get()), c.values) << "printing changed the list";
    }
}

} // namespace
