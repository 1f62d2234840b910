// SPDX-License-Identifier: MIT
// Runs a program as a process of its own and collects what it wrote.
#ifndef PROCESS_H
#define PROCESS_H

#include <string>
#include <vector>

struct process_result {
    int status = -1; // the exit status; -1 if the process did not exit normally
    std::string out; // what it wrote to standard output
    std::string err; // what it wrote to standard error
};

// Runs path with arguments, its environment being this process's plus the
// NAME=value entries of environment, and waits for it to end.
process_result run_process(const std::string &path, const std::vector<std::string> &arguments = {},
                           const std::vector<std::string> &environment = {});

#endif
