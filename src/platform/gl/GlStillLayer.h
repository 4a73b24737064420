#pragma once
// The still part of a camera's view, kept as an image. A screen that waits for a tap over a 3D
// view (the home screen over the road, the result and skin screens) shows the same towers,
// road and scenery frame after frame while only a few things move: a baby breathing, gems
// turning. Once the camera and the light have held still for a moment, the opaque objects
// that have looked the same for as long (same mesh, place and materials) are drawn once into
// an offscreen colour and depth image; each frame copies that image into the frame and draws
// only the rest over it (what moves, everything transparent, particles, labels, the
// interface), depth-tested against the copy, so the picture is the one a full draw makes.
// The image is drawn again when its set of objects changes: one of them moves or goes, or
// another has held still long enough to join. A moving camera (a run) never uses it and costs
// a comparison of a few numbers a frame.

#include <cstdint>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlShader.h"
#include "platform/render/Renderer.h"

namespace engine {

class GlStillLayer {
public:
    // Frames a view, and then an object, must look the same before the image is worth making.
    static constexpr uint64_t STILL_FRAMES = 20;
    // A renderer that moves by less than this on screen (in pixels, any corner of its box) is
    // still: the image shows it where it was, and no eye can tell.
    static constexpr float STILL_PIXELS = 0.25f;
    // A renderer that moves again after it was still stays out of the image this long: what
    // moves now and then (a baby's idle sway) would otherwise have the image drawn again and
    // again.
    static constexpr uint64_t RESTLESS_FRAMES = 600;

    // What the layer does for this frame's camera.
    enum class Use {
        None,   // draw everything as usual
        Redraw, // draw the still objects into the image, then go on as for Reuse
        Reuse,  // copy the image into the frame and draw the rest over it
    };

    GlStillLayer() = default;
    ~GlStillLayer();
    GlStillLayer(const GlStillLayer&) = delete;
    GlStillLayer& operator=(const GlStillLayer&) = delete;

    // Turns the layer on or off (on by default); off, every view draws as usual.
    void SetEnabled(bool enabled);
    // A frame's camera view, summed up as a hash of everything that moves the whole picture
    // (matrices, viewport, clear, sky, fog, light, frame size, samples). True when the view
    // has held for STILL_FRAMES frames, so that still objects may be kept.
    bool BeginView(uint64_t viewKey, uint64_t frame);
    // One renderer inside the view, with a hash of its mesh and materials as they are now and
    // its place: true when it has looked the same for STILL_FRAMES frames, that is with the
    // same hash and never `moved(kept)` from the place it had when it was last seen to change
    // (a move of under a fraction of a pixel shows nowhere, and keeps the renderer still),
    // and has not been still and then moved in the last RESTLESS_FRAMES.
    // Only between BeginView (when it returned true) and EndView.
    template <class Moved>
    bool Observe(Renderer& renderer, uint64_t signature, const Mat4& model, uint64_t frame, Moved moved) {
        Renderer::DrawMemo& memo = renderer.drawMemo;
        if (memo.signature != signature || memo.lastFrame + 1 != frame || moved(memo.keptModel)) {
            if (memo.lastFrame + 1 == frame && frame - memo.sameSince >= STILL_FRAMES)
                memo.restlessUntil = frame + RESTLESS_FRAMES;
            memo.signature = signature;
            memo.keptModel = model;
            memo.sameSince = frame;
        }
        memo.lastFrame = frame;
        return viewStill_ && frame - memo.sameSince >= STILL_FRAMES && frame >= memo.restlessUntil;
    }
    // A renderer whose parts go into the image (the caller decides which of the still ones):
    // the image is drawn again when the set of these changes.
    void Keep(const Renderer& renderer, uint64_t signature, bool withTransparent);
    // After the view's renderers were observed.
    Use EndView();

    // Binds the image's framebuffer for drawing, at the frame's size and samples (made again
    // when they change). False when the driver refuses it: the layer turns itself off.
    bool BeginDraw(int width, int height, int samples);
    // Copies the image's colour and depth into `framebuffer` (within the scissor rectangle
    // when the caller set one) and leaves it bound: a
    // multisampled frame (the frame target's, of the same formats) by a framebuffer copy,
    // the window's own by a draw, as only the image's formats are known. False when the copy
    // failed: the layer turns itself off and the caller draws the frame as usual.
    bool CopyInto(GLuint framebuffer);

    // Images drawn since the start.
    uint64_t Redraws() const { return redraws_; }

private:
    bool Make(int width, int height, int samples);
    bool MakeCopyShader();
    // The copy by a draw over the whole frame; it leaves depth test, blending, culling and
    // the viewport for the draw pass to set again.
    void DrawCopy();
    void Free();
    void Forget();

    bool enabled_ = true;
    // The view and since when it has held.
    uint64_t viewKey_ = 0;
    uint64_t viewSince_ = 0;
    uint64_t viewSeenFrame_ = 0;
    bool viewStill_ = false;
    // The still objects seen this frame, and those the image holds.
    uint64_t seenHash_ = 0;
    uint32_t seenCount_ = 0;
    uint64_t keptHash_ = 0;
    uint32_t keptCount_ = 0;
    bool kept_ = false;
    uint64_t redraws_ = 0;

    // Renderbuffers when multisampled, textures otherwise (the copy by a draw samples them).
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    GlShader copyShader_;
    GLuint copyVao_ = 0;
    bool copyShaderTried_ = false;
};

} // namespace engine
