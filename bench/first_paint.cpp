// Time from a program's start to its first window on the X server: mapped
// (the server's MapNotify) and first painted (the window's pixels show more
// than a blank background), and the processor time the program had used by
// then (all its threads), which a busy machine changes far less than the
// elapsed time. Runs the program several times on $DISPLAY and prints the
// median and the spread of each, in milliseconds.
//
//   first_paint [-n RUNS] [--analyse] [--compare-gl] PROGRAM [ARGUMENTS...]
//
// --analyse: once painted, the window is sent F5 (分析) and left until its
// processor time stops growing; then its memory (resident and proportional
// set, MiB) is read and its picture kept. --compare-gl: the runs take turns
// between the program as it chooses (QT_XCB_GL_INTEGRATION unset) and the
// xcb platform's OpenGL integration forced on (QT_XCB_GL_INTEGRATION=
// xcb_glx), both figures are printed side by side, and the pictures of the
// two after the analysis are compared pixel by pixel. A window manager
// should run on the display (the window must get the focus for F5).
//
// Polling tools (xdotool search --sync waits in steps of half a second)
// cannot see times of a tenth of a second; this listens to the server.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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

// A field of /proc/PID/smaps_rollup in MiB, or −1.
double memoryField(pid_t pid, const char *field)
{
    FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/smaps_rollup").c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    double value = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            value = std::atof(line + n + 1) / 1024;
            break;
        }
    }
    std::fclose(f);
    return value;
}

using Picture = std::vector<unsigned long>;

Picture picture(Display *display, Window window)
{
    XWindowAttributes a;
    Picture pixels;
    if (!XGetWindowAttributes(display, window, &a))
        return pixels;
    XImage *image =
        XGetImage(display, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.push_back(unsigned(a.width));
    pixels.push_back(unsigned(a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// Presses and releases a key in the window, as the keyboard would.
void sendKey(Display *display, Window window, KeySym key)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    event.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    XFlush(display);
}

// Waits until the program's processor time grows by less than a
// millisecond in half a second (at most ten seconds).
void waitIdle(pid_t pid)
{
    double last = processorTime(pid);
    for (int k = 0; k < 20; ++k) {
        usleep(500000);
        const double now = processorTime(pid);
        if (now - last < 1)
            return;
        last = now;
    }
}

struct Times {
    double mapped = -1;
    double painted = -1;
    double processor = -1;
    double rss = -1;
    double pss = -1;
    bool analysed = false;
    Picture shown;
};

// The variable the program reads for the xcb platform's OpenGL integration.
constexpr const char *kGlIntegration = "QT_XCB_GL_INTEGRATION";

Times runOnce(Display *display, char **program, bool analyse, bool forceGl)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    Times times;
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        if (forceGl)
            setenv(kGlIntegration, "xcb_glx", 1);
        else
            unsetenv(kGlIntegration);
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
    if (window && analyse && times.painted >= 0) {
        // The status bar's note of the opened file stays two seconds.
        waitIdle(child);
        while (now() - start < 2500)
            usleep(50000);
        const Picture before = picture(display, window);
        sendKey(display, window, XK_F5);
        waitIdle(child);
        times.shown = picture(display, window);
        times.analysed = times.shown != before;
        times.rss = memoryField(child, "Rss");
        times.pss = memoryField(child, "Pss");
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return times;
}

void report(const char *what, std::vector<double> values, const char *unit = "ms")
{
    std::sort(values.begin(), values.end());
    if (values.empty() || values.front() < 0) {
        std::printf("%-32s not seen\n", what);
        return;
    }
    std::printf("%-32s median %7.1f %-3s  min %7.1f   max %7.1f   (%zu runs)\n", what,
                values[values.size() / 2], unit, values.front(), values.back(), values.size());
}

// Pixels that differ between two pictures; all of them when the sizes differ.
std::size_t differingPixels(const Picture &a, const Picture &b)
{
    if (a.size() != b.size() || a.size() < 2 || a[0] != b[0])
        return std::max(a.size(), b.size());
    std::size_t differ = 0;
    std::size_t lowest = a.size();
    std::size_t highest = 0;
    for (std::size_t k = 2; k < a.size(); ++k) {
        if (a[k] != b[k]) {
            ++differ;
            lowest = std::min(lowest, k);
            highest = std::max(highest, k);
        }
    }
    if (differ && std::getenv("FIRST_PAINT_WHERE"))
        std::fprintf(stderr, "differ from row %zu to row %zu\n", (lowest - 2) / a[0],
                     (highest - 2) / a[0]);
    return differ;
}

struct Series {
    std::vector<double> mapped, painted, processor, rss, pss;
    int analysed = 0;
    std::vector<Picture> shown;

    void add(const Times &t)
    {
        mapped.push_back(t.mapped);
        painted.push_back(t.painted);
        processor.push_back(t.processor);
        if (t.rss >= 0) {
            rss.push_back(t.rss);
            pss.push_back(t.pss);
        }
        analysed += t.analysed ? 1 : 0;
        shown.push_back(t.shown);
    }

    void print(bool analyse) const
    {
        report("start to window mapped", mapped);
        report("start to first paint", painted);
        report("processor time until then", processor);
        if (!analyse)
            return;
        report("idle after analysis, resident", rss, "MiB");
        report("idle after analysis, proportional", pss, "MiB");
        std::printf("%-32s %d of %zu runs\n", "the analysis changed the window", analysed,
                    mapped.size());
    }
};

} // namespace

int main(int argc, char **argv)
{
    int runs = 9;
    bool analyse = false;
    bool compare = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "-n") == 0 && first + 1 < argc)
            runs = std::max(1, std::atoi(argv[++first]));
        else if (std::strcmp(argv[first], "--analyse") == 0)
            analyse = true;
        else if (std::strcmp(argv[first], "--compare-gl") == 0)
            compare = true;
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: %s [-n RUNS] [--analyse] [--compare-gl] PROGRAM [ARGUMENTS...]\n",
                     argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    Series chosen;
    Series forced;
    const char *set = std::getenv(kGlIntegration);
    for (int k = 0; k < runs; ++k) {
        if (compare) {
            chosen.add(runOnce(display, argv + first, analyse, false));
            usleep(300000);
            forced.add(runOnce(display, argv + first, analyse, true));
        } else {
            // As the environment says.
            chosen.add(
                runOnce(display, argv + first, analyse, set && std::strcmp(set, "xcb_glx") == 0));
        }
        usleep(300000);
    }
    if (compare)
        std::printf("The program as it chooses (%s unset):\n", kGlIntegration);
    chosen.print(analyse);
    if (compare) {
        std::printf("\nWith the OpenGL integration (%s=xcb_glx):\n", kGlIntegration);
        forced.print(analyse);
        if (analyse) {
            // Round by round, so that both pictures show the same moment.
            int identical = 0;
            std::size_t most = 0;
            for (std::size_t k = 0; k < chosen.shown.size(); ++k) {
                const std::size_t differ = differingPixels(chosen.shown[k], forced.shown[k]);
                identical += differ == 0 ? 1 : 0;
                most = std::max(most, differ);
            }
            std::printf("\npictures after the analysis: identical in %d of %zu rounds", identical,
                        chosen.shown.size());
            if (most > 0)
                std::printf(" (at most %zu pixels differ)", most);
            std::printf("\n");
        }
    }
    XCloseDisplay(display);
    return 0;
}
