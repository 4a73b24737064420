#include "platform/gl/GlUiPass.h"

#include <algorithm>
#include <cstddef>

#include "platform/gl/GlAtlases.h"
#include "platform/gl/GlDirtyRects.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlStream.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

namespace {

void Attribute(GLuint slot, GLint size, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offset));
}

bool SameBatches(const std::vector<UiBatch>& a, const std::vector<UiBatch>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const UiBatch& x, const UiBatch& y) {
               return x.kind == y.kind && x.texture == y.texture && x.firstIndex == y.firstIndex &&
                      x.indexCount == y.indexCount;
           });
}

// The pixels a triangle of the list can touch, with a pixel to spare for the edge blending.
PixelRect TriangleRect(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    return PixelRect::Around(std::min({a.position.x, b.position.x, c.position.x}),
                             std::min({a.position.y, b.position.y, c.position.y}),
                             std::max({a.position.x, b.position.x, c.position.x}),
                             std::max({a.position.y, b.position.y, c.position.y}))
        .Grown(1);
}

} // namespace

void GlUiPass::AddChanges(const UiDrawList& list, GlDirtyRects& rects) {
    const bool comparable = list.vertices.size() == previousVertices_.size() &&
                            list.indices == previousIndices_ && SameBatches(list.batches, previousBatches_);
    if (!comparable) {
        rects.AddAll();
    } else {
        const auto& v = list.vertices;
        const auto& old = previousVertices_;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const uint32_t a = list.indices[i], b = list.indices[i + 1], c = list.indices[i + 2];
            if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
            if (v[a] == old[a] && v[b] == old[b] && v[c] == old[c]) continue;
            rects.Add(TriangleRect(old[a], old[b], old[c]));
            rects.Add(TriangleRect(v[a], v[b], v[c]));
        }
    }
    previousVertices_.assign(list.vertices.begin(), list.vertices.end());
    previousIndices_.assign(list.indices.begin(), list.indices.end());
    previousBatches_.assign(list.batches.begin(), list.batches.end());
}

GlUiPass::~GlUiPass() {
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::Init(std::string& error) {
    if (!shader_.Build("interface", shaders::UI_VERTEX, shaders::UI_FRAGMENT, error)) return false;
    screen_ = shader_.Uniform("uScreen");
    kind_ = shader_.Uniform("uKind");
    texture_ = shader_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 2, offsetof(UiVertex, uv));
    Attribute(2, 2, offsetof(UiVertex, local));
    Attribute(3, 2, offsetof(UiVertex, halfSize));
    Attribute(4, 1, offsetof(UiVertex, radius));
    Attribute(5, 1, offsetof(UiVertex, softness));
    Attribute(6, 4, offsetof(UiVertex, color));
    glBindVertexArray(0);
    return true;
}

void GlUiPass::Upload(const UiDrawList& list) {
    batchRects_.clear();
    if (list.batches.empty() || list.indices.empty()) return;
    const auto& v = list.vertices;
    for (const UiBatch& batch : list.batches) {
        PixelRect rect;
        const size_t end = std::min(list.indices.size(), size_t(batch.firstIndex) + batch.indexCount);
        for (size_t i = batch.firstIndex; i + 2 < end; i += 3) {
            const uint32_t a = list.indices[i], b = list.indices[i + 1], c = list.indices[i + 2];
            if (a < v.size() && b < v.size() && c < v.size())
                rect = rect.Union(TriangleRect(v[a], v[b], v[c]));
        }
        batchRects_.push_back(rect);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    StreamBuffer(GL_ARRAY_BUFFER, vertexCapacity_, list.vertices.data(),
                 list.vertices.size() * sizeof(UiVertex));
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, list.indices.data(),
                 list.indices.size() * sizeof(uint32_t));
    glBindVertexArray(0);
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, GlAtlases& atlases, RenderStats& stats,
                    const PixelRect* within) {
    if (list.batches.empty() || list.indices.empty() || batchRects_.size() != list.batches.size()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform2f(screen_, float(width), float(height));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (size_t b = 0; b < list.batches.size(); ++b) {
        const UiBatch& batch = list.batches[b];
        if (batch.indexCount == 0) continue;
        if (within && !batchRects_[b].Overlaps(*within)) continue;
        glUniform1f(kind_, float(int(batch.kind)));
        if (batch.kind != UiDrawKind::Shape) glBindTexture(GL_TEXTURE_2D, atlases.ById(batch.texture));
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       GlOffset(size_t(batch.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine
