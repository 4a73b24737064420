#pragma once
// Whether the frame being drawn into still holds the last frame drawn, so that only what
// changed needs drawing again. An offscreen frame (the multisampled one) always does. The
// window's back buffer holds it only when the driver copies at the swap instead of flipping
// buffers (software renderers do; GL does not promise it), so that is checked on the picture
// itself: one pixel of a finished frame is changed by one step of red, which no eye sees, and
// the next frame reads it back before drawing. Only the very value written proves the buffer
// was kept: a flipped buffer holds an older frame, not that pixel. The check runs again now
// and then, and any change of the frame's size or samples forgets what was proven.

#include <cstdint>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlDirtyRects.h"

namespace engine {

class GlKeptFrame {
public:
    // Frames between two checks while the back buffer is trusted.
    static constexpr uint64_t RECHECK_FRAMES = 300;

    // Before a frame is drawn into `framebuffer` (0: the window's) of width x height and
    // `samples`: reads the pixel of a pending check. True when the framebuffer holds the last
    // frame drawn, so the frame may draw only what changed.
    bool BeginFrame(GLuint framebuffer, int width, int height, int samples, uint64_t frame);
    // The pixel this frame must draw again (the check's), if any.
    PixelRect CheckPixel() const { return repairPixel_; }
    // After a whole frame was drawn (all of it, or what changed over a kept one): starts a
    // check when one is due. `complete`: the frame holds a whole picture.
    void EndFrame(bool complete, uint64_t frame);

private:
    struct Pixel {
        uint8_t rgba[4] = {0, 0, 0, 0};
        bool operator==(const Pixel& o) const;
    };
    static Pixel Read();
    void Forget();

    GLuint framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
    bool trusted_ = false;
    bool complete_ = false; // the last frame drawn was a whole picture
    bool checking_ = false;
    Pixel written_;
    uint64_t checkedAt_ = 0;
    uint64_t lastFrame_ = 0;
    PixelRect repairPixel_{};
};

} // namespace engine
