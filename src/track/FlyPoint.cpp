/*
 * Takes x and z from the clamped line and computes y separately.
 */
#include "track/FlyPoint.h"

engine::Vec3 FlyPoint(engine::Vec3 from, engine::Vec3 to, const engine::Curve& curve, float height, float t) {
    engine::Vec3 p = engine::Lerp(from, to, t);
    // From height 2 to 0 with curve 1, height 3 and t 0.5: 3 + 2 - 1 = 4.
    p.y = curve.Evaluate(t) * height + from.y - (from.y - to.y) * t;
    return p;
}
