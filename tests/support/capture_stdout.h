// SPDX-License-Identifier: MIT
// Captures what a piece of code writes to standard output.
#ifndef CAPTURE_STDOUT_H
#define CAPTURE_STDOUT_H

#include <cstdio>
#include <functional>
#include <string>

// Runs write with standard output sent to a temporary file; returns the bytes
// written. Standard output is restored afterwards.
std::string capture_stdout(const std::function<void()> &write);

// Returns the whole contents of file, from its start, and closes it.
std::string read_and_close(std::FILE *file);

#endif
