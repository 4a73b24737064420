/*
 * Keeps local values as the source and derives world values on demand. Setters write local values
 * and mark the subtree dirty; world getters refresh first, which brings the parent chain up to
 * date recursively. World setters convert their input through the parent and then take the local
 * path.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// A zero axis gives 0 instead of dividing by zero: (2, 0, 4) becomes (0.5, 0, 0.25).
Vec3 SafeInverseScale(Vec3 s) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
} // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::Invalidate() {
    // Until a world read clears dirty_, further writes leave version_ alone, so a cache that
    // stores the version must read world values too or it misses later changes.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    for (size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i)->GetTransform().Invalidate();
}

void Transform::ParentChanged() {
    // Force the walk even if this transform happens to be dirty already.
    dirty_ = false;
    Invalidate();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    if (const Transform* p = Parent()) {
        const Quat pr = p->Rotation();
        const Vec3 ps = p->LossyScale();
        // Scale, then rotate, then offset: under an unrotated parent at x 1 with scale 2, local x
        // 3 lands at 7.
        worldPosition_ = p->Position() + pr * Scale(ps, localPosition_);
        worldRotation_ = pr * localRotation_;
        // Multiplied axis by axis without the local rotation, so it is inexact for a rotated child
        // of an unevenly scaled parent.
        worldScale_ = Scale(ps, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

uint32_t Transform::Version() const { return version_; }

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    Invalidate();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = q;
    Invalidate();
}
Vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

Vec3 Transform::Position() const {
    Refresh();
    return worldPosition_;
}
Quat Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}
Vec3 Transform::LossyScale() const {
    Refresh();
    return worldScale_;
}
Vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

void Transform::SetPosition(Vec3 p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quat q) {
    const Transform* parent = Parent();
    // Solves parent * local = q for local; normalizing limits rounding drift.
    SetLocalRotation(parent ? Normalize(Inverse(parent->Rotation()) * q) : q);
}
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    const Transform* parent = Parent();
    if (!parent) {
        SetLocalPositionAndRotation(p, q);
        return;
    }
    SetLocalPositionAndRotation(parent->InverseTransformPoint(p), Normalize(Inverse(parent->Rotation()) * q));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Refresh();
    return worldPosition_ + worldRotation_ * Scale(worldScale_, local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    // Undoes TransformPoint in reverse order: position, rotation, scale. An axis with zero world
    // scale comes back as 0.
    return Scale(SafeInverseScale(worldScale_), Inverse(worldRotation_) * (world - worldPosition_));
}
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }
Vec3 Transform::TransformVector(Vec3 local) const {
    Refresh();
    return worldRotation_ * Scale(worldScale_, local);
}

} // namespace engine
