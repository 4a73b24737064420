/*
 * Makes sure a display exists for the lifetime of one object. The constructor accepts a DISPLAY
 * that is already set, or else finds Xvfb and starts it as a child process. The child sends its
 * display number back through a pipe, and only then is DISPLAY set and the object ready. Each
 * failure leaves a reason instead of throwing.
 */
#include "platform/sdl/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Xvfb needs a moment to open its socket; a loaded CI machine may need several.
constexpr int START_TIMEOUT_MS = 15000;

bool IsExecutable(const std::string& path) {
    // Directories can carry the execute bit too, so only regular files count.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Reads the display number Xvfb writes to the pipe once it accepts connections.
bool ReadDisplayNumber(int fd, std::string& number) {
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    // The timeout applies to each wait for a byte. A child that exits early closes the pipe, so
    // read returns 0 and the wait ends at once.
    while (::poll(&p, 1, START_TIMEOUT_MS) > 0) {
        if (::read(fd, &c, 1) != 1) return false;
        if (c == '\n') return !number.empty();
        number.push_back(c);
    }
    return false;
}

} // namespace

std::string VirtualDisplay::FindXvfb() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory.
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/Xvfb";
        if (IsExecutable(candidate)) return candidate;
    }
    return {};
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (display && *display) {
        ready_ = true;
        return;
    }
    const std::string program = FindXvfb();
    if (program.empty()) {
        reason_ = "no DISPLAY is set and Xvfb is not installed";
        return;
    }
    Start(program, width, height);
}

void VirtualDisplay::Start(const std::string& program, int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) {
        reason_ = "cannot make a pipe to start Xvfb";
        return;
    }
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {program, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    // Everything the child needs is made before the fork: it may only exec.
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change until the fork.
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Only the output streams are redirected; the pipe's write end stays open across exec
        // under the number given to -displayfd.
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, STDOUT_FILENO);
            ::dup2(devnull, STDERR_FILENO);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's copy of the write end has to be closed, or the end of the child would never
    // show as end of file.
    if (pid < 0) {
        ::close(fds[0]);
        reason_ = "cannot start Xvfb";
        return;
    }
    // Stored before the wait, so the destructor also stops a child that never reported a display.
    pid_ = pid;
    std::string number;
    const bool started = ReadDisplayNumber(fds[0], number);
    ::close(fds[0]);
    if (!started) {
        reason_ = "Xvfb did not report a display within " + std::to_string(START_TIMEOUT_MS / 1000) + " s";
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Waiting reaps the child, which would otherwise remain as a zombie.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::unsetenv("DISPLAY");
}

} // namespace engine
