#include "platform/core/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Physics.h"

namespace engine {

namespace {

// Slack on contact distances (metres).
constexpr float CONTACT_SLACK = 1e-5f;

float SqDistancePointBox(Vec3 p, Vec3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(p[i]) - half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

} // namespace

Collider::~Collider() {
    // OnDisable normally unregisters; this covers an object deleted without its tear-down.
    if (!registered_) return;
    if (Engine* engine = Engine::Current())
        if (Physics* physics = engine->FindModule<Physics>()) physics->Unregister(this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

int Collider::Layer() const { return GetGameObject()->Layer(); }

void Collider::OnEnable() {
    Physics& physics = Engine::Get().Module<Physics>();
    if (order_ == 0) order_ = physics.NextOrder();
    physics.Register(this);
    registered_ = true;
}

void Collider::OnDisable() {
    if (!registered_) return;
    if (Physics* physics = Engine::Get().FindModule<Physics>()) physics->Unregister(this);
    registered_ = false;
}

void Collider::EnsureFresh() const {
    const Transform& t = GetGameObject()->GetTransform();
    const uint32_t version = t.Version();
    if (version == cachedVersion_) return;
    bounds_ = RefreshWorldShape(t);
    cachedVersion_ = version;
}

const Bounds& Collider::WorldBounds() const {
    EnsureFresh();
    return bounds_;
}

bool Collider::OverlapsCapsule(Vec3 p0, Vec3 p1, float radius) const {
    EnsureFresh();
    return WorldShapeOverlapsCapsule(p0, p1, radius);
}

bool Collider::Touches(float sqDistance, float radii) {
    const float reach = radii + CONTACT_SLACK;
    return sqDistance <= reach * reach;
}

float Collider::SqDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float length2 = Dot(ab, ab);
    const float t = length2 > 0 ? Clamp01(Dot(p - a, ab) / length2) : 0.0f;
    return (a + ab * t - p).SqrLength();
}

float Collider::SqDistanceSegmentSegment(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    // Closest points of two segments, clamping one parameter and solving for the other.
    constexpr float TINY = 1e-12f;
    const Vec3 d1 = p1 - p0;
    const Vec3 d2 = q1 - q0;
    const Vec3 r = p0 - q0;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= TINY && e <= TINY) return r.SqrLength();
    if (a <= TINY) {
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= TINY) {
            s = Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s gives the distance once t is solved for it.
            s = denom > TINY ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return (p0 + d1 * s - (q0 + d2 * t)).SqrLength();
}

float Collider::SqDistanceSegmentBox(Vec3 a, Vec3 b, Vec3 half) {
    // The squared distance along the segment is a convex piecewise quadratic whose pieces
    // change where the segment crosses a face plane. Minimising each piece exactly gives the
    // exact distance, with no iteration.
    const Vec3 d = b - a;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    cuts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (const float plane : {-half[i], half[i]}) {
            const float t = (plane - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    std::sort(cuts, cuts + n);
    float best = SqDistancePointBox(a, half);
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = cuts[k];
        const float hi = cuts[k + 1];
        const Vec3 mid = a + d * (0.5f * (lo + hi));
        // On this piece each axis is either inside its slab or past a fixed face.
        float quadratic = 0;
        float linear = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(mid[i]) <= half[i]) continue;
            const float face = mid[i] > 0 ? half[i] : -half[i];
            quadratic += d[i] * d[i];
            linear += d[i] * (a[i] - face);
        }
        const float t = quadratic > 0 ? std::clamp(-linear / quadratic, lo, hi) : lo;
        best = std::min(best, SqDistancePointBox(a + d * t, half));
    }
    return std::min(best, SqDistancePointBox(b, half));
}

} // namespace engine
