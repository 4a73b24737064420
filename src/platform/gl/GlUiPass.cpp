#include "platform/gl/GlUiPass.h"

#include <cstddef>

#include "platform/gl/GlAtlases.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlStream.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

namespace {

void Attribute(GLuint slot, GLint size, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

GlUiPass::~GlUiPass() {
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::Init(std::string& error) {
    if (!shader_.Build("interface", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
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

void GlUiPass::Draw(const UiDrawList& list, int width, int height, GlAtlases& atlases, RenderStats& stats) {
    if (list.batches.empty() || list.indices.empty()) return;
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
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    StreamBuffer(GL_ARRAY_BUFFER, vertexCapacity_, list.vertices.data(),
                 list.vertices.size() * sizeof(UiVertex));
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, list.indices.data(),
                 list.indices.size() * sizeof(uint32_t));
    for (const UiBatch& batch : list.batches) {
        if (batch.indexCount == 0) continue;
        glUniform1f(kind_, float(int(batch.kind)));
        if (batch.kind != UiDrawKind::Shape) glBindTexture(GL_TEXTURE_2D, atlases.ById(batch.texture));
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(batch.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine
