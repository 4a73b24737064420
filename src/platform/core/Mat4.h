#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

// A 4x4 float matrix stored column-major (m[col * 4 + row]) so it uploads to OpenGL as is.
// Points are column vectors: M * p, and (A * B) * p applies B first.
//
// View and projection: the world is left-handed in meaning (x right, y up, z forward) and the
// view space made by LookAtView keeps that: +z points out of the camera. PerspectiveLH and
// OrthoLH map that +z-forward view space into OpenGL clip space (x right, y up, depth -1 at
// the near plane to +1 at the far plane). Perspective and Ortho are the classic OpenGL
// matrices for a -z-forward view space, kept for code that builds its view that way.
namespace engine {

struct Mat4 {
    // Column-major elements; the default is the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The identity.
    static constexpr Mat4 Identity() { return {}; }
    // All elements zero (also what Inverse returns for a singular matrix).
    static constexpr Mat4 Zero() {
        Mat4 z;
        for (float& e : z.m) e = 0.0f;
        return z;
    }

    // Placement of an object: scales a point, then rotates it, then translates it (T * R * S).
    static Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale);
    // Pure translation.
    static Mat4 Translate(Vec3 translation);
    // Pure rotation (rotation assumed unit).
    static Mat4 Rotate(Quat rotation);
    // Pure axis scale.
    static Mat4 Scale(Vec3 scale);

    // World-to-camera matrix of a camera at eye turned by rotation, whose local forward is +z;
    // the camera space keeps +z forward (see PerspectiveLH).
    static Mat4 LookAtView(Vec3 eye, Quat rotation);

    // OpenGL perspective for a view space looking down -z (fovY in degrees).
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Perspective for a view space looking down +z, into OpenGL clip space (depth -1..1).
    static Mat4 PerspectiveLH(float fovYDeg, float aspect, float zNear, float zFar);
    // OpenGL orthographic box for a view space looking down -z.
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Orthographic box for a view space looking down +z, into OpenGL clip space.
    static Mat4 OrthoLH(float left, float right, float bottom, float top, float zNear, float zFar);

    // Element at row, col (0..3).
    constexpr float At(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& At(int row, int col) { return m[col * 4 + row]; }

    // Transforms a point with the full matrix, including the divide by w.
    Vec3 MultiplyPoint(Vec3 p) const;
    // Transforms a point by an affine matrix (ignores the bottom row; faster).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    // Transforms a direction: the upper 3x3 only, no translation.
    Vec3 MultiplyVector(Vec3 v) const;

    // Exact comparison of all elements.
    constexpr bool operator==(const Mat4&) const = default;
};

// Matrix product; (a * b) applied to a point applies b first.
Mat4 operator*(const Mat4& a, const Mat4& b);

// General inverse; the zero matrix when m is singular.
Mat4 Inverse(const Mat4& m);

// Rows and columns swapped.
Mat4 Transpose(const Mat4& m);

} // namespace engine
