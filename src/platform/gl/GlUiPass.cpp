/*
 * Turns a UI draw list into GL calls, and replaces groups that move but keep their look with quads
 * showing a ready-made texture. Upload has to come first: it streams the vertices and indices,
 * works out a pixel rectangle for each batch and decides which groups an image serves, calling
 * Make where one is due. Draw then walks batches and groups in the same order, so batchRects_,
 * groupImages_ and quads_ must match its list. AddChanges stands apart and compares the list with
 * its own copy to find the pixels to repaint.
 */
#include "platform/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/gl/GlAtlases.h"
#include "platform/gl/GlDirtyRects.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlStream.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

namespace {

// Records one float attribute in the bound vertex array, taking its data from the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so both must be bound first.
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

// Triangles can be compared by position only when vertex count, indices and batches all match;
// otherwise the whole frame counts as changed. A first call with a non-empty list ends there,
// since the copies are still empty.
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
            // The old place has to be repainted too, or the triangle would leave its last picture
            // behind.
            rects.Add(TriangleRect(old[a], old[b], old[c]));
            rects.Add(TriangleRect(v[a], v[b], v[c]));
        }
    }
    previousVertices_.assign(list.vertices.begin(), list.vertices.end());
    previousIndices_.assign(list.indices.begin(), list.indices.end());
    previousBatches_.assign(list.batches.begin(), list.batches.end());
}

GlUiPass::~GlUiPass() {
    ForgetImages();
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_, quadBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {vao_, quadVao_};
    glDeleteVertexArrays(2, arrays);
}

bool GlUiPass::Init(std::string& error) {
    if (!shader_.Build("interface", shaders::UI_VERTEX, shaders::UI_FRAGMENT, error)) return false;
    screen_ = shader_.Uniform("uScreen");
    place_ = shader_.Uniform("uPlace");
    kind_ = shader_.Uniform("uKind");
    texture_ = shader_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The index buffer binding is part of the vertex array, so binding vao_ later brings it back;
    // the GL_ARRAY_BUFFER binding is not, and Upload binds it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 2, offsetof(UiVertex, uv));
    Attribute(2, 2, offsetof(UiVertex, local));
    Attribute(3, 2, offsetof(UiVertex, halfSize));
    Attribute(4, 1, offsetof(UiVertex, radius));
    Attribute(5, 1, offsetof(UiVertex, softness));
    Attribute(6, 4, offsetof(UiVertex, color));
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 2, offsetof(UiVertex, uv));
    Attribute(6, 4, offsetof(UiVertex, color));
    glBindVertexArray(0);
    images_.reserve(MAX_IMAGES);
    return true;
}

GlUiPass::Image* GlUiPass::Find(uint64_t key) {
    for (Image& image : images_)
        if (image.key == key) return &image;
    return nullptr;
}

// Density is texels per screen pixel at the group's present scale. With IMAGE_DENSITY 2 the
// accepted range is 1.6 to 2.5: an image made at scale 1 has 2 texels per unit and serves while
// the group's scale stays between about 0.8 and 1.25.
bool GlUiPass::Usable(const Image& image, const UiGroup& group) const {
    if (!image.texture || image.failed || image.key != group.key) return false;
    // Drawn much larger or smaller than it was made, the image would look softer or coarser
    // than the layers: it is made again.
    const float scale = std::max(group.frame.ScaleX(), group.frame.ScaleY());
    const float density = scale > 0.0f ? image.texelsPerUnit / scale : 0.0f;
    return density >= IMAGE_DENSITY * 0.8f && density <= IMAGE_DENSITY * 1.25f;
}

// Resets the record but leaves it in images_, so the indices of other images hold. The caller then
// erases it or fills it anew.
void GlUiPass::Free(Image& image) {
    if (image.framebuffer) glDeleteFramebuffers(1, &image.framebuffer);
    if (image.texture) glDeleteTextures(1, &image.texture);
    image = Image{};
}

void GlUiPass::ForgetImages() {
    for (Image& image : images_) Free(image);
    images_.clear();
    // The size is kept so that Draw still matches entries to groups; -1 sends an already uploaded
    // list back to layers instead of to images that are gone.
    groupImages_.assign(groupImages_.size(), -1);
}

// Renders the group's triangles, which lie in the vertex buffer in screen pixels, into a texture
// laid out in the group's local units. Upload must have streamed the list before. On return the
// image may still be unusable, so the caller asks Usable again.
void GlUiPass::Make(Image& image, const UiGroup& group, GlAtlases& atlases) {
    const UiFrame& f = group.frame;
    const float det = f.ex.x * f.ey.y - f.ex.y * f.ey.x;
    const float scale = std::max(f.ScaleX(), f.ScaleY());
    // A frame squashed to a line or a point has no inverse to map pixels back with. failed stays
    // unset, so a later frame can try again.
    if (std::fabs(det) < 1e-8f || scale <= 0.0f) return;
    // Two texels of clear border, so that filtering at the edge of the quad reads nothing.
    constexpr int BORDER = 2;
    constexpr int MAX_SIZE = 2048;
    const float perUnit = IMAGE_DENSITY * scale;
    // A group 100 units wide at scale 1.5 gets 3 texels per unit: 300 texels plus 2 of border on
    // each side, 304 in all.
    const int width = int(std::ceil((group.max.x - group.min.x) * perUnit)) + 2 * BORDER;
    const int height = int(std::ceil((group.max.y - group.min.y) * perUnit)) + 2 * BORDER;
    if (width <= 2 * BORDER || height <= 2 * BORDER || width > MAX_SIZE || height > MAX_SIZE) {
        image.failed = true;
        return;
    }
    // A texture of the wrong size is replaced. Free wipes the whole record, so the key and the
    // frame counters are put back from a copy; without them Upload would lose track of the group's
    // run.
    if (image.texture && (image.width != width || image.height != height)) {
        const Image kept = image;
        Free(image);
        image.key = kept.key;
        image.frame = kept.frame;
        image.steadyFrom = kept.steadyFrom;
        image.movedAt = kept.movedAt;
        image.seenAt = kept.seenAt;
    }
    // The caller may be drawing into a framebuffer of its own, and binding GL_FRAMEBUFFER changes
    // both the draw and the read binding, so both are saved here and put back on each way out.
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    if (!image.texture) {
        glGenTextures(1, &image.texture);
        glBindTexture(GL_TEXTURE_2D, image.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &image.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
        image.width = width;
        image.height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
        Free(image);
        image.key = group.key;
        image.failed = true;
        return;
    }
    image.texelsPerUnit = perUnit;
    image.min = group.min - Vec2(float(BORDER), float(BORDER)) * (1.0f / perUnit);

    // The layers as they are drawn on the screen, over clear black: what the blending leaves
    // is the group's colour premultiplied by its coverage, drawn later with ONE for the source.
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor test also limits glClear, so a rectangle set for the screen would leave texels
    // outside it uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes ONE as its source factor so that coverage builds up: half coverage over clear
    // gives 0.5 and a second such layer 0.75, where GL_SRC_ALPHA would give 0.25 for the first.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    // Screen pixels to texels: back to local units through the inverse of the frame, then
    // from the image's corner at its density. Column-major.
    const float r = perUnit / det;
    // With unit axes, origin (100, 50), perUnit 2 and image.min (-1, -1), a and d are 2, b and c
    // are 0 and the shift in x is -200 + 2 = -198, so screen x 100 lands on texel 2, just inside
    // the border.
    const float a = r * f.ey.y, b = -r * f.ey.x, c = -r * f.ex.y, d = r * f.ex.x;
    const float place[9] = {a,
                            c,
                            0,
                            b,
                            d,
                            0,
                            -(a * f.origin.x + b * f.origin.y) - image.min.x * perUnit,
                            -(c * f.origin.x + d * f.origin.y) - image.min.y * perUnit,
                            1};
    glUniformMatrix3fv(place_, 1, GL_FALSE, place);
    glUniform2f(screen_, float(width), float(height));
    glUniform1i(texture_, 0);
    glUniform1f(kind_, float(int(UiDrawKind::Glyph)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlases.Font());
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, GLsizei(group.indexCount), GL_UNSIGNED_INT,
                   GlOffset(size_t(group.firstIndex) * sizeof(uint32_t)));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
}

void GlUiPass::Upload(const UiDrawList& list, GlAtlases& atlases, uint64_t frame) {
    batchRects_.clear();
    groupImages_.clear();
    quads_.clear();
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

    // Images of groups gone a while make room.
    for (Image& image : images_)
        if (image.seenAt + UNUSED_FRAMES < frame) Free(image);
    // Free left these records with key 0 and no texture. Erasing shifts the others, so it has to
    // happen before groupImages_ stores indices into images_.
    std::erase_if(images_, [](const Image& image) { return image.key == 0 && !image.texture; });
    for (const UiGroup& group : list.groups) {
        Image* image = Find(group.key);
        if (!image) {
            if (images_.size() == MAX_IMAGES) {
                // A full store gives up the record seen longest ago, in place, so the indices
                // already handed out for this list stay right.
                image =
                    &*std::min_element(images_.begin(), images_.end(),
                                       [](const Image& x, const Image& y) { return x.seenAt < y.seenAt; });
                // All of them serve this frame: this group is drawn in layers.
                if (image->seenAt == frame) {
                    groupImages_.push_back(-1);
                    continue;
                }
                Free(*image);
            } else {
                image = &images_.emplace_back();
            }
            image->key = group.key;
            image->frame = group.frame;
            image->steadyFrom = frame;
        } else if (image->seenAt != frame) {
            const UiFrame& was = image->frame;
            const UiFrame& now = group.frame;
            if (was.origin != now.origin || was.ex != now.ex || was.ey != now.ey) image->movedAt = frame;
            image->frame = now;
        }
        image->seenAt = frame;
        // A group first seen in frame 100 can get its image from frame 130 on, if its placement
        // last changed in frame 128 or later.
        bool usable = Usable(*image, group);
        // Only a group that moves gains from an image: a still one is drawn again only where
        // something else changed.
        if (!usable && !image->failed && frame >= image->steadyFrom + STEADY_FRAMES &&
            image->movedAt + 2 >= frame) {
            Make(*image, group, atlases);
            usable = Usable(*image, group);
        }
        groupImages_.push_back(usable ? int(image - images_.data()) : -1);
        if (!usable) continue;
        // The quad spans the whole texture, border included, in local units. The group's current
        // frame places it, so the image follows the group without being made again.
        const Vec2 size = Vec2(float(image->width), float(image->height)) * (1.0f / image->texelsPerUnit);
        const Vec2 corners[] = {image->min, image->min + Vec2(size.x, 0), image->min + size,
                                image->min + Vec2(0, size.y)};
        constexpr Vec2 UVS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            UiVertex v{};
            v.position = group.frame.ToScreen(corners[k]);
            v.uv = UVS[k];
            v.color = Rgba::White();
            quads_.push_back(v);
        }
    }
    if (quads_.empty()) return;
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    StreamBuffer(GL_ARRAY_BUFFER, quadCapacity_, quads_.data(), quads_.size() * sizeof(UiVertex));
    glBindVertexArray(0);
}

// Sets the kind on each call, since a group image drawn in between leaves its own. An empty range,
// as between two adjoining groups, costs no draw call.
void GlUiPass::DrawRange(const UiBatch& batch, uint32_t first, uint32_t end, GlAtlases& atlases,
                         RenderStats& stats) {
    if (end <= first) return;
    glUniform1f(kind_, float(int(batch.kind)));
    if (batch.kind != UiDrawKind::Shape) glBindTexture(GL_TEXTURE_2D, atlases.ById(batch.texture));
    glDrawElements(GL_TRIANGLES, GLsizei(end - first), GL_UNSIGNED_INT,
                   GlOffset(size_t(first) * sizeof(uint32_t)));
    ++stats.drawCalls;
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, GlAtlases& atlases, RenderStats& stats,
                    const PixelRect* within) {
    // The size check catches a list whose batch count differs from the uploaded one; equal counts
    // pass, so the caller must still hand over the same list.
    if (list.batches.empty() || list.indices.empty() || batchRects_.size() != list.batches.size()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    constexpr float IDENTITY[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The vertices are already in screen pixels. Make uses the same shader and leaves its own
    // matrix in uPlace, so it is reset here.
    glUniformMatrix3fv(place_, 1, GL_FALSE, IDENTITY);
    glUniform2f(screen_, float(width), float(height));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    const bool images = groupImages_.size() == list.groups.size();
    // quad counts the groups with an image, whether drawn or skipped, so that it stays in step
    // with quads_. This needs the groups sorted by batch, and by first index within one.
    size_t g = 0;
    int quad = 0;
    for (size_t b = 0; b < list.batches.size(); ++b) {
        const UiBatch& batch = list.batches[b];
        // Groups of the batches before, drawn or left out with them.
        for (; g < list.groups.size() && list.groups[g].batch < b; ++g)
            if (images && groupImages_[g] >= 0) ++quad;
        if (batch.indexCount == 0) continue;
        if (within && !batchRects_[b].Overlaps(*within)) continue;
        uint32_t next = batch.firstIndex;
        const uint32_t end = batch.firstIndex + batch.indexCount;
        for (; g < list.groups.size() && list.groups[g].batch == b; ++g) {
            const UiGroup& group = list.groups[g];
            if (!images || groupImages_[g] < 0) continue;
            const int at = quad++;
            // A group that begins inside one already drawn is passed over, after its quad has been
            // counted.
            if (group.firstIndex < next) continue;
            // For a batch of indices 0 to 89 with a group at 30 to 59, this draws 0 to 29, then
            // comes the quad, and the last DrawRange draws 60 to 89, which keeps the order of the
            // layers.
            DrawRange(batch, next, group.firstIndex, atlases, stats);
            // The image holds premultiplied colour.
            glUniform1f(kind_, 3.0f);
            glBindTexture(GL_TEXTURE_2D, images_[size_t(groupImages_[g])].texture);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(quadVao_);
            glDrawArrays(GL_TRIANGLE_FAN, 4 * at, 4);
            glBindVertexArray(vao_);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            ++stats.drawCalls;
            ++stats.labelImages;
            next = std::min(end, group.firstIndex + group.indexCount);
        }
        DrawRange(batch, next, end, atlases, stats);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine
