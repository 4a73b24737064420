/*
 * Tracks whether a camera's view and its set of kept renderers hold steady, and owns the offscreen
 * colour and depth image that stands in for them. Each frame BeginView restarts the running hash
 * and count, Keep adds renderers to them, and EndView compares the result with the set recorded
 * for the image. On Redraw, BeginDraw binds the image as the target, and CopyInto later brings its
 * pixels into the frame. The sample count picks both the storage and the way of copying. If the
 * image cannot be made or its copy raises a GL error, the layer switches itself off.
 */
#include "platform/gl/GlStillLayer.h"

#include "platform/core/Log.h"
#include "platform/gl/GlShaderSources.h"

namespace engine {

namespace {

// One FNV-1a style step on a whole 64-bit value. Overflow wraps, which is intended, and the result
// depends on the order in which values are mixed.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

// The formats of GlFrameTarget's multisampled frame, which a framebuffer copy must match.
constexpr GLenum COLOR_FORMAT = GL_RGBA8;
constexpr GLenum DEPTH_FORMAT = GL_DEPTH_COMPONENT24;

// Only level 0 is allocated, so the minifying filter must be one without mipmaps: with GL's
// default filter the texture would be incomplete. The new texture stays bound, and Make unbinds
// it.
GLuint Texture(GLenum internalFormat, GLenum format, GLenum type, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint Renderbuffer(GLenum format, int samples, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

} // namespace

// Needs the GL context still current; the copy program goes with its own member's destructor.
GlStillLayer::~GlStillLayer() {
    Free();
    if (copyVao_) glDeleteVertexArrays(1, &copyVao_);
}

void GlStillLayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        Forget();
        Free();
    }
}

// The count starts at 0 on the frame a key first appears: a key first seen at frame 100 and
// repeated every frame gives false through 119 and true from 120. A skipped frame restarts it even
// when the key is the same.
bool GlStillLayer::BeginView(uint64_t viewKey, uint64_t frame) {
    seenHash_ = 0;
    seenCount_ = 0;
    if (!enabled_) return viewStill_ = false;
    if (viewKey != viewKey_ || frame != viewSeenFrame_ + 1) {
        // A new view (or the first frame after one this camera was not drawn in): whatever
        // the image holds is seen from somewhere else now.
        viewKey_ = viewKey;
        viewSince_ = frame;
        kept_ = false;
    }
    viewSeenFrame_ = frame;
    return viewStill_ = frame - viewSince_ >= STILL_FRAMES;
}

void GlStillLayer::Keep(const Renderer& renderer, uint64_t signature, bool withTransparent) {
    // Order-free: the renderers come in the order they became active.
    const uint64_t h = Mix(Mix(14695981039346656037ull, reinterpret_cast<uintptr_t>(&renderer)), signature);
    // A sum gives the same total in whatever order the renderers come, where chained mixing would
    // not. The flag is mixed in so that a renderer kept with its transparent parts differs from
    // the same one kept without them.
    seenHash_ += Mix(h, withTransparent ? 1 : 0);
    ++seenCount_;
}

// An empty set is never worth an image. The new set is recorded here, before anything is drawn, so
// a caller that gets Redraw must draw the image in this same frame.
GlStillLayer::Use GlStillLayer::EndView() {
    if (!viewStill_ || seenCount_ == 0) return Use::None;
    if (kept_ && seenHash_ == keptHash_ && seenCount_ == keptCount_) return Use::Reuse;
    keptHash_ = seenHash_;
    keptCount_ = seenCount_;
    kept_ = true;
    ++redraws_;
    return Use::Redraw;
}

bool GlStillLayer::BeginDraw(int width, int height, int samples) {
    GLint previous = 0;
    // Read before Make, which binds its own framebuffer. The old binding is restored only on
    // failure; on success the image stays bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if ((!framebuffer_ || width != width_ || height != height_ || samples != samples_) &&
        !Make(width, height, samples)) {
        Log::Warning(Format("No still-view image of {0} x {1}; every frame is drawn in full", width, height));
        SetEnabled(false);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool GlStillLayer::CopyInto(GLuint framebuffer) {
    if (!enabled_ || !framebuffer_ || !kept_) return false;
    // GL hands out recorded errors one per call. Older ones are drained first, or the check after
    // the copy would blame them on it and turn the layer off.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Depth can only be copied with GL_NEAREST, and a multisampled copy needs equal rectangles
        // and sample counts on both sides.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (!MakeCopyShader()) {
            SetEnabled(false);
            return false;
        }
        DrawCopy();
    }
    if (glGetError() == GL_NO_ERROR) return true;
    Log::Warning("The still-view image cannot be copied into the frame; every frame is drawn in full");
    SetEnabled(false);
    return false;
}

void GlStillLayer::DrawCopy() {
    // The fragment shader takes its texel from gl_FragCoord, so the viewport must start at 0, 0
    // and match the image one to one.
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Every pixel is written, its depth too: the test must pass and stay on for the write.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    copyShader_.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The triangle's corners come from gl_VertexID, so this array object has no attributes, but a
    // core profile refuses to draw without one bound.
    glBindVertexArray(copyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

bool GlStillLayer::MakeCopyShader() {
    // Built at most once, even after a failure. The vertex array is created only when the build
    // succeeds, so its handle doubles as the result.
    if (copyShaderTried_) return copyVao_ != 0;
    copyShaderTried_ = true;
    std::string error;
    if (!copyShader_.Build("still copy", shaders::COPY_VERTEX, shaders::COPY_FRAGMENT, error)) {
        Log::Warning("The still-view copy does not compile (" + error + "); every frame is drawn in full");
        return false;
    }
    copyShader_.Use();
    glUniform1i(copyShader_.Uniform("uColor"), 0);
    glUniform1i(copyShader_.Uniform("uDepth"), 1);
    glGenVertexArrays(1, &copyVao_);
    return true;
}

bool GlStillLayer::Make(int width, int height, int samples) {
    Free();
    if (width <= 0 || height <= 0) return false;
    samples_ = samples; // how Free tells renderbuffers from textures
    const bool textures = samples == 0;
    if (textures) {
        color_ = Texture(COLOR_FORMAT, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
        depth_ = Texture(DEPTH_FORMAT, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        color_ = Renderbuffer(COLOR_FORMAT, samples, width, height);
        depth_ = Renderbuffer(DEPTH_FORMAT, samples, width, height);
    }
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (textures) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Free also drops the partly built objects and zeroes the size, so a failed attempt leaves
    // nothing behind.
    if (!complete) {
        Free();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void GlStillLayer::Forget() {
    kept_ = false;
    viewStill_ = false;
    viewKey_ = 0;
}

void GlStillLayer::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    // Textures and renderbuffers have separate name spaces, so samples_ must still describe the
    // existing objects here and is reset only after the deletes. Zeroed handles make a second call
    // harmless.
    if (samples_ > 0) {
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    } else {
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteTextures(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
    kept_ = false;
}

} // namespace engine
