// Runs the built converter as a separate process and collects what it printed and its exit
// code, for tests of the program's command line.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace Zorv::Testing {

struct ProgramResult {
    int exitCode = -1;  // as the shell sees it: -1 from the program is 255
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `program args...` through the shell; `prefix` (shell commands such as a ulimit) runs
// first in the same shell.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& prefix = "") {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    static int runs = 0;
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    const std::string outPath = (dir / ("remaker-out-" + tag)).string();
    const std::string errPath = (dir / ("remaker-err-" + tag)).string();
    std::string command = prefix + (prefix.empty() ? "" : "; ") + "exec " + ShellQuote(program);
    for (const std::string& a : args) command += " " + ShellQuote(a);
    command = "/bin/bash -c " + ShellQuote(command) + " >" + ShellQuote(outPath) + " 2>" + ShellQuote(errPath);
    ProgramResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

#ifdef REMAKER_BINARY
inline ProgramResult RunRemakerProgram(const std::vector<std::string>& args, const std::string& prefix = "") {
    return RunProgram(REMAKER_BINARY, args, prefix);
}
#endif

}  // namespace Zorv::Testing
