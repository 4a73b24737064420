/*
 * Compares two vectors axis by axis within a tolerance and, on a mismatch, reports both values
 * with the expressions they came from.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/core/Vec3.h"

namespace engine {
// Lets gtest print vectors in failure messages.
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace engine

// Use as EXPECT_PRED_FORMAT3(VecNear, actual, expected, tolerance).
inline testing::AssertionResult VecNear(const char* actualExpr, const char* expectedExpr, const char*,
                                        engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    const engine::Vec3 d = actual - expected;
    // The tolerance bounds each axis, not the distance: with 0.1, a difference of (0.09, 0.09,
    // 0.09) passes though the points are about 0.16 apart. A NaN component fails.
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actualExpr << " = " << testing::PrintToString(actual) << ", expected " << expectedExpr << " = "
           << testing::PrintToString(expected) << " within " << tolerance;
}
