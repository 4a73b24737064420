/*
 * Keeps live cameras in the render world's list and converts points between world, viewport and
 * screen space. World points go through the view matrix and the lens extents to viewport
 * fractions, then through the pixel rect to the screen; the way back undoes these steps in
 * reverse. TanHalfHeight feeds both the projection matrix and the point mapping, so a change to
 * the perspective lens belongs there to keep picture and touch points in agreement.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace engine {

namespace {

// Below this |w| a point sits in the camera's own plane; dividing by it would give infinities.
constexpr float MIN_W = 1e-6f;

bool IsLiveCamera(const Camera* c) { return c->Enabled() && c->GetGameObject()->ActiveInHierarchy(); }

} // namespace

Camera* Camera::Main() {
    RenderWorld* world = RenderWorld::Find();
    if (!world) return nullptr;
    for (Camera* c : world->cameras.Items())
        if (c->isMain && IsLiveCamera(c)) return c;
    return nullptr;
}

// The caller's vector is cleared but keeps its capacity, so passing the same one each frame avoids
// new allocations.
void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    RenderWorld* world = RenderWorld::Find();
    if (!world) return;
    for (Camera* c : world->cameras.Items())
        if (IsLiveCamera(c)) out.push_back(c);
    // Insertion sort: stable, and no buffer to allocate every frame for a handful of cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

float Camera::PixelWidth() const {
    Engine* e = Engine::Current();
    return e ? rect.width * float(e->GetBackend().ScreenWidth()) : 0.0f;
}

float Camera::PixelHeight() const {
    Engine* e = Engine::Current();
    return e ? rect.height * float(e->GetBackend().ScreenHeight()) : 0.0f;
}

// A rect with x 0.5 and width 0.5 on a screen 1000 pixels wide starts at 500 and is 500 wide, so
// viewport x 0.5 lands on pixel 750.
Vec2 Camera::PixelOrigin() const {
    Engine* e = Engine::Current();
    if (!e) return {};
    return {rect.x * float(e->GetBackend().ScreenWidth()), rect.y * float(e->GetBackend().ScreenHeight())};
}

float Camera::Aspect() const {
    const float w = PixelWidth();
    const float h = PixelHeight();
    // The fallback of 1 keeps the divisions by the aspect in the lens code away from zero when
    // there is no engine or the rect is empty.
    return (w > 0.0f && h > 0.0f) ? w / h : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return Mat4::LookAtView(t.Position(), t.Rotation());
}

Mat4 Camera::DrawViewMatrix() const {
    const Transform& t = GetTransform();
    // The offset is in the camera's axes, so it is rotated into world axes before it is added to
    // the position.
    return Mat4::LookAtView(t.Position() + t.Rotation() * drawOffset, t.Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
    if (!orthographic) return Mat4::PerspectiveLH(DrawnFieldOfView(), Aspect(), nearClipPlane, farClipPlane);
    const float halfH = orthographicSize;
    const float halfW = halfH * Aspect();
    return Mat4::OrthoLH(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
}

// Widening keeps tanHalf * aspect constant. With a 60 degree field, fitWidthBelowAspect 0.5 and
// aspect 0.4, 0.577 becomes 0.722; the half width is 0.722 * 0.4 = 0.289, the same as 0.577 * 0.5,
// and the drawn field is about 71.6 degrees.
float Camera::TanHalfHeight() const {
    const float tanHalf = std::tan(fieldOfView * DEG2_RAD * 0.5f);
    const float aspect = Aspect();
    return fitWidthBelowAspect > 0.0f && aspect < fitWidthBelowAspect ? tanHalf * fitWidthBelowAspect / aspect
                                                                      : tanHalf;
}

float Camera::DrawnFieldOfView() const { return 2.0f * std::atan(TanHalfHeight()) * RAD2_DEG; }

Vec2 Camera::HalfExtentsAt(float distance) const {
    if (orthographic) return {orthographicSize * Aspect(), orthographicSize};
    const float halfH = TanHalfHeight() * distance;
    return {halfH * Aspect(), halfH};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 view = ViewMatrix().MultiplyPoint3x4(world);
    // Perspective divides by the distance; a point behind the camera keeps its sign, so its
    // x and y come out mirrored through the centre and its z negative, as projection gives.
    float w = orthographic ? 1.0f : view.z;
    // Only the divisor is kept off zero; the z returned is still the real view distance.
    if (std::fabs(w) < MIN_W) w = w < 0.0f ? -MIN_W : MIN_W;
    const Vec2 half = HalfExtentsAt(1.0f);
    // With half.x = 1, a point at view x 1 and z 2 gives 0.5 and so viewport 0.75; at z -2 it
    // gives -0.5 and so 0.25.
    const float ndcX = view.x / (w * half.x);
    const float ndcY = view.y / (w * half.y);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, view.z};
}

// Inverse of WorldToViewportPoint, with viewport.z as the distance along the view. In perspective
// the extents shrink with it, so at distance 0 each viewport point gives the camera's own
// position.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float distance = viewport.z;
    const Vec2 half = HalfExtentsAt(orthographic ? 1.0f : distance);
    const Vec3 view{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, distance};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Vec2 origin = PixelOrigin();
    return {origin.x + viewport.x * PixelWidth(), origin.y + viewport.y * PixelHeight(), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Vec2 origin = PixelOrigin();
    const float w = PixelWidth();
    const float h = PixelHeight();
    // A rect without pixels answers 0 on that axis instead of dividing by zero.
    return {w > 0.0f ? (screen.x - origin.x) / w : 0.0f, h > 0.0f ? (screen.y - origin.y) / h : 0.0f,
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() { RenderWorld::Get().cameras.Add(this); }

void Camera::OnDisable() {
    // Find can answer null, unlike Get, which returns a reference; without a world there is no
    // list to leave.
    if (RenderWorld* w = RenderWorld::Find()) w->cameras.Remove(this);
}

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("fitWidthBelowAspect", fitWidthBelowAspect);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("cullingMask", cullingMask);
    // The rect is passed as four separate numbers. drawOffset is not passed to the visitor at all.
    v("rectX", rect.x);
    v("rectY", rect.y);
    v("rectWidth", rect.width);
    v("rectHeight", rect.height);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("isMain", isMain);
    v("drawOverInterface", drawOverInterface);
}

} // namespace engine
