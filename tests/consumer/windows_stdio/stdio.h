// SPDX-License-Identifier: MIT
/*
 * A stand-in for the C library's <stdio.h> in windows.cmake's checks, which
 * have no Windows headers: what lists.h takes from it, as MSVC's names it.
 */
#ifndef WINDOWS_STDIO_STAND_IN_H
#define WINDOWS_STDIO_STAND_IN_H

typedef struct _iobuf FILE;
#define EOF (-1)

#endif
