// SPDX-License-Identifier: MIT
// Writing a list to a stream and to standard output.
#include "capture_stdout.h"
#include "list_testing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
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
        {{10, -100, 1'000, -12'345, 100'001, -9'999'999}, // each count of digits
         "10 -> -100 -> 1000 -> -12345 -> 100001 -> -9999999\n"},
    };
    for (const case_ &c : cases) {
        lists::owned_list l = make_list(c.values);
        EXPECT_EQ(capture_stdout([&] { list_print(l.get()); }), c.line);
        EXPECT_EQ(values_of(l.get()), c.values) << "printing changed the list";
    }
}

// The line of values, as list_print's contract gives it.
std::string line_of(const std::vector<int> &values)
{
    std::string line;
    for (std::size_t ind = 0; ind < values.size(); ind++)
        line += (ind == 0 ? "" : " -> ") + std::to_string(values[ind]);
    return line + "\n";
}

// Short lists, and long ones whose line takes several pieces of the
// library's buffer, ending at and around the points where a piece is written.
std::vector<std::vector<int>> lines_to_write()
{
    std::vector<std::vector<int>> found = {{}, {5}, {1, 99, 2, 3}, {-7, 0}, {INT_MIN, INT_MAX}};
    for (std::size_t n : {272, 273, 274, 1'000, 5'000})
        found.emplace_back(n, INT_MIN);
    for (std::size_t n : {400, 819, 820, 821, 30'000}) {
        std::vector<int> values(n);
        for (std::size_t ind = 0; ind < n; ind++)
            values[ind] = static_cast<int>(ind * 7919 % 200'003) - 100'000;
        found.push_back(values);
    }
    return found;
}

TEST(ListFprint, WritesTheLineOfListPrintToTheStream)
{
    for (const std::vector<int> &values : lines_to_write()) {
        SCOPED_TRACE(::testing::Message() << values.size() << " values");
        lists::owned_list l = make_list(values);
        std::FILE *file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(list_fprint(file, l.get()), 0);
        EXPECT_EQ(read_and_close(file), line_of(values));
        EXPECT_EQ(capture_stdout([&] { list_print(l.get()); }), line_of(values));
        EXPECT_EQ(values_of(l.get()), values) << "printing changed the list";
    }
}

TEST(ListFprint, NullStreamReturnsEof)
{
    lists::owned_list l = make_list({1});
    EXPECT_EQ(list_fprint(nullptr, l.get()), EOF);
}

// Streams that refuse the line, at its first byte or part of the way through.
TEST(ListFprint, ReturnsEofWhenAWriteFails)
{
    std::vector<std::vector<int>> lists_written = {{}, {1, 2, 3}, std::vector<int>(5'000, -1)};
    struct case_ {
        const char *name;
        std::FILE *(*open)(std::vector<char> &buffer);
        std::size_t fits; // the bytes of the line that the stream takes, at most
    } cases[] = {
        {"read-only stream", [](std::vector<char> &) { return std::fopen("/dev/null", "r"); }, 0},
        {"/dev/full, unbuffered",
         [](std::vector<char> &) {
             std::FILE *full = std::fopen("/dev/full", "w");
             if (full != nullptr)
                 std::setvbuf(full, nullptr, _IONBF, 0);
             return full;
         },
         0},
        // Full once its buffer (a page or so) is: only the long line fails.
        {"/dev/full, buffered", [](std::vector<char> &) { return std::fopen("/dev/full", "w"); },
         4'096},
        // Takes the library's first piece of a long line, not the second.
        {"memory of 5,000 bytes, unbuffered",
         [](std::vector<char> &buffer) {
             buffer.assign(5'000, '\0');
             std::FILE *memory = fmemopen(buffer.data(), buffer.size(), "w");
             if (memory != nullptr)
                 std::setvbuf(memory, nullptr, _IONBF, 0);
             return memory;
         },
         5'000},
    };
    for (const case_ &c : cases) {
        for (const std::vector<int> &values : lists_written) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << values.size() << " values");
            std::vector<char> buffer;
            std::FILE *stream = c.open(buffer);
            ASSERT_NE(stream, nullptr);
            lists::owned_list l = make_list(values);
            bool fails = line_of(values).size() > c.fits;
            EXPECT_EQ(list_fprint(stream, l.get()), fails ? EOF : 0);
            std::fclose(stream);
        }
    }
}

} // namespace
