#include "platform/gl/GlKeptFrame.h"

#include <cstring>

namespace engine {

bool GlKeptFrame::Pixel::operator==(const Pixel& o) const { return std::memcmp(rgba, o.rgba, 3) == 0; }

GlKeptFrame::Pixel GlKeptFrame::Read() {
    Pixel p;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba);
    return p;
}

void GlKeptFrame::Forget() {
    trusted_ = false;
    checking_ = false;
    complete_ = false;
}

bool GlKeptFrame::BeginFrame(GLuint framebuffer, int width, int height, int samples, uint64_t frame) {
    repairPixel_ = {};
    if (framebuffer != framebuffer_ || width != width_ || height != height_ || samples != samples_ ||
        frame != lastFrame_ + 1) {
        Forget();
        framebuffer_ = framebuffer;
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    lastFrame_ = frame;
    // Our own framebuffer is never swapped away.
    if (framebuffer != 0) return complete_;
    if (checking_) {
        checking_ = false;
        trusted_ = Read() == written_;
        checkedAt_ = frame;
        repairPixel_ = {0, 0, 1, 1};
    }
    return trusted_ && complete_;
}

void GlKeptFrame::EndFrame(bool complete, uint64_t frame) {
    complete_ = complete;
    if (!complete || framebuffer_ != 0 || checking_) return;
    if (trusted_ && frame - checkedAt_ < RECHECK_FRAMES) return;
    // Not in the very first frame: the check's small clear has the driver build a shader of
    // its own, and the first picture need not wait for that.
    if (frame <= 1) return;
    // One step of red on the bottom-left pixel: the frame shows it, and the next one reads it.
    Pixel p = Read();
    p.rgba[0] = p.rgba[0] < 128 ? uint8_t(p.rgba[0] + 1) : uint8_t(p.rgba[0] - 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(float(p.rgba[0]) / 255.0f, float(p.rgba[1]) / 255.0f, float(p.rgba[2]) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    written_ = p;
    checking_ = true;
}

} // namespace engine
