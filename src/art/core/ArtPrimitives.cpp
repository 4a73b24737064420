/*
 * Builds meshes from computed corners and normals and wraps meshes in objects that draw them. Box
 * and Sphere fill plain vectors and hand them to MakeMesh, which expects one normal per vertex.
 * AddWeightShape reads those normals back, so it has to run on a mesh that already has them.
 * AddShape and AddSkinnedShape share AddDrawn and differ in the renderer they attach.
 */
#include "art/core/ArtPrimitives.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

using engine::Vec3;

namespace {
// One face of a box: its normal and two in-plane axes chosen so that Cross(u, v) = normal,
// which makes (corner, corner + u, corner + v) a front-facing triangle.
struct Face {
    Vec3 normal, u, v;
};

// Gives the face four vertices of its own, so a box has 24 and its edges stay sharp instead of
// sharing blended normals. With half = (1, 2, 3) the right face has its centre at (1, 0, 0), du =
// (0, 2, 0) and dv = (0, 0, 3).
void AppendFace(const Face& f, Vec3 half, std::vector<Vec3>& vertices, std::vector<Vec3>& normals,
                std::vector<uint32_t>& indices) {
    const Vec3 centre = engine::Scale(f.normal, half);
    const Vec3 du = engine::Scale(f.u, half);
    const Vec3 dv = engine::Scale(f.v, half);
    // Taken before the corners are added, so that the indices below point at this face's vertices
    // and not at the first face's.
    const auto base = uint32_t(vertices.size());
    for (const Vec3 corner : {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv}) {
        vertices.push_back(corner);
        normals.push_back(f.normal);
    }
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

std::shared_ptr<engine::Mesh> MakeMesh(std::vector<Vec3> vertices, std::vector<Vec3> normals,
                                       std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetIndices(0, std::move(indices));
    // Bounds come from the vertices, so this has to follow SetVertices.
    mesh->RecalculateBounds();
    return mesh;
}

engine::GameObject* AddDrawn(const char* name, engine::GameObject* parent, engine::Vec3 localPosition) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(localPosition);
    return object;
}
} // namespace

std::shared_ptr<engine::Mesh> ArtPrimitives::Box(Vec3 size) {
    const Vec3 half = size * 0.5f;
    const Face faces[] = {
        {Vec3::Right(), Vec3::Up(), Vec3::Forward()}, {Vec3::Left(), Vec3::Forward(), Vec3::Up()},
        {Vec3::Up(), Vec3::Forward(), Vec3::Right()}, {Vec3::Down(), Vec3::Right(), Vec3::Forward()},
        {Vec3::Forward(), Vec3::Right(), Vec3::Up()}, {Vec3::Back(), Vec3::Up(), Vec3::Right()},
    };
    std::vector<Vec3> vertices, normals;
    std::vector<uint32_t> indices;
    for (const Face& f : faces) AppendFace(f, half, vertices, normals, indices);
    return MakeMesh(std::move(vertices), std::move(normals), std::move(indices));
}

// rings and segments are divided by below, so both must be at least 1. The defaults 8 and 12 give
// 9 * 13 = 117 vertices and 8 * 12 * 6 = 576 indices.
std::shared_ptr<engine::Mesh> ArtPrimitives::Sphere(float radius, int rings, int segments) {
    std::vector<Vec3> vertices, normals;
    std::vector<uint32_t> indices;
    for (int r = 0; r <= rings; ++r) {
        const float polar = std::numbers::pi_v<float> * float(r) / float(rings); // 0 at the bottom
        // The last column repeats the place of the first, so the final segment can use a + 1
        // without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float around = 2.0f * std::numbers::pi_v<float> * float(s) / float(segments);
            const Vec3 n{std::sin(polar) * std::cos(around), -std::cos(polar),
                         std::sin(polar) * std::sin(around)};
            vertices.push_back(n * radius);
            normals.push_back(n);
        }
    }
    const auto row = uint32_t(segments + 1);
    for (uint32_t r = 0; r < uint32_t(rings); ++r) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // With 12 segments a row is 13 long: r = 1, s = 2 gives a = 15, b = 16, c = 28, d =
            // 29.
            const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Rings climb and segments turn from +x towards +z: (a, c, b) faces outwards.
            for (const uint32_t i : {a, c, b, b, c, d}) indices.push_back(i);
        }
    }
    return MakeMesh(std::move(vertices), std::move(normals), std::move(indices));
}

void ArtPrimitives::AddWeightShape(engine::Mesh& mesh, float amount) {
    std::vector<Vec3> deltas;
    deltas.reserve(mesh.VertexCount());
    // The sideways part is not brought back to unit length, so the push fades towards the poles of
    // a sphere: normal (0.6, 0.8, 0) with amount 0.5 moves by (0.3, 0, 0).
    for (const Vec3 n : mesh.Normals()) deltas.push_back(Vec3{n.x, 0.0f, n.z} * amount);
    mesh.AddBlendShape("Weight", std::move(deltas));
}

engine::GameObject* ArtPrimitives::AddShape(const char* name, engine::GameObject* parent,
                                            std::shared_ptr<engine::Mesh> mesh, engine::Rgba color,
                                            Vec3 localPosition) {
    engine::GameObject* object = AddDrawn(name, parent, localPosition);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    // A material of its own per object, so recolouring one shape leaves the others alone.
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(color));
    return object;
}

engine::GameObject* ArtPrimitives::AddSkinnedShape(const char* name, engine::GameObject* parent,
                                                   std::shared_ptr<engine::Mesh> mesh, engine::Rgba color,
                                                   Vec3 localPosition) {
    engine::GameObject* object = AddDrawn(name, parent, localPosition);
    auto* renderer = object->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(color));
    return object;
}
