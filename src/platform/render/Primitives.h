#pragma once
// The basic shapes everything visible is built from: boxes, spheres, capsules, cylinders,
// cones, tori and flat quads, centred on the origin with y up, with smooth normals (hard
// edges where a shape has them), uvs and fronts facing outwards (clockwise from outside, as
// Mesh says). Each call makes a new mesh; share one mesh among many objects so that the
// renderer can draw them in one instanced call.

#include <memory>

#include "platform/core/Vec3.h"
#include "platform/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // A box of the given size.
    static std::shared_ptr<Mesh> Box(Vec3 size = Vec3::One());
    // A sphere of the given radius, `segments` around and segments / 2 from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
    // A capsule along y: total height (at least 2 × radius), caps of the given radius.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A closed cylinder along y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A cone along y: base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A ring around y: distance from the centre to the tube's centre, and the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32,
                                       int tubeSegments = 12);
    // A flat quad in the x-z plane facing up (+y).
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);
};

} // namespace engine
