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
    // Puts the list into the pass's buffers, once for every Draw of it that follows.
    void Upload(const UiDrawList& list);
    // Draws the uploaded list over the framebuffer of width x height pixels. With `within`
    // (the scissor rectangle the caller set), the batches that lie wholly outside it are
    // left out.
    void Draw(const UiDrawList& list, int width, int height, GlAtlases& atlases, RenderStats& stats,
              const PixelRect* within = nullptr);
    // Adds to `rects` where `list` differs from the list of the last call: the old and the
    // new place of every triangle that changed, or the whole frame when the lists are not
    // made of the same batches. Then keeps a copy of `list` for the next call.
    void AddChanges(const UiDrawList& list, GlDirtyRects& rects);

private:
    GlShader shader_;
    GLint screen_ = -1, kind_ = -1, texture_ = -1;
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
