/*
 * Places a rectangle relative to its parent's. The local position of the Transform is the anchor
 * reference plus the anchored position, and anchorOffset_ remembers the reference last applied.
 * ApplyLayout updates both when the parent changes; Rect and the hit test use its result.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiFrame.h"

namespace engine {

namespace {
constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
} // namespace

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchorOffset", anchorOffset_); // layout state: what the local position is measured from
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 local = GetTransform().LocalPosition();
    return Vec2(local.x, local.y) - anchorOffset_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    const Vec2 p = anchorOffset_ + position;
    // Keeps z, and writes only on a real change.
    if (p.x != local.x || p.y != local.y) t.SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::Set(Vec2 anchorMinValue, Vec2 anchorMaxValue, Vec2 pivotValue, Vec2 anchoredPosition,
                        Vec2 size) {
    anchorMin = anchorMinValue;
    anchorMax = anchorMaxValue;
    pivot = pivotValue;
    sizeDelta = size;
    // Uses the old reference; the new anchors take effect at the next ApplyLayout, which preserves
    // the anchored position.
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Stretch(float inset) {
    // The size is relative to the anchors' span: inset 10 in a parent 200 wide gives 200 - 20 =
    // 180.
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

UiRect RectTransform::Rect() const {
    if (laidOut_) return rect_;
    // Before the first layout the parent's size is unknown, so the anchors are left out.
    return {-Mul(sizeDelta, pivot), sizeDelta};
}

Vec2 RectTransform::ScreenPointToLocal(Vec2 pixels) const {
    Vec2 local;
    UiFrame::Of(GetTransform()).ToLocal(pixels, local);
    return local;
}

bool RectTransform::ContainsScreenPoint(Vec2 pixels) const {
    Vec2 local;
    // `local` is read only if the conversion succeeded.
    return UiFrame::Of(GetTransform()).ToLocal(pixels, local) && Rect().Contains(local);
}

Vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    const Vec2 low = parent.min + Mul(anchorMin, parent.size);
    const Vec2 high = parent.min + Mul(anchorMax, parent.size);
    return low + Mul(high - low, pivot);
}

void RectTransform::ApplyLayout(const UiRect& parent) {
    // Anchors 0.25 to 0.75 in a width of 200 span 100; a sizeDelta of 10 makes 110, and a middle
    // pivot puts the left edge at -55.
    const Vec2 span = Mul(anchorMax - anchorMin, parent.size);
    const Vec2 size = span + sizeDelta;
    rect_ = {-Mul(size, pivot), size};
    laidOut_ = true;
    const Vec2 reference = AnchorReference(parent);
    // Only a changed reference moves the Transform: rewriting an unchanged position every
    // frame would let rounding creep into it.
    if (reference == anchorOffset_) return;
    // Must be read before the offset changes. If the reference goes from 0 to 50, a local x of 10
    // becomes 60.
    const Vec2 anchored = AnchoredPosition();
    anchorOffset_ = reference;
    SetAnchoredPosition(anchored);
}

void RectTransform::ApplyCanvasLayout(Vec2 canvasSize) {
    // Overwrites the designer's anchors and leaves the Transform alone, since Canvas::ApplyScreen
    // has already placed it.
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = canvasSize;
    anchorOffset_ = {};
    rect_ = {canvasSize * -0.5f, canvasSize};
    laidOut_ = true;
}

} // namespace engine
