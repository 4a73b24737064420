#include "platform/render/Mesh.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// An array that is either absent or complete.
template <typename T>
bool EmptyOrPerVertex(const std::vector<T>& values, std::size_t vertexCount) {
    return values.empty() || values.size() == vertexCount;
}

bool ValidTriangles(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](std::uint32_t i) { return i < vertexCount; });
}

} // namespace

void Mesh::SetVertices(std::vector<Vec3> positions) {
    vertices = std::move(positions);
    Touch();
}

void Mesh::SetNormals(std::vector<Vec3> vertexNormals) {
    normals = std::move(vertexNormals);
    Touch();
}

void Mesh::SetUv(std::vector<Vec2> coordinates) {
    uv = std::move(coordinates);
    Touch();
}

void Mesh::SetColors(std::vector<Rgba> vertexColors) {
    colors = std::move(vertexColors);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::Indices(std::size_t subMesh) const {
    static const std::vector<std::uint32_t> none;
    return subMesh < subMeshes.size() ? subMeshes[subMesh] : none;
}

void Mesh::SetSubMeshes(std::vector<std::vector<std::uint32_t>> indexLists) {
    subMeshes = std::move(indexLists);
    Touch();
}

void Mesh::SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices) {
    if (subMesh >= subMeshes.size()) subMeshes.resize(subMesh + 1);
    subMeshes[subMesh] = std::move(indices);
    Touch();
}

void Mesh::RecalculateBounds() {
    Touch();
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vec3 low = vertices.front();
    Vec3 high = vertices.front();
    for (const Vec3& v : vertices) {
        low = Min(low, v);
        high = Max(high, v);
    }
    bounds = Bounds::FromMinMax(low, high);
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

bool Mesh::AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                         std::vector<Vec3> deltaNormals) {
    if (GetBlendShapeIndex(shapeName) >= 0) return false;
    if (deltaVertices.size() != vertices.size()) return false;
    if (!EmptyOrPerVertex(deltaNormals, vertices.size())) return false;
    blendShapes.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
    Touch();
    return true;
}

void Mesh::ClearBlendShapes() {
    blendShapes.clear();
    Touch();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    subMeshes.clear();
    bounds = Bounds();
    blendShapes.clear();
    Touch();
}

bool Mesh::IsValid() const {
    const std::size_t count = vertices.size();
    if (!EmptyOrPerVertex(normals, count) || !EmptyOrPerVertex(uv, count) ||
        !EmptyOrPerVertex(colors, count)) {
        return false;
    }
    const bool trianglesOk = std::all_of(subMeshes.begin(), subMeshes.end(),
                                         [count](const auto& list) { return ValidTriangles(list, count); });
    const bool shapesOk = std::all_of(blendShapes.begin(), blendShapes.end(), [count](const BlendShape& s) {
        return s.deltaVertices.size() == count && EmptyOrPerVertex(s.deltaNormals, count);
    });
    return trianglesOk && shapesOk;
}

} // namespace engine
