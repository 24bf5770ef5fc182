// Time of a plain command-line analysis as a whole process (`orvane-calc
// FILE`: start, dynamic loading, reading, analysis, design, lines, exit)
// against a process that only starts and exits with Qt Core loaded, this
// program itself run with --core-only. The two take turns, so that both see
// the same load of the machine; prints the median and the least of each
// (wall clock and processor time of the child, ms) and their ratio beside
// its bound (1.4).
//
//   process_start [-n RUNS] ORVANE_CALC [PROJECT.orv]
//
// Without a project, the default new project is written to a temporary
// file first (orvane-calc --new).

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kBound = 1.4;

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Run {
    double wall = 0;
    double cpu = 0;
    int status = -1;
};

// Runs the program with its output thrown away.
Run runOnce(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    Run run;
    const double begin = now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = now() - begin;
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
              + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double least(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

std::string selfPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--core-only") == 0) {
        QCoreApplication app(argc, argv);
        return 0;
    }
    int runs = 30;
    int k = 1;
    if (k + 1 < argc && std::strcmp(argv[k], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[k + 1]));
        k += 2;
    }
    if (k >= argc) {
        std::fprintf(stderr, "usage: process_start [-n RUNS] ORVANE_CALC [PROJECT.orv]\n");
        return 2;
    }
    const std::string calc = argv[k];
    std::string project = k + 1 < argc ? argv[k + 1] : std::string();
    char folder[] = "/tmp/process_start.XXXXXX";
    if (project.empty()) {
        if (!mkdtemp(folder)) {
            std::perror("mkdtemp");
            return 2;
        }
        project = std::string(folder) + "/default.orv";
        if (runOnce({calc, "--new", project}).status != 0) {
            std::fprintf(stderr, "%s --new failed\n", calc.c_str());
            return 2;
        }
    }
    const std::vector<std::string> analysis = {calc, project};
    const std::vector<std::string> core = {selfPath(), "--core-only"};
    if (runOnce(analysis).status != 0) {
        std::fprintf(stderr, "%s %s did not succeed\n", calc.c_str(), project.c_str());
        return 2;
    }
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (int n = 0; n < runs; ++n) {
        for (int which = 0; which < 2; ++which) {
            const Run r = runOnce(which == 0 ? analysis : core);
            wall[which].push_back(r.wall);
            cpu[which].push_back(r.cpu);
        }
    }
    if (!project.empty() && project.rfind(folder, 0) == 0) {
        std::remove(project.c_str());
        rmdir(folder);
    }
    std::printf("%d runs each, taking turns (ms)      median wall  least wall  median cpu\n", runs);
    std::printf("orvane-calc FILE (plain analysis)   %11.2f %11.2f %11.2f\n", median(wall[0]),
                least(wall[0]), median(cpu[0]));
    std::printf("Qt Core process, start and exit     %11.2f %11.2f %11.2f\n", median(wall[1]),
                least(wall[1]), median(cpu[1]));
    std::printf("ratio (median wall) %.2f, (least wall) %.2f; bound %.1f\n",
                median(wall[0]) / median(wall[1]), least(wall[0]) / least(wall[1]), kBound);
    return 0;
}
