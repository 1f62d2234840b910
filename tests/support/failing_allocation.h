// SPDX-License-Identifier: MIT
// An allocation failure armed for a scope: the n-th call of malloc from its
// construction fails (none for 0). If that call never came, the scope's end
// disarms it and fails the test, so that a regression that skips an
// allocation is reported where it is, not by a failure in whatever test
// allocates next.
#ifndef FAILING_ALLOCATION_H
#define FAILING_ALLOCATION_H

#include "allocations.h"

#include <gtest/gtest.h>

namespace allocations {

class failing_allocation {
public:
    explicit failing_allocation(unsigned long n) : n_(n) { fail_nth(n); }
    failing_allocation(const failing_allocation &) = delete;
    failing_allocation &operator=(const failing_allocation &) = delete;
    ~failing_allocation()
    {
        if (failure_pending()) {
            fail_nth(0);
            ADD_FAILURE() << "allocation " << n_ << " was armed to fail and never made";
        }
    }

private:
    unsigned long n_;
};

} // namespace allocations

#endif
