// SPDX-License-Identifier: MIT
// The demonstration program, run as a process of its own. BASICS is the
// program; BASICS_FAILING_MALLOC is the same program built with allocations
// that fail on request.
#include "process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(Demonstration, PrintsTheEditedListAndExitsZero)
{
    for (const auto &arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"9", "--help", "-"}}) {
        process_result run = run_process(BASICS, arguments);
        EXPECT_EQ(run.out, "1 -> 99 -> 2 -> 3\n") << arguments.size() << " arguments";
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

TEST(Demonstration, ReportsEachFailedAllocationAndReleasesWhatItHeld)
{
    for (int n = 1; n <= 4; n++) {
        SCOPED_TRACE(::testing::Message() << "allocation " << n << " fails");
        process_result run =
            run_process(BASICS_FAILING_MALLOC, {}, {"LISTS_FAIL_ALLOCATION=" + std::to_string(n)});
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "basics: out of memory\n");
        EXPECT_EQ(run.status, 1);
    }
}

// Standard output that cannot take the line: the program says why and fails. A
// list left unreleased would fail the sanitizer builds' run at exit.
TEST(Demonstration, ReportsAFailedWriteAndReleasesWhatItHeld)
{
    struct case_ {
        const char *redirection; // of the program's standard output, by the shell
        int error;
    } cases[] = {{">/dev/full", ENOSPC}, {">&-", EBADF}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.redirection);
        process_result run =
            run_process("/bin/sh", {"-c", std::string("exec \"$0\" ") + c.redirection, BASICS});
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("basics: ") + std::strerror(c.error) + "\n");
        EXPECT_EQ(run.status, 1);
    }
}

TEST(Demonstration, MakesFourAllocationsOnly)
{
    process_result run = run_process(BASICS_FAILING_MALLOC, {}, {"LISTS_FAIL_ALLOCATION=5"});
    EXPECT_EQ(run.out, "1 -> 99 -> 2 -> 3\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

} // namespace
