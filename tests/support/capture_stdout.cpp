// SPDX-License-Identifier: MIT
#include "capture_stdout.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Points descriptor 1 at a temporary file while write runs, then restores it and reads the file
// back.
std::string capture_stdout(const std::function<void()> &write)
{
    std::FILE *file = std::tmpfile();
    if (file == nullptr)
        std::abort();
    // Text buffered earlier must reach the old output, not the file.
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);

    write();

    // Buffered text must reach the file before the descriptor changes back.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);

    return read_and_close(file);
}

std::string read_and_close(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}
