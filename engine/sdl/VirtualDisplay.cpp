/*
 * Launches Xvfb as a child process, learns its display number through a pipe and points this
 * process's environment at it. Start creates the object as soon as the child runs, so from then on
 * the destructor is what stops it, also when the wait for the number fails. Use is a separate
 * step: the environment stays untouched until it is called, and the destructor puts DISPLAY back
 * only after such a call.
 */
#include "engine/sdl/VirtualDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

constexpr int kStartTimeoutMs = 10000;

// Tries the directories from left to right and returns the first executable match, or an empty
// string. An empty entry, as in "/opt/bin::/usr/bin", is skipped rather than read as the current
// directory. The full path matters because posix_spawn does not search PATH itself.
std::string FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/" + std::string(program);
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

bool VirtualDisplay::Available() { return !FindOnPath("Xvfb").empty(); }

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
        Log::Warning("VirtualDisplay: Xvfb is not installed");
        return nullptr;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        Log::Warning("VirtualDisplay: no pipe");
        return nullptr;
    }
    // The read end closes on exec, while the write end must stay inheritable: Xvfb writes to it
    // under the number passed after -displayfd.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Quiet: Xvfb's start-up chatter goes nowhere.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child now holds its own copy of the write end. If this one stayed open, a child that
    // exits early would not show up as end of file and the loop below would wait out the whole
    // timeout.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        Log::Warning("VirtualDisplay: cannot start Xvfb");
        return nullptr;
    }
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
    d->pid_ = pid;

    // Xvfb writes the display number and a newline once it accepts connections.
    std::string number;
    // One deadline covers all the reads, as the number may arrive in pieces: after 3 s, the next
    // poll waits at most 7000 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (number.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    const size_t end = number.find('\n');
    // A newline at position 0 means that no digits came before it, which counts as a failure too.
    if (end == std::string::npos || end == 0) {
        Log::Warning("VirtualDisplay: Xvfb did not report a display");
        return nullptr;  // the destructor stops the process
    }
    // Reading "99\n" gives the name ":99".
    d->name_ = ":" + number.substr(0, end);
    return d;
}

void VirtualDisplay::Use() {
    // Only the first call saves the old value; a second one would otherwise record this display as
    // the previous one.
    if (!used_) {
        const char* old = std::getenv("DISPLAY");
        // Tells an unset DISPLAY from an empty one, so that the destructor can unset it again.
        hadDisplay_ = old != nullptr;
        previousDisplay_ = old ? old : "";
        used_ = true;
    }
    setenv("DISPLAY", name_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Mesa unloads its driver whenever the X connection closes; a leak checker then loses
    // the driver's globals and reports the blocks they held. Pinning the software driver for
    // the life of the process keeps those reports away (the handle is never closed).
    static bool pinned = false;
    for (const char* dir :
         {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri", "/usr/lib64/dri"}) {
        if (pinned) break;
        const std::string driver = std::string(dir) + "/swrast_dri.so";
        if (access(driver.c_str(), R_OK) == 0) pinned = dlopen(driver.c_str(), RTLD_LAZY | RTLD_NODELETE) != nullptr;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (used_) {
        if (hadDisplay_) {
            setenv("DISPLAY", previousDisplay_.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    // The guard matters because kill with -1 would signal every process it may reach. The wait
    // reaps the child, so no zombie remains.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

}  // namespace engine
