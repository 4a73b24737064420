#pragma once
// Draws the interface's draw list over the 3D view: one call per batch, shapes shaped by
// their rounded-rectangle distance, glyphs by the font atlas's coverage, icons from the
// icon atlas. Buffers grow to the largest list seen and are reused.

#include <string>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlDirtyRects.h"
#include "platform/gl/GlShader.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class GlAtlases;
struct RenderStats;

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Compiles the shader and makes the buffers; needs a current GL context.
    bool Init(std::string& error);
    // Puts the list into the pass's buffers, once for every Draw of it that follows, and makes
    // the images of the groups that have kept their look while they moved (see UiGroup).
    // Needs the atlases the list draws from.
    void Upload(const UiDrawList& list, GlAtlases& atlases, uint64_t frame);
    // Drops every group image (the atlases they were made from changed).
    void ForgetImages();
    // Draws the uploaded list over the framebuffer of width x height pixels. With `within`
    // (the scissor rectangle the caller set), the batches that lie wholly outside it are
    // left out.
    void Draw(const UiDrawList& list, int width, int height, GlAtlases& atlases, RenderStats& stats,
              const PixelRect* within = nullptr);
    // Adds to `rects` where `list` differs from the list of the last call: the old and the
    // new place of every triangle that changed, or the whole frame when the lists are not
    // made of the same batches. Then keeps a copy of `list` for the next call.
    void AddChanges(const UiDrawList& list, GlDirtyRects& rects);

    // A group is drawn from an image once it has kept its look (key) this many frames in a
    // row while its placement changed, and the image is dropped when unused this many.
    static constexpr uint64_t STEADY_FRAMES = 30;
    static constexpr uint64_t UNUSED_FRAMES = 120;
    // Images kept at once.
    static constexpr size_t MAX_IMAGES = 8;
    // Texels of an image per pixel of the group when it was made: drawn at about half size,
    // each pixel is the mean of two by two texels, as the atlas's mipmaps give.
    static constexpr float IMAGE_DENSITY = 2.0f;

private:
    // A group seen in recent frames, and its image once made.
    struct Image {
        uint64_t key = 0;
        UiFrame frame;           // the placement last seen
        uint64_t steadyFrom = 0; // the first frame of the current run with this key
        uint64_t movedAt = 0;    // the last frame its placement changed
        uint64_t seenAt = 0;
        GLuint texture = 0, framebuffer = 0;
        int width = 0, height = 0;
        float texelsPerUnit = 0; // local units to texels
        Vec2 min;                // the local point at texel (0, 0)
        bool failed = false;     // the driver could not make it: drawn in layers
    };
    Image* Find(uint64_t key);
    bool Usable(const Image& image, const UiGroup& group) const;
    void Make(Image& image, const UiGroup& group, GlAtlases& atlases);
    void Free(Image& image);
    // Draws the indices [first, end) of a batch of kind `kind`.
    void DrawRange(const UiBatch& batch, uint32_t first, uint32_t end, GlAtlases& atlases,
                   RenderStats& stats);

    GlShader shader_;
    GLint screen_ = -1, kind_ = -1, texture_ = -1, place_ = -1;
    std::vector<Image> images_;
    // For each group of the uploaded list: the image it is drawn from, or -1.
    std::vector<int> groupImages_;
    // The quads that place the images, four vertices for each group drawn from one.
    std::vector<UiVertex> quads_;
    GLuint quadVao_ = 0, quadBuffer_ = 0;
    size_t quadCapacity_ = 0;

    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0; // bytes
    // Where each batch of the uploaded list can draw.
    std::vector<PixelRect> batchRects_;
    // The list of the last AddChanges.
    std::vector<UiVertex> previousVertices_;
    std::vector<uint32_t> previousIndices_;
    std::vector<UiBatch> previousBatches_;
};

} // namespace engine
