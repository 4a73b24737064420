#pragma once
// Draws the interface's draw list over the 3D view: one call per batch, shapes shaped by
// their rounded-rectangle distance, glyphs by the font atlas's coverage, icons from the
// icon atlas. Buffers grow to the largest list seen and are reused.

#include <string>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlShader.h"

namespace engine {

class GlAtlases;
struct RenderStats;
struct UiDrawList;

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Compiles the shader and makes the buffers; needs a current GL context.
    bool Init(std::string& error);
    // Draws the list over the whole framebuffer of width x height pixels.
    void Draw(const UiDrawList& list, int width, int height, GlAtlases& atlases, RenderStats& stats);

private:
    GlShader shader_;
    GLint screen_ = -1, kind_ = -1, texture_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0; // bytes
};

} // namespace engine
