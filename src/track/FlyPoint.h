#pragma once

#include "platform/core/Curve.h"
#include "platform/core/Vec3.h"

// Point of a flight from `from` to `to` at part time t: the straight line (t clamped) raised
// by curve(t) x height, with the height's linear term left unclamped, so beyond t = 1 the
// point stays above the end horizontally but keeps climbing or sinking with the line's slope.
engine::Vec3 FlyPoint(engine::Vec3 from, engine::Vec3 to, const engine::Curve& curve, float height, float t);
