#pragma once
// Turns the canvases into the frame's UiDrawList: shapes, icons and text of every shown
// object, in canvas order then hierarchy order, with the alpha of the groups above multiplied
// in and the pressed and disabled looks of buttons applied to their whole subtree.

#include <vector>

#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class UiImage;
class UiSpriteRenderer;
class UiText;

class UiDrawBuilder {
public:
    // Softness of a crisp shape edge, in pixels (one pixel of anti-aliasing).
    static constexpr float EDGE_SOFTNESS = 1.0f;

    // Rebuilds `list` from `canvases` (in draw order). Reuses the list's storage.
    void Build(const std::vector<Canvas*>& canvases, UiDrawList& list);

private:
    // What a subtree inherits: alpha of the groups above, and the button looks.
    struct Look {
        float alpha = 1.0f;
        float darken = 1.0f; // colour factor of pressed buttons above
        bool grey = false;   // below a button that cannot be used
        Vec2 offset;         // pixels, pressed buttons sink
    };

    void DrawTree(const GameObject& object, Look look);
    void DrawImage(const UiImage& image, const UiFrame& frame, const UiRect& rect, const Look& look);
    void DrawSprite(const UiSpriteRenderer& sprite, const UiFrame& frame, const UiRect& rect,
                    const Look& look);
    void DrawText(const UiText& text, const UiFrame& frame, const UiRect& rect, const Look& look);
    void PushGlyphs(const UiFrame& frame, Vec2 origin, Rgba color, const Look& look);
    Rgba Apply(Rgba color, const Look& look) const;

    // Emission.
    void PushShape(const UiFrame& frame, const UiRect& rect, float radius, float softness, Rgba color,
                   Vec2 offset);
    void PushQuad(UiDrawKind kind, uint32_t texture, const UiFrame& frame, Vec2 min, Vec2 max, Vec2 uvMin,
                  Vec2 uvMax, Rgba color, Vec2 offset);
    void UseBatch(UiDrawKind kind, uint32_t texture);
    void PushIndices();

    UiDrawList* list_ = nullptr;
    float canvasScale_ = 1.0f;
    std::vector<GlyphQuad> glyphs_; // scratch, reused for every label
    // The label being made into a group: the key of its layers so far and what they cover.
    bool grouping_ = false;
    uint64_t groupKey_ = 0;
    Vec2 groupMin_, groupMax_;
};

} // namespace engine
