// SPDX-License-Identifier: MIT
// The version: the headers' macros agree with one another and with the
// library that the tests run with.
#include "lists.h"

#include <gtest/gtest.h>

#include <cstdio>

// The number compares in the preprocessor.
#if !defined(LISTS_VERSION_NUMBER) || LISTS_VERSION_NUMBER < 10300
#error "LISTS_VERSION_NUMBER is not a number of at least 10300 in #if"
#endif

namespace {

// The library a program runs with is the one its headers describe.
TEST(ListGetVersion, IsTheHeadersVersionNumber)
{
    EXPECT_EQ(list_get_version(), static_cast<unsigned>(LISTS_VERSION_NUMBER));
}

// The string is the version of the project that the build system read from
// the header's parts, and the number is that version in its documented
// form, major * 10000 + minor * 100 + patch, read back from the string.
TEST(ListsVersion, IsTheProjectsVersionAndTheNumberItsDocumentedForm)
{
    EXPECT_STREQ(LISTS_VERSION, PROJECT_VERSION);
    unsigned major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(LISTS_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    EXPECT_LT(minor, 100u);
    EXPECT_LT(patch, 100u);
    EXPECT_EQ(static_cast<unsigned>(LISTS_VERSION_NUMBER), major * 10000 + minor * 100 + patch);
}

} // namespace
