/*
 * Fits a canvas to the window and keeps it known to the UI layer while enabled. A layout pass
 * calls ApplyScreen, which derives the scale, sizes the canvas in its own units, places the
 * Transform and hands the size to the RectTransform beside it, if any.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayer.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortOrder", sortOrder);
}

void Canvas::OnEnable() { UiLayer::Get().Register(this); }

void Canvas::OnDisable() {
    // Without a current engine or a UI layer there is nothing to unregister from.
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (UiLayer* layer = engine->FindModule<UiLayer>()) layer->Unregister(this);
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent, so the canvas does not find itself.
    const GameObject* parent = GetGameObject()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Interpolating the logarithms makes 0.5 the geometric mean of the two fits: a window
    // twice as wide and half as tall as the reference keeps the scale of the reference.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void Canvas::ApplyScreen(Vec2 screen) {
    // With the default fields, a 540x960 window gives scale 0.5, size 1080x1920 and centre (270,
    // 480).
    scale_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
    size_ = screen / scale_;
    Transform& t = GetTransform();
    const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t.Position() != centre) t.SetPosition(centre);
    const Vec3 scale{scale_, scale_, scale_};
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
    if (auto* rect = GetComponent<RectTransform>()) rect->ApplyCanvasLayout(size_);
}

} // namespace engine
