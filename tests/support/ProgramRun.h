#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct ProgramResult {
    int status = -1; // the exit status; -1 when it did not exit normally
    std::string out;
};

// Runs the built program as a user would from a shell: `args` is the rest of the command
// line. Captures its standard output, and its standard error too when asked.
inline ProgramResult RunProgram(const std::string& args, bool withErrors = false) {
    std::string command =
        std::string("'") + TWINEXIT_BINARY + "' " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    ProgramResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace testing_support
