#include "cli/HandOver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int kExitCannotStart = 2;

// The folder of this program's file.
std::string programFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string();
    const std::string file(path, std::size_t(n));
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

int handOverToExport(char **argv)
{
    const std::string folder = programFolder();
    std::string tried;
    int cause = ENOENT;
    for (const char *place : {"/orvane-calc-export", "/../lib/orvane/orvane-calc-export"}) {
        const std::string program = folder + place;
        execv(program.c_str(), argv);
        // execv returns only when the program could not be started.
        cause = errno;
        tried += (tried.empty() ? "" : ", ") + program;
    }
    std::fprintf(stderr,
                 "cannot start orvane-calc-export, which writes pictures and reports (%s): %s\n",
                 tried.c_str(), std::strerror(cause));
    return kExitCannotStart;
}
