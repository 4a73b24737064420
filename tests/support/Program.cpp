/*
 * Starts the game program directly with fork and exec, so arguments reach it exactly as given,
 * spaces and quotes included. RunProgram collects both output streams through pipes until they
 * close and then waits for the exit status; StartProgram returns at once with the process id. Both
 * build the argument list before forking and share the same child-side code.
 */
#include "support/Program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

// The result points into `program` and `args`, so both must outlive it. execv needs the closing
// null pointer, and the casts are there because its signature takes non-const strings.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In the child: stdout and stderr onto the given descriptors, then the program. The argument
// list is made before the fork, so the child only makes system calls.
[[noreturn]] void Exec(const std::vector<char*>& argv, int out, int err) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // With empty input, a program that reads stdin meets end of file instead of waiting on the
    // terminal of the test run.
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, STDIN_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// A last line without a newline still counts: "a\nb" and "a\nb\n" both give two lines, and empty
// text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::string ProgramPath() { return std::string(BABYRUN_BINARY_DIR) + "/babyrun"; }

ProgramOutput RunProgram(const std::vector<std::string>& args) {
    ProgramOutput output;
    int out[2];
    int err[2];
    // Close-on-exec keeps the pipe ends out of the started program. The copies dup2 makes on
    // stdout and stderr do not inherit the flag, so those stay open.
    if (::pipe2(out, O_CLOEXEC) != 0) return output;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return output;
    }
    const std::string program = ProgramPath();
    const std::vector<char*> argv = Argv(program, args);
    // If the fork fails, closing the write ends below leaves both pipes at end of file at once, so
    // the loop finishes and the status stays -1.
    const pid_t pid = ::fork();
    if (pid == 0) Exec(argv, out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);
    // Both pipes at once: a program that fills one while we wait on the other would stall.
    std::string text;
    std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&text, &output.errors};
    int open = 2;
    std::array<char, 4096> buffer{};
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            // A closed pipe may report only a hang-up and no readable data, so any event leads to
            // a read, and a read of 0 bytes then ends that stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                sinks[i]->append(buffer.data(), size_t(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            ::close(fds[i].fd);
            // poll skips negative descriptors, so the other stream can go on alone.
            fds[i].fd = -1;
            --open;
        }
    }
    // Something is left to close here only when poll itself failed.
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) output.status = StatusOf(status);
    output.lines = Lines(text);
    return output;
}

// Nothing here waits for the process; the caller has to collect it with waitpid. An id above 0
// does not prove the program ran: if exec fails, the child exits with 127.
pid_t StartProgram(const std::vector<std::string>& args) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return -1;
    const std::string program = ProgramPath();
    const std::vector<char*> argv = Argv(program, args);
    const pid_t pid = ::fork();
    if (pid == 0) Exec(argv, null, null);
    ::close(null);
    return pid;
}

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    // The whole text must be a number in int range: "12" and "-3" count, while "12x", "+5" and "
    // 5" give the fallback.
    return ec == std::errc() && ptr == end ? value : fallback;
}

} // namespace testing_support
