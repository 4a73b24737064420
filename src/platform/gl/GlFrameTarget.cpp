/*
 * Draws each frame into an offscreen multisampled framebuffer between Begin and End, and End
 * copies it, resolved, into the window's back buffer. The buffers are built late: SetSamples only
 * records the count and frees what no longer fits, and the next Begin builds for its own size.
 * With a count of 0 Begin binds the window's framebuffer and End does nothing.
 */
#include "platform/gl/GlFrameTarget.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

GlFrameTarget::~GlFrameTarget() { Free(); }

int GlFrameTarget::SetSamples(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver offers 4 gives 4; asking for 0 or 1 gives 0.
    const int wanted = samples > 1 ? std::min(samples, int(most)) : 0;
    if (wanted != samples_) Free();
    samples_ = wanted > 1 ? wanted : 0;
    return samples_;
}

void GlFrameTarget::Begin(int width, int height) {
    if (samples_ > 0 && (width != width_ || height != height_ || !framebuffer_) && !Make(width, height)) {
        Log::Warning(Format("No {0}x multisampled frame of {1} x {2}; drawing without multisampling",
                            samples_, width, height));
        // Stays off until SetSamples is called again, so a refused buffer is not tried anew every
        // frame.
        samples_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? framebuffer_ : 0);
}

void GlFrameTarget::End() {
    if (samples_ == 0) return;
    // The scissor would clip the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlFrameTarget::Make(int width, int height) {
    Free();
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Free();
        return false;
    }
    // Recorded only on success: after a failure the size stays 0, as Free left it.
    width_ = width;
    height_ = height;
    return true;
}

void GlFrameTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Begin reads the zero id as "must be built", and a second Free makes no GL call.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

} // namespace engine
