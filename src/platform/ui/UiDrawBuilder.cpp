/*
 * Walks the object tree of each active canvas depth first and appends what it finds to the draw
 * list as quads of four vertices and six indices. DrawTree hands a Look down by value, and the
 * three graphic methods run their colours through Apply before passing geometry to PushShape or
 * PushQuad. Those two open or continue a batch, add vertices and then indices, in that order.
 * list_ and canvasScale_ hold only for the walk that Build starts, while glyphs_ and the group
 * fields belong to the one label being drawn.
 */
#include "platform/ui/UiDrawBuilder.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiIcons.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSpriteRenderer.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {

// Drop shadows of panels and buttons: how far down, how soft and how dark.
constexpr float SHADOW_DROP = 8.0f;      // canvas units
// PushShape takes softness in pixels, so this is multiplied by canvasScale_ where it is used. The
// drop stays in local units and is scaled by the frame.
constexpr float SHADOW_SOFTNESS = 14.0f; // canvas units
// Multiplied by the image's final alpha, so a shadow fades together with what casts it: at alpha
// 0.5 it is 0.14.
constexpr float SHADOW_ALPHA = 0.28f;
// Extra weight of bold labels: copies shifted sideways by this fraction of the font size.
constexpr float BOLD_SHIFT = 0.018f;
// Directions of the outline copies of a label.
constexpr Vec2 OUTLINE_DIRECTIONS[] = {{1, 0},
                                       {-1, 0},
                                       {0, 1},
                                       {0, -1},
                                       {0.707f, 0.707f},
                                       {-0.707f, 0.707f},
                                       {0.707f, -0.707f},
                                       {-0.707f, -0.707f}};

// Takes the shorter side and keeps the centre: a 200 x 80 rectangle gives an 80 x 80 square with
// 60 left free on either side.
UiRect CenteredSquare(const UiRect& r) {
    const float side = std::min(r.size.x, r.size.y);
    return {r.Center() - Vec2(side, side) * 0.5f, {side, side}};
}

} // namespace

// Does no sorting of its own: canvases later in the vector are emitted later and so lie on top.
void UiDrawBuilder::Build(const std::vector<Canvas*>& canvases, UiDrawList& list) {
    list.Clear();
    list_ = &list;
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // Must be set before the walk, because the sinking of pressed buttons and the blur of
        // shadows are converted to pixels with it.
        canvasScale_ = canvas->ScaleFactor();
        DrawTree(*canvas->GetGameObject(), Look{});
    }
    // The list belongs to the caller, so the pointer is dropped once the walk ends; the drawing
    // methods may run only inside Build.
    list_ = nullptr;
}

// Since look is a copy, changes made here reach this object and its descendants but not its
// siblings. An inactive object returns at once and takes its whole subtree with it.
void UiDrawBuilder::DrawTree(const GameObject& object, Look look) {
    if (!object.ActiveSelf()) return;
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A disabled group counts as absent.
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        look.alpha *= Clamp01(group->alpha);
    // Alpha can only shrink further down, so nothing below could show and the subtree is skipped.
    if (look.alpha <= 0) return;
    if (const auto* button = object.GetComponent<UiButton>(); button && button->Enabled()) {
        // Tested before the pressed state, so a button that becomes unusable while held turns grey
        // instead of sinking.
        if (!button->IsInteractable()) {
            look.grey = true;
        } else if (button->IsPressed()) {
            look.darken *= button->pressedDarken;
            // Screen y points up, so subtracting sinks the button. An offset of 6 at canvas scale
            // 2 moves the subtree 12 pixels, and pressed buttons nested in each other add up.
            look.offset.y -= button->pressedOffset * canvasScale_;
        }
    }
    // Graphics fill a rectangle; an object without one only groups its children.
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        // Frame and rectangle are shared by the graphics of this object, which are emitted as
        // image, sprite, then text, so a label lies over its own background.
        const UiFrame frame = UiFrame::Of(object.GetTransform());
        const UiRect rect = rt->Rect();
        if (const auto* image = object.GetComponent<UiImage>(); image && image->Enabled())
            DrawImage(*image, frame, rect, look);
        if (const auto* sprite = object.GetComponent<UiSpriteRenderer>(); sprite && sprite->Enabled())
            DrawSprite(*sprite, frame, rect, look);
        if (const auto* text = object.GetComponent<UiText>(); text && text->Enabled())
            DrawText(*text, frame, rect, look);
    }
    // Children come after the object's own graphics and in child order, so a later child covers an
    // earlier one.
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawTree(*object.Child(i), look);
}

// Greys first, then darkens the colour, and applies the inherited alpha last; darkening leaves
// alpha alone.
Rgba UiDrawBuilder::Apply(Rgba c, const Look& look) const {
    if (look.grey) {
        // Keep a little of the brightness so that labels still read on a greyed button.
        const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        // For channels in 0..1 this stays between 0.25 (black) and 0.80 (white).
        const float grey = 0.25f + 0.55f * lum;
        // Going 85% of the way keeps a trace of the hue: pure red has a grey of about 0.41 and
        // ends near (0.50, 0.35, 0.35).
        c = {LerpUnclamped(c.r, grey, 0.85f), LerpUnclamped(c.g, grey, 0.85f),
             LerpUnclamped(c.b, grey, 0.85f), c.a};
    }
    return {c.r * look.darken, c.g * look.darken, c.b * look.darken, c.a * look.alpha};
}

void UiDrawBuilder::DrawImage(const UiImage& image, const UiFrame& frame, const UiRect& rect,
                              const Look& look) {
    const Rgba color = Apply(image.color, look);
    if (color.a <= 0) return;
    if (image.shape == UiShape::Icon) {
        UiUvRect uv;
        // An icon name that the atlas does not know draws nothing.
        if (!UiIcons::Shared().Find(image.icon, uv)) return;
        const UiRect r = image.preserveAspect ? CenteredSquare(rect) : rect;
        PushQuad(UiDrawKind::Texture, IconAtlasTexture, frame, r.min, r.Max(), uv.min, uv.max, color,
                 look.offset);
        // Icons leave here, so the corner radius and shadow settings below apply to the other
        // shapes only.
        return;
    }
    UiRect r = rect;
    // Stays 0, meaning square corners, for a shape not named in the switch.
    float radius = 0;
    switch (image.shape) {
        case UiShape::RoundedRectangle:
            radius = image.cornerRadius;
            break;
        case UiShape::Pill:
            // Half the shorter side rounds the ends fully: 300 x 80 gets a radius of 40.
            radius = std::min(r.size.x, r.size.y) * 0.5f;
            break;
        case UiShape::Circle:
            // Shrinking r itself makes the shadow below follow the circle and not the full
            // rectangle.
            r = CenteredSquare(rect);
            radius = r.size.x * 0.5f;
            break;
        default:
            break;
    }
    // Pushed before the shape so that it lies underneath.
    if (image.shadow) {
        const UiRect below{r.min - Vec2(0, SHADOW_DROP), r.size};
        const Rgba shade{0, 0, 0, SHADOW_ALPHA * color.a};
        PushShape(frame, below, radius, SHADOW_SOFTNESS * canvasScale_, shade, look.offset);
    }
    PushShape(frame, r, radius, EDGE_SOFTNESS, color, look.offset);
}

void UiDrawBuilder::DrawSprite(const UiSpriteRenderer& sprite, const UiFrame& frame, const UiRect& rect,
                               const Look& look) {
    const Sprite* picture = sprite.sprite.get();
    const Rgba color = Apply(sprite.color, look);
    if (!picture || color.a <= 0) return;
    UiRect r = rect;
    // The height check keeps the division below from dividing by zero; a flat rectangle goes on
    // unchanged.
    if (sprite.preserveAspect && rect.size.y > 0) {
        // The largest rectangle of the sprite's shape centred in the object's.
        const float aspect = picture->Aspect();
        // If the rectangle is wider than the picture, height decides, otherwise width. In 200 x
        // 100, an aspect of 1.5 gives 150 x 100 and an aspect of 3 gives about 200 x 67.
        const Vec2 size = rect.size.x / rect.size.y > aspect ? Vec2{rect.size.y * aspect, rect.size.y}
                                                             : Vec2{rect.size.x, rect.size.x / aspect};
        r = {rect.Center() - size * 0.5f, size};
    }
    // Asked for on each draw and not stored, because the v range of a placed sprite changes when
    // the atlas grows.
    const UiUvRect uv = picture->Uv();
    PushQuad(UiDrawKind::Texture, SpriteAtlasTexture, frame, r.min, r.Max(), uv.min, uv.max, color,
             look.offset);
}

void UiDrawBuilder::DrawText(const UiText& text, const UiFrame& frame, const UiRect& rect, const Look& look) {
    if (text.text.empty()) return;
    const FontAtlas& font = FontAtlas::Shared();
    const float size = text.FittedFontSize(rect.size.x);
    const float wrap = text.wrap ? rect.size.x : 0.0f;
    const Vec2 block = font.Measure(text.text, size, wrap);
    // The alignment values are read as a 3 x 3 grid, left to right and then top to bottom, so
    // their order in the enum matters: 5 gives column 2, row 1, which is right and middle.
    const int column = int(text.alignment) % 3;
    const int row = int(text.alignment) / 3;
    const TextAlign align = column == 0   ? TextAlign::Left
                            : column == 1 ? TextAlign::Center
                                          : TextAlign::Right;
    // x is the edge or centre the lines align to, y the middle of the text block. For the top row
    // that is half a block height below the upper edge.
    const Vec2 origin{column == 0   ? rect.min.x
                      : column == 1 ? rect.Center().x
                                    : rect.Max().x,
                      row == 0   ? rect.Max().y - block.y * 0.5f
                      : row == 1 ? rect.Center().y
                                 : rect.min.y + block.y * 0.5f};
    // The text is laid out once; the layers below reuse these quads with other origins and
    // colours.
    glyphs_.clear();
    font.Layout(text.text, size, align, glyphs_, wrap);

    // A label of several layers becomes a group (see UiGroup).
    grouping_ = text.shadow || text.outline || text.bold;
    groupKey_ = 14695981039346656037ull;
    // Inverted bounds, so the first glyph replaces both corners.
    groupMin_ = {1e30f, 1e30f};
    groupMax_ = {-1e30f, -1e30f};
    const auto firstIndex = uint32_t(list_->indices.size());

    // Shadow and outline take on the label's own alpha here; Apply adds the inherited alpha later.
    const float alpha = text.color.a;
    if (text.shadow)
        PushGlyphs(frame, origin + text.shadowOffset, text.shadowColor.WithAlpha(text.shadowColor.a * alpha),
                   look);
    if (text.outline) {
        const Rgba edge = text.outlineColor.WithAlpha(text.outlineColor.a * alpha);
        for (Vec2 d : OUTLINE_DIRECTIONS) PushGlyphs(frame, origin + d * text.outlineWidth, edge, look);
    }
    // Two copies to the sides plus the plain one below thicken the strokes: at size 50 they shift
    // by 0.9 units each way.
    if (text.bold) {
        PushGlyphs(frame, origin + Vec2(size * BOLD_SHIFT, 0), text.color, look);
        PushGlyphs(frame, origin - Vec2(size * BOLD_SHIFT, 0), text.color, look);
    }
    PushGlyphs(frame, origin, text.color, look);

    const auto indexCount = uint32_t(list_->indices.size()) - firstIndex;
    // With no glyph pushed there may be no batch at all, and batches.size() - 1 would wrap around.
    if (grouping_ && indexCount > 0) {
        // The press offset goes into the frame because it is not part of the key; a sinking label
        // thus keeps its key.
        UiFrame placed = frame;
        placed.origin = placed.origin + look.offset;
        // PushGlyphs uses a single kind and texture, so all layers of the label sit in the last
        // batch as one unbroken run.
        list_->groups.push_back({uint32_t(list_->batches.size() - 1), firstIndex, indexCount, groupKey_,
                                 placed, groupMin_, groupMax_});
    }
    grouping_ = false;
}

namespace {

// Multiplying after each xor makes the result depend on the order of the values. It works on bit
// patterns, so 0.0 and -0.0 give different keys.
uint64_t MixBits(uint64_t h, float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return (h ^ u) * 1099511628211ull;
}

} // namespace

void UiDrawBuilder::PushGlyphs(const UiFrame& frame, Vec2 origin, Rgba color, const Look& look) {
    const Rgba c = Apply(color, look);
    // An invisible layer adds neither to the key nor to the bounds.
    if (c.a <= 0) return;
    for (const GlyphQuad& q : glyphs_) {
        const Vec2 min = q.min + origin, max = q.max + origin;
        if (grouping_) {
            // The colour is the one after Apply, so greying, darkening or fading a label changes
            // its key, while moving its frame does not.
            for (const float f :
                 {min.x, min.y, max.x, max.y, q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y, c.r, c.g, c.b, c.a})
                groupKey_ = MixBits(groupKey_, f);
            groupMin_ = {std::min(groupMin_.x, min.x), std::min(groupMin_.y, min.y)};
            groupMax_ = {std::max(groupMax_.x, max.x), std::max(groupMax_.y, max.y)};
        }
        PushQuad(UiDrawKind::Glyph, FontAtlasTexture, frame, min, max, q.uvMin, q.uvMax, c, look.offset);
    }
}

void UiDrawBuilder::PushShape(const UiFrame& frame, const UiRect& rect, float radius, float softness,
                              Rgba color, Vec2 offset) {
    const float sx = frame.ScaleX();
    const float sy = frame.ScaleY();
    // Keeps the divisions by scale below away from zero and drops empty shapes.
    if (sx <= 1e-6f || sy <= 1e-6f || rect.size.x <= 0 || rect.size.y <= 0) return;
    const Vec2 half = rect.size * 0.5f;
    const Vec2 centre = rect.Center();
    const Vec2 halfPx{half.x * sx, half.y * sy};
    // The smaller scale keeps corners round under uneven scaling, and the cap stops them
    // overlapping: half sizes of 100 x 20 pixels limit a radius of 30 to 20.
    const float radiusPx = std::min(radius * std::min(sx, sy), std::min(halfPx.x, halfPx.y));
    // The quad reaches past the shape by the blur, so soft edges are not cut off.
    const float margin = softness + 1.0f;
    // The margin is in pixels, so it is divided by the scale to get local units: 2 pixels at scale
    // 2 are 1 unit.
    const Vec2 reach{half.x + margin / sx, half.y + margin / sy};
    // Shapes use no texture; passing the same 0 each time lets neighbouring shapes share a batch.
    UseBatch(UiDrawKind::Shape, 0);
    constexpr Vec2 CORNERS[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (Vec2 k : CORNERS) {
        UiVertex v{};
        v.position = frame.ToScreen(centre + Vec2(k.x * reach.x, k.y * reach.y)) + offset;
        // The same corner as position, but in pixels from the centre, so the edge distance can be
        // worked out in pixels.
        v.local = {k.x * (halfPx.x + margin), k.y * (halfPx.y + margin)};
        v.halfSize = halfPx;
        v.radius = radiusPx;
        v.softness = softness;
        v.color = color;
        list_->vertices.push_back(v);
    }
    PushIndices();
}

void UiDrawBuilder::PushQuad(UiDrawKind kind, uint32_t texture, const UiFrame& frame, Vec2 min, Vec2 max,
                             Vec2 uvMin, Vec2 uvMax, Rgba color, Vec2 offset) {
    UseBatch(kind, texture);
    // Atlas rows run top to bottom, so the top of the quad takes the smaller v.
    const Vec2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    // Same corner order as above: bottom-left, bottom-right, top-right, top-left.
    const Vec2 uvs[] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.position = frame.ToScreen(corners[i]) + offset;
        v.uv = uvs[i];
        v.color = color;
        list_->vertices.push_back(v);
    }
    PushIndices();
}

// Only the last batch is compared, since joining an earlier one would change the draw order:
// shape, text, shape makes three batches.
void UiDrawBuilder::UseBatch(UiDrawKind kind, uint32_t texture) {
    auto& batches = list_->batches;
    if (!batches.empty() && batches.back().kind == kind && batches.back().texture == texture) return;
    UiBatch batch;
    batch.kind = kind;
    batch.texture = texture;
    // Correct only because the batch is opened before its indices are pushed.
    batch.firstIndex = uint32_t(list_->indices.size());
    batches.push_back(batch);
}

// Expects exactly four new vertices, in order around the quad, and an open batch. With 12 vertices
// in the list, base is 8 and the triangles are 8, 9, 10 and 8, 10, 11.
void UiDrawBuilder::PushIndices() {
    const auto base = uint32_t(list_->vertices.size() - 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_->indices.push_back(base + i);
    list_->batches.back().indexCount += 6;
}

} // namespace engine
