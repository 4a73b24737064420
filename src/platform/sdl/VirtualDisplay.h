#pragma once
// A display for windowed tests, benchmarks and screenshot runs on machines without a screen:
// when DISPLAY is unset it starts a private Xvfb on a free display number (Xvfb picks it and
// tells us), points DISPLAY at it, and stops that one process by its pid when destroyed.

#include <sys/types.h>

#include <string>

namespace engine {

class VirtualDisplay {
public:
    // Uses the display in DISPLAY when there is one; otherwise starts Xvfb with a screen of
    // width x height pixels. Ready() tells whether a display can be used.
    explicit VirtualDisplay(int width = 1024, int height = 1024);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether DISPLAY names a display now.
    bool Ready() const { return ready_; }
    // Why there is none (empty when ready).
    const std::string& Reason() const { return reason_; }
    // Whether this object started the Xvfb it uses.
    bool StartedXvfb() const { return pid_ > 0; }

    // The path of the Xvfb program found on PATH, or empty.
    static std::string FindXvfb();

private:
    void Start(const std::string& program, int width, int height);

    bool ready_ = false;
    std::string reason_;
    pid_t pid_ = -1;
};

} // namespace engine
