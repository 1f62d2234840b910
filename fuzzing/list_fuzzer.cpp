// SPDX-License-Identifier: MIT
// libFuzzer target: the input is a sequence of list operations, each checked
// against std::forward_list<int>. A disagreement aborts with its description.
#include "model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    operation_decoder decoder({data, size});
    checked_list checked;
    while (auto op = decoder.next()) {
        std::string difference = checked.apply(*op);
        if (!difference.empty()) {
            std::fprintf(stderr, "%s: %s\n", describe(*op).c_str(), difference.c_str());
            std::abort();
        }
    }
    return 0;
}
