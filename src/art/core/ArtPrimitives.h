#pragma once
// Simple shapes for the placeholder art built in code: boxes and spheres with normals, a
// sideways swell as a weight blend shape, and objects that draw them in one colour.

#include <memory>

#include "platform/core/Rgba.h"
#include "platform/core/Vec3.h"

namespace engine {
class GameObject;
class Mesh;
class Renderer;
} // namespace engine

class ArtPrimitives {
public:
    // An axis-aligned box of `size` centred on the origin.
    static std::shared_ptr<engine::Mesh> Box(engine::Vec3 size);
    // A sphere of `radius` around the origin, in rings from bottom to top.
    static std::shared_ptr<engine::Mesh> Sphere(float radius, int rings = 8, int segments = 12);
    // Adds blend shape 0: every vertex pushed out sideways (x and z) by `amount` metres along
    // its normal, so that a weight of 100 makes the shape plump.
    static void AddWeightShape(engine::Mesh& mesh, float amount);

    // A child object drawing `mesh` in `color` (MeshFilter + MeshRenderer).
    static engine::GameObject* AddShape(const char* name, engine::GameObject* parent,
                                        std::shared_ptr<engine::Mesh> mesh, engine::Rgba color,
                                        engine::Vec3 localPosition);
    // The same with a SkinnedMeshRenderer, whose blend-shape weights can change per copy.
    static engine::GameObject* AddSkinnedShape(const char* name, engine::GameObject* parent,
                                               std::shared_ptr<engine::Mesh> mesh, engine::Rgba color,
                                               engine::Vec3 localPosition);
};
