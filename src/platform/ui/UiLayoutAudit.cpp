#include "platform/ui/UiLayoutAudit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayer.h"
#include "platform/ui/UiText.h"

namespace engine {
namespace {

// Below this alpha a graphic does not show; from this alpha an image hides what is under it
// (a backdrop that lets a tenth of the game through leaves nothing there to read).
constexpr float VISIBLE = 0.02f;
constexpr float OPAQUE = 0.9f;
// Pixels within which two boxes stand at the same place.
constexpr float SAME_PLACE = 2.0f;

// The square an icon that keeps its aspect is drawn in.
UiRect Square(const UiRect& r) {
    const float side = std::min(r.size.x, r.size.y);
    return {r.Center() - Vec2(side, side) * 0.5f, {side, side}};
}

// The window-pixel box of a local rectangle of an object.
UiRect ToPixels(const GameObject& object, Vec2 min, Vec2 max) {
    const UiFrame frame = UiFrame::Of(object.GetTransform());
    const Vec2 corners[] = {frame.ToScreen(min), frame.ToScreen({max.x, min.y}), frame.ToScreen(max),
                            frame.ToScreen({min.x, max.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

// The block a label's text covers inside its rectangle, placed as the draw pass places it.
UiRect TextBlock(const UiText& text, const UiRect& rect) {
    const float size = text.FittedFontSize(rect.size.x);
    const Vec2 block = FontAtlas::Shared().Measure(text.text, size, text.wrap ? rect.size.x : 0.0f);
    const int column = int(text.alignment) % 3;
    const int row = int(text.alignment) / 3;
    const float x = column == 0   ? rect.min.x
                    : column == 1 ? rect.Center().x - block.x * 0.5f
                                  : rect.Max().x - block.x;
    const float y = row == 0   ? rect.Max().y - block.y
                    : row == 1 ? rect.Center().y - block.y * 0.5f
                               : rect.min.y;
    return {{x, y}, block};
}

// How much two boxes overlap along each axis (negative: a gap).
Vec2 Overlap(const UiRect& a, const UiRect& b) {
    return {std::min(a.Max().x, b.Max().x) - std::max(a.min.x, b.min.x),
            std::min(a.Max().y, b.Max().y) - std::max(a.min.y, b.min.y)};
}

bool Inside(const UiRect& inner, const UiRect& outer, float tolerance) {
    return inner.min.x >= outer.min.x - tolerance && inner.min.y >= outer.min.y - tolerance &&
           inner.Max().x <= outer.Max().x + tolerance && inner.Max().y <= outer.Max().y + tolerance;
}

struct Walk {
    std::vector<UiLayoutAudit::Item> items;
    // Opaque panels, each with its canvas: they hide whole items of the canvases below.
    std::vector<UiLayoutAudit::Item> panels;
    // Labels inside buttons, with their button.
    std::vector<std::pair<UiLayoutAudit::Item, const GameObject*>> captions;
    // For each item, the opaque panel it is drawn on (its nearest ancestor that is one), or -1.
    std::vector<int> hosts;
    int order = 0;

    void Add(UiLayoutAudit::Item item, int host) {
        item.order = order;
        items.push_back(std::move(item));
        hosts.push_back(host);
    }

    void Tree(const GameObject& object, const std::string& path, float alpha, int canvas,
              const GameObject* button, int host) {
        if (!object.ActiveSelf()) return;
        ++order;
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (alpha < VISIBLE) return;
        const std::string name = path.empty() ? object.Name() : path + "/" + object.Name();
        const auto* rt = object.GetComponent<RectTransform>();
        const UiFrame frame = UiFrame::Of(object.GetTransform());
        if (rt && frame.ScaleX() > 1e-4f && frame.ScaleY() > 1e-4f) {
            const UiRect rect = rt->Rect();
            const auto* b = object.GetComponent<UiButton>();
            if (b && b->Enabled() && !button) {
                button = &object;
                Add({&object, name, ToPixels(object, rect.min, rect.Max()), true, canvas}, host);
            }
            const auto* image = object.GetComponent<UiImage>();
            if (image && image->Enabled() && image->shape != UiShape::Icon &&
                image->color.a * alpha >= OPAQUE) {
                panels.push_back(
                    {&object, name, ToPixels(object, rect.min, rect.Max()), false, canvas, order});
                host = int(panels.size()) - 1;
            }
            // An icon on its own says something (a key held, the gem of a counter); one on a
            // button is part of the button.
            if (image && image->Enabled() && image->shape == UiShape::Icon && !button &&
                image->color.a * alpha >= VISIBLE) {
                const UiRect drawn = image->preserveAspect ? Square(rect) : rect;
                Add({&object, name, ToPixels(object, drawn.min, drawn.Max()), false, canvas}, host);
            }
            const auto* text = object.GetComponent<UiText>();
            if (text && text->Enabled() && !text->text.empty() && text->color.a * alpha >= VISIBLE) {
                const UiRect block = TextBlock(*text, rect);
                const UiLayoutAudit::Item label{&object, name, ToPixels(object, block.min, block.Max()),
                                                false, canvas};
                if (button) {
                    captions.emplace_back(label, button);
                } else {
                    Add(label, host);
                }
            }
        }
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Tree(*object.Child(i), name, alpha, canvas, button, host);
    }

    // Whether where items i and j meet, the one drawn first lies under the opaque panel the other
    // is drawn on (a dialog's card over the screen below it): no clash the player sees.
    bool UnderPanel(size_t i, size_t j) const {
        const bool iFirst = items[i].order < items[j].order;
        const UiLayoutAudit::Item& below = iFirst ? items[i] : items[j];
        const UiLayoutAudit::Item& above = iFirst ? items[j] : items[i];
        const int host = hosts[iFirst ? j : i];
        if (host < 0 || panels[size_t(host)].order <= below.order) return false;
        const UiRect& p = panels[size_t(host)].pixels;
        const Vec2 lo{std::max(below.pixels.min.x, above.pixels.min.x),
                      std::max(below.pixels.min.y, above.pixels.min.y)};
        const Vec2 hi{std::min(below.pixels.Max().x, above.pixels.Max().x),
                      std::min(below.pixels.Max().y, above.pixels.Max().y)};
        return lo.x >= p.min.x - SAME_PLACE && lo.y >= p.min.y - SAME_PLACE &&
               hi.x <= p.Max().x + SAME_PLACE && hi.y <= p.Max().y + SAME_PLACE;
    }

    // Covered whole by an opaque panel of a screen above, or by the same thing drawn at the very
    // same place above (a screen's gem counter laid over the HUD's).
    bool Hidden(const UiLayoutAudit::Item& item) const {
        const auto over = [&](const UiLayoutAudit::Item& p, float tolerance) {
            return p.canvas > item.canvas && Inside(item.pixels, p.pixels, tolerance);
        };
        return std::any_of(panels.begin(), panels.end(), [&](const auto& p) { return over(p, 0.0f); }) ||
               std::any_of(items.begin(), items.end(), [&](const auto& p) {
                   return over(p, SAME_PLACE) && Inside(p.pixels, item.pixels, SAME_PLACE);
               });
    }
};

Walk WalkCanvases() {
    Walk walk;
    UiLayer& layer = UiLayer::Get();
    layer.Layout();
    int order = 0;
    for (const Canvas* canvas : layer.Canvases()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        walk.Tree(*canvas->GetGameObject(), "", 1.0f, order++, nullptr, -1);
    }
    std::vector<UiLayoutAudit::Item> seen;
    std::vector<int> hosts;
    for (size_t i = 0; i < walk.items.size(); ++i) {
        if (walk.Hidden(walk.items[i])) continue;
        seen.push_back(walk.items[i]);
        hosts.push_back(walk.hosts[i]);
    }
    walk.items = std::move(seen);
    walk.hosts = std::move(hosts);
    return walk;
}

} // namespace

std::vector<UiLayoutAudit::Item> UiLayoutAudit::Items() { return WalkCanvases().items; }

std::vector<std::string> UiLayoutAudit::Problems(Vec2 screen, float gap, float tolerance) {
    const Walk walk = WalkCanvases();
    std::vector<std::string> problems;
    const UiRect window{{0.0f, 0.0f}, screen};
    for (size_t i = 0; i < walk.items.size(); ++i) {
        const Item& a = walk.items[i];
        if (!Inside(a.pixels, window, tolerance)) problems.push_back(a.name + " leaves the window");
        for (size_t j = i + 1; j < walk.items.size(); ++j) {
            const Item& b = walk.items[j];
            if (walk.UnderPanel(i, j)) continue;
            const Vec2 o = Overlap(a.pixels, b.pixels);
            if (o.x > -gap && o.y > -gap)
                problems.push_back(a.name + (o.x > 0.0f && o.y > 0.0f ? " overlaps " : " touches ") + b.name);
        }
    }
    for (const auto& [caption, button] : walk.captions) {
        const auto owner =
            std::find_if(walk.items.begin(), walk.items.end(),
                         [button = button](const Item& item) { return item.object == button; });
        // A button hidden under a panel above takes its caption with it.
        if (owner != walk.items.end() && !Inside(caption.pixels, owner->pixels, tolerance))
            problems.push_back(caption.name + " spills out of its button");
    }
    return problems;
}

} // namespace engine
