// SPDX-License-Identifier: MIT
/* Dropping list_append's result loses the node: with IGNORE_RESULT defined,
 * this unit must not build under -Werror. */
#include "lists.h"

int main(void)
{
#ifdef IGNORE_RESULT
    list_append(NULL, 1);
#else
    list_destroy(list_append(NULL, 1));
#endif
    return 0;
}
