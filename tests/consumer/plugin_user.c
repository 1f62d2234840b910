// SPDX-License-Identifier: MIT
/* Calls into the consumer's shared object. */
#include <stdio.h>

int plugin_count(int n);

int main(void)
{
    printf("%i\n", plugin_count(5));
    return 0;
}
