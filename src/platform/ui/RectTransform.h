#pragma once
// RectTransform: the rectangle of an interface object, placed relative to its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta (the usual screen-space
// layout model). The layout pass of UiLayer computes the rectangle and writes the object's
// Transform, so that interface objects have positions in screen pixels like any other object.
//
// The one rule between the two: the Transform's local position holds the anchored position.
// anchoredPosition is the local position measured from the anchor reference point (the point
// between the anchors chosen by the pivot). Moving the Transform (a tween, SetPosition) moves
// anchoredPosition with it; when anchors, pivot, the parent's size or the screen size change,
// the layout keeps anchoredPosition and moves the Transform.

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UiRect.h"

namespace engine {

class RectTransform final : public ComponentT<RectTransform> {
public:
    // Designer fields, in the parent's local units (canvas units under a canvas).
    Vec2 anchorMin{0.5f, 0.5f}; // fractions of the parent rectangle, (0, 0) = bottom-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};         // fraction of this rectangle that sits at the anchored position
    Vec2 sizeDelta{100.0f, 100.0f}; // size minus the anchors' span

    void Fields(FieldVisitor& v) override;

    // Offset of the pivot from the anchor reference point.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Sets everything at once: anchors, pivot, anchored position and size delta.
    void Set(Vec2 anchorMinValue, Vec2 anchorMaxValue, Vec2 pivotValue, Vec2 anchoredPosition, Vec2 size);
    // Stretches over the whole parent rectangle, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    // The rectangle in this object's local units, relative to its pivot (as of the last layout).
    // Before the first layout it is the size delta around the pivot.
    UiRect Rect() const;
    Vec2 Size() const { return Rect().size; }
    // Whether a layout pass has placed this rectangle yet.
    bool LaidOut() const { return laidOut_; }

    // A screen point (pixels, origin bottom-left) in this object's local units.
    Vec2 ScreenPointToLocal(Vec2 pixels) const;
    // Whether a screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vec2 pixels) const;

    // Layout pass: places this rectangle inside the parent rectangle `parent` (given in the
    // parent's local units).
    void ApplyLayout(const UiRect& parent);
    // Layout pass for the rectangle of a canvas object: the whole canvas, centred on it.
    void ApplyCanvasLayout(Vec2 canvasSize);

private:
    Vec2 AnchorReference(const UiRect& parent) const;

    // The anchor reference point the Transform's local position is measured from; a copied
    // template keeps its original's, so the copy stays where the original was.
    Vec2 anchorOffset_;
    // Result of the last layout.
    UiRect rect_{{-50.0f, -50.0f}, {100.0f, 100.0f}};
    bool laidOut_ = false;
};

} // namespace engine
