// SPDX-License-Identifier: MIT
#include "process.h"

#include "capture_stdout.h"

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable.
extern char **environ;

namespace {

// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and stay unchanged while it is used. The null at the end is how posix_spawn finds the end of an
// array.
std::vector<char *> null_terminated(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

process_result run_process(const std::string &path, const std::vector<std::string> &arguments,
                           const std::vector<std::string> &environment)
{
    std::vector<std::string> argv_strings{path};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_strings;
    for (char **entry = environ; *entry != nullptr; entry++)
        env_strings.emplace_back(*entry);
    env_strings.insert(env_strings.end(), environment.begin(), environment.end());
    std::vector<char *> argv = null_terminated(argv_strings);
    std::vector<char *> envp = null_terminated(env_strings);

    // Files rather than pipes: the parent reads only after waitpid, and a child that filled a pipe
    // nobody was reading would block for ever.
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    if (out == nullptr || err == nullptr)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);

    process_result result;
    pid_t pid;
    int wait_status;
    // The order matters: pid is set only by a successful spawn, and wait_status only by a
    // successful wait. If either fails, or a signal ends the child, status keeps its -1.
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0 &&
        waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status))
        result.status = WEXITSTATUS(wait_status);
    posix_spawn_file_actions_destroy(&actions);
    result.out = read_and_close(out);
    result.err = read_and_close(err);
    return result;
}
