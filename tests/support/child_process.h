#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Starts `program` with `args` as a child process, its standard output and error written to the
// given files, in `cwd` when one is given. A window it opens is SDL's off-screen one and its
// sound goes nowhere, so programs run alike on a desktop and in CI.
pid_t StartProgram(const char* program, const std::vector<std::string>& args,
                   const std::filesystem::path& out, const std::filesystem::path& err,
                   const std::filesystem::path& cwd = {});
// Waits for the child to end: its exit code, or 128 + the signal that ended it.
int WaitForExit(pid_t pid);

}  // namespace test_support
