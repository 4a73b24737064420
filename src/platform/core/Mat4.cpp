/*
 * Builds placement, view and projection matrices and provides the product, inverse and point
 * transforms they are used with. Translate, Rotate and Scale are all special cases of TRS, and
 * LookAtView is composed from them. The left-handed projections reuse the classic OpenGL ones with
 * a z flip in front, so the depth formulas exist once. Everything follows the column-vector
 * convention, so in a product the right-hand matrix acts first.
 */
#include "platform/core/Mat4.h"

#include <cmath>

namespace engine {

namespace {

// Flips the z axis of view space: turns a -z-forward projection into a +z-forward one.
Mat4 FlipZ() { return Mat4::Scale({1.0f, 1.0f, -1.0f}); }

} // namespace

// Each column is where one local axis ends up, scaled by its own factor, and the last column is
// the translation. The bottom row keeps the identity's 0, 0, 0, 1. With no rotation, scale (2, 1,
// 1) and translation (5, 0, 0), the point (1, 0, 0) goes to x = 2 + 5 = 7.
Mat4 Mat4::TRS(Vec3 translation, Quat rotation, Vec3 scale) {
    const Vec3 x = Right(rotation) * scale.x;
    const Vec3 y = Up(rotation) * scale.y;
    const Vec3 z = Forward(rotation) * scale.z;
    Mat4 r;
    const Vec3 columns[4] = {x, y, z, translation};
    for (int col = 0; col < 4; ++col) {
        r.At(0, col) = columns[col].x;
        r.At(1, col) = columns[col].y;
        r.At(2, col) = columns[col].z;
    }
    return r;
}

Mat4 Mat4::Translate(Vec3 translation) { return TRS(translation, Quat::Identity(), Vec3::One()); }

Mat4 Mat4::Rotate(Quat rotation) { return TRS(Vec3::Zero(), rotation, Vec3::One()); }

Mat4 Mat4::Scale(Vec3 scale) { return TRS(Vec3::Zero(), Quat::Identity(), scale); }

Mat4 Mat4::LookAtView(Vec3 eye, Quat rotation) {
    // The inverse of the camera's own placement, without a general inverse.
    return Rotate(Inverse(rotation)) * Translate(-eye);
}

// Starts from zero because element (3, 3) must be 0: w becomes -z, which gives the divide by
// distance. With zNear 1 and zFar 3 the depth terms are -2 and -3, so z = -1 gives -1 / 1 = -1 and
// z = -3 gives 3 / 3 = 1. The planes must differ and aspect must not be 0.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / std::tan(fovYDeg * DEG2_RAD * 0.5f);
    Mat4 p = Zero();
    p.At(0, 0) = focal / aspect;
    p.At(1, 1) = focal;
    p.At(2, 2) = (zFar + zNear) / (zNear - zFar);
    p.At(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    p.At(3, 2) = -1.0f;
    return p;
}

Mat4 Mat4::PerspectiveLH(float fovYDeg, float aspect, float zNear, float zFar) {
    // The flip stands on the right so that it negates view z before projection; w then equals +z.
    return Perspective(fovYDeg, aspect, zNear, zFar) * FlipZ();
}

// Starts from the identity, so w stays 1 and no perspective divide takes effect. For left 0 and
// right 800 the x scale is 0.0025 and the offset -1, which sends 0 to -1 and 800 to 1. Opposite
// bounds must differ.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 o;
    o.At(0, 0) = 2.0f / (right - left);
    o.At(1, 1) = 2.0f / (top - bottom);
    o.At(2, 2) = -2.0f / (zFar - zNear);
    o.At(0, 3) = -(right + left) / (right - left);
    o.At(1, 3) = -(top + bottom) / (top - bottom);
    o.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return o;
}

Mat4 Mat4::OrthoLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Ortho(left, right, bottom, top, zNear, zFar) * FlipZ();
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec3 affine = MultiplyPoint3x4(p);
    // Stays 1 for an affine matrix. Under PerspectiveLH it is the point's z, so the point must not
    // lie in the camera's own plane, where w is 0.
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return affine / w;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const { return MultiplyVector(p) + Vec3{At(0, 3), At(1, 3), At(2, 3)}; }

// The result is not normalised: a matrix with scale changes the vector's length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r = Mat4::Zero();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, col);
            r.At(row, col) = sum;
        }
    }
    return r;
}

// For a scale of (2, 4, 5), s0 = 8 and c5 = 5 give det = 40, and element (0, 0) becomes 4 * 5 / 40
// = 0.5.
Mat4 Inverse(const Mat4& m) {
    // Laplace expansion by 2x2 minors of the top two rows (s) and the bottom two rows (c).
    const auto a = [&m](int row, int col) { return m.At(row, col); };
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    // Each s minor is paired with the c minor of the two columns it leaves out, such as s0
    // (columns 0 and 1) with c5 (columns 2 and 3).
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular; a determinant merely close to zero still goes through
    // the division and can give very large elements.
    if (det == 0.0f) return Mat4::Zero();
    const float k = 1.0f / det;

    Mat4 r;
    r.At(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
    r.At(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
    r.At(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
    r.At(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
    r.At(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
    r.At(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
    r.At(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
    r.At(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
    r.At(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
    r.At(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
    r.At(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
    r.At(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
    r.At(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
    r.At(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
    r.At(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
    r.At(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
    return r;
}

// For a pure rotation this equals the inverse; with scale or translation it does not in general.
Mat4 Transpose(const Mat4& m) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.At(row, col) = m.At(col, row);
    }
    return r;
}

} // namespace engine
