#pragma once
// Where a frame is drawn before it reaches the window. With multisampling it is an offscreen
// framebuffer of that many samples, resolved into the window's back buffer when the frame is
// done; without, the back buffer itself. The window is never multisampled, so the number of
// samples can be chosen once the GL renderer is known (a software renderer pays for every
// sample on the CPU, in time and in memory) and changed without opening a new window.

#include "platform/gl/GlApi.h"

namespace engine {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Samples per pixel (0 or 1: none), at most what the driver offers; needs a current GL
    // context. Returns the number in use.
    int SetSamples(int samples);
    int Samples() const { return samples_; }
    // The framebuffer frames are drawn into between Begin and End (0: the window's).
    GLuint Framebuffer() const { return samples_ > 0 ? framebuffer_ : 0; }

    // Binds what a frame of width x height pixels is drawn into, made again when the size
    // changes. A multisample buffer the driver refuses turns multisampling off.
    void Begin(int width, int height);
    // Resolves the samples into the window's back buffer and binds that again.
    void End();

private:
    bool Make(int width, int height);
    void Free();

    int samples_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

} // namespace engine
