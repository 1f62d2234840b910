// The iterator's postfix increment and arrow, which the standard algorithms
// in lists_hpp_test.cpp do not reach.
#include "list_testing.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueIterator, PostfixIncrementMovesOnAndReturnsWhereItWas)
{
    lists::owned_list l = make_list({7, 8});
    lists::value_iterator it = lists::values(l.get()).begin();
    lists::value_iterator before = it++;
    EXPECT_EQ(before.node(), l.get());
    EXPECT_EQ(it.node(), l->next);
    EXPECT_EQ(before.operator->(), &l->data);
    EXPECT_EQ(it.operator->(), &l->next->data);
    EXPECT_EQ((it++).node(), l->next);
    EXPECT_EQ(it, lists::values(l.get()).end());
}

} // namespace
