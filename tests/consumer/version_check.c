// SPDX-License-Identifier: MIT
/*
 * The version macros agree with each other and with PACKAGE_VERSION, and the
 * library linked with is the same version.
 */
#include <lists.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    char parts[32];
    snprintf(parts, sizeof parts, "%d.%d.%d", LISTS_VERSION_MAJOR, LISTS_VERSION_MINOR,
             LISTS_VERSION_PATCH);
    if (strcmp(LISTS_VERSION, PACKAGE_VERSION) != 0 || strcmp(parts, PACKAGE_VERSION) != 0) {
        fprintf(stderr, "headers say %s (%s), the package %s\n", LISTS_VERSION, parts,
                PACKAGE_VERSION);
        return 1;
    }
    if (list_get_version() != LISTS_VERSION_NUMBER) {
        fprintf(stderr, "headers say %d, the library %u\n", LISTS_VERSION_NUMBER,
                list_get_version());
        return 1;
    }
    puts(LISTS_VERSION);
    return 0;
}
