/*
 * Square-root lengths; Distance is the length of the difference.
 */
#include "platform/core/Vec2.h"

#include <cmath>

namespace engine {

float Vec2::Length() const { return std::sqrt(SqrLength()); }

float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

} // namespace engine
