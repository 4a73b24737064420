#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are
// derived through the parents and cached until something above them changes.

#include <cstdint>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The scene object this transform belongs to.
    GameObject& Owner() const { return owner_; }
    // The parent's transform, or nullptr for a root.
    Transform* Parent() const;

    // Local values, relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    // Local rotation as Euler angles in degrees (z, then x, then y).
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    // Sets local position and rotation at once (one cache invalidation).
    void SetLocalPositionAndRotation(Vec3 p, Quat q);

    // World values.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // The world scale (product of the local scales; exact without skew).
    Vec3 LossyScale() const;

    // The local axes in world space.
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    // Local point -> world point (scale, rotation and position applied).
    Vec3 TransformPoint(Vec3 local) const;
    // World point -> local point.
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Local direction -> world direction (rotation only).
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;
    // Local vector -> world vector (rotation and scale).
    Vec3 TransformVector(Vec3 local) const;

    // Bumped whenever this transform's world values may have changed (renderers and colliders
    // compare it to know whether their cached world data is stale).
    uint32_t Version() const;

    // Called by the hierarchy when the parent changes: world values must be derived again.
    void ParentChanged();

private:
    void Invalidate();
    void Refresh() const;

    GameObject& owner_;

    // Local values.
    Vec3 localPosition_ = Vec3::Zero();
    Quat localRotation_ = Quat::Identity();
    Vec3 localScale_ = Vec3::One();

    // Cached world values, valid while dirty_ is false. Invariant: a dirty transform has only
    // dirty descendants, so invalidation can stop at a child that is already dirty.
    mutable Vec3 worldPosition_ = Vec3::Zero();
    mutable Quat worldRotation_ = Quat::Identity();
    mutable Vec3 worldScale_ = Vec3::One();
    mutable bool dirty_ = true;
    mutable uint32_t version_ = 1;
};

} // namespace engine
