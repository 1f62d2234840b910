// The version: the headers' macros agree with one another and with the
// library that the tests run with.
#include "lists.h"

#include <gtest/gtest.h>

#include <string>

// The number compares in the preprocessor.
#if !defined(LISTS_VERSION_NUMBER) || LISTS_VERSION_NUMBER < 10300
#error "LISTS_VERSION_NUMBER is not a number of at least 10300 in #if"
#endif

namespace {

TEST(ListGetVersion, IsTheHeadersVersionNumber)
{
    EXPECT_EQ(list_get_version(), static_cast<unsigned>(LISTS_VERSION_NUMBER));
    EXPECT_EQ(LISTS_VERSION_NUMBER,
              LISTS_VERSION_MAJOR * 10000 + LISTS_VERSION_MINOR * 100 + LISTS_VERSION_PATCH);
    EXPECT_EQ(std::string(LISTS_VERSION), std::to_string(LISTS_VERSION_MAJOR) + "." +
                                              std::to_string(LISTS_VERSION_MINOR) + "." +
                                              std::to_string(LISTS_VERSION_PATCH));
}

} // namespace
