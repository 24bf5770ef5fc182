// Time from a program's start to its first window on the X server: mapped
// (the server's MapNotify) and first painted (the window's pixels show more
// than a blank background), and the processor time the program had used by
// then (all its threads), which a busy machine changes far less than the
// elapsed time. Runs the program several times on $DISPLAY and prints the
// median and the spread of each, in milliseconds.
//
//   first_paint [-n RUNS] PROGRAM [ARGUMENTS...]
//
// Polling tools (xdotool search --sync waits in steps of half a second)
// cannot see times of a tenth of a second; this listens to the server.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The top band of the window (menu and tool bar) holds icons and text once
// painted: many colours instead of one.
bool painted(Display *display, Window window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable)
        return false;
    const int height = std::min(a.height, 120);
    XImage *image =
        XGetImage(display, window, 0, 0, unsigned(a.width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::set<unsigned long> colours;
    for (int y = 0; y < height && colours.size() < 16; y += 3)
        for (int x = 0; x < a.width && colours.size() < 16; x += 3)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return colours.size() >= 16;
}

// Processor time of all threads of a process so far (ms).
double processorTime(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double total = 0;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (FILE *f = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long ns = 0;
            if (std::fscanf(f, "%llu", &ns) == 1)
                total += double(ns) / 1e6;
            std::fclose(f);
        }
    }
    closedir(dir);
    return total;
}

struct Times {
    double mapped = -1;
    double painted = -1;
    double processor = -1;
};

Times runOnce(Display *display, char **program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    Times times;
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    Window window = 0;
    const double deadline = start + 20000;
    while (!window && now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect
                && event.xmap.event == root) {
                window = event.xmap.window;
                times.mapped = now() - start;
                break;
            }
        }
        if (!window)
            usleep(200);
    }
    while (window && now() < deadline) {
        if (painted(display, window)) {
            times.painted = now() - start;
            times.processor = processorTime(child);
            break;
        }
        usleep(500);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return times;
}

void report(const char *what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty() || values.front() < 0) {
        std::printf("%-28s not seen\n", what);
        return;
    }
    std::printf("%-28s median %7.1f ms   min %7.1f   max %7.1f   (%zu runs)\n", what,
                values[values.size() / 2], values.front(), values.back(), values.size());
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 9;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [-n RUNS] PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    std::vector<double> mapped;
    std::vector<double> painted;
    std::vector<double> processor;
    for (int k = 0; k < runs; ++k) {
        const Times t = runOnce(display, argv + first);
        mapped.push_back(t.mapped);
        painted.push_back(t.painted);
        processor.push_back(t.processor);
        usleep(300000);
    }
    report("start to window mapped", mapped);
    report("start to first paint", painted);
    report("processor time until then", processor);
    XCloseDisplay(display);
    return 0;
}
