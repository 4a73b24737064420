#pragma once
// What the interface layer hands to the renderer each frame: screen-space triangles in a few
// batches. The interface decides what to draw (layout, order, alpha); the renderer only
// rasterises it, so the interface stays testable without a window.

#include <cstdint>
#include <vector>

#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UiFrame.h"

namespace engine {

// How the fragment colour of a batch is made.
enum class UiDrawKind : uint8_t {
    Shape,   // colour only, shaped by a rounded-rectangle distance (rects, pills, circles, shadows)
    Glyph,   // colour × the font atlas's coverage (text)
    Texture, // colour × an RGBA texture (icons, generated images)
};

struct UiVertex {
    Vec2 position;      // pixels, origin at the bottom-left of the window
    Vec2 uv;            // texture coordinates 0..1 (glyphs and textures)
    Vec2 local;         // shapes: position relative to the shape's centre, in pixels
    Vec2 halfSize;      // shapes: half the shape's size, in pixels
    float radius = 0;   // shapes: corner radius in pixels (>= the smaller half size: pill or circle)
    float softness = 0; // shapes: edge blur in pixels (about 1 for a crisp edge, more for shadows)
    Rgba color;         // straight (not premultiplied) alpha

    bool operator==(const UiVertex&) const = default;
};

struct UiBatch {
    UiDrawKind kind = UiDrawKind::Shape;
    // Texture batches: which texture (see UiTextureId).
    uint32_t texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Textures the interface may reference; the renderer uploads each from its CPU image when the
// image's version changes.
enum UiTextureId : uint32_t {
    FontAtlasTexture = 0,   // one channel coverage (FontAtlas)
    IconAtlasTexture = 1,   // RGBA icons (UiIcons)
    SpriteAtlasTexture = 2, // RGBA sprites made in code (UiSpriteAtlas)
};

// A label drawn in several layers (outline, shadow, bold copies): a run of one batch's
// triangles whose look depends only on `key` while its placement is `frame`. A renderer may
// draw it as one image of the layers, made once and placed by the frame, instead of every
// layer every frame.
struct UiGroup {
    uint32_t batch = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Everything the look is made of, placement left out: equal keys, equal pictures.
    uint64_t key = 0;
    // Local units to pixels (the pressed-button offset included).
    UiFrame frame;
    // What the layers cover, in local units.
    Vec2 min, max;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    // In the order of their first index.
    std::vector<UiGroup> groups;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        groups.clear();
    }
};

} // namespace engine
