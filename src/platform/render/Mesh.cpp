/*
 * Takes over the caller's arrays by move and raises the version with each change. The array
 * setters do not check sizes against each other, so a mesh may be inconsistent while it is being
 * filled; IsValid judges the finished whole. Bounds are not refitted by SetVertices, so
 * RecalculateBounds has to follow it. AddBlendShape does check its deltas, against the current
 * vertices, so positions must be set first.
 */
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
    // With 4 vertices {0, 1, 2} passes, while {0, 1} and {0, 1, 4} fail; an empty list passes.
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](std::uint32_t i) { return i < vertexCount; });
}

} // namespace

void Mesh::SetVertices(std::vector<Vec3> positions) {
    vertices_ = std::move(positions);
    Touch();
}

void Mesh::SetNormals(std::vector<Vec3> vertexNormals) {
    normals_ = std::move(vertexNormals);
    Touch();
}

void Mesh::SetUv(std::vector<Vec2> coordinates) {
    uv_ = std::move(coordinates);
    Touch();
}

void Mesh::SetColors(std::vector<Rgba> vertexColors) {
    colors_ = std::move(vertexColors);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::Indices(std::size_t subMesh) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<std::uint32_t> NONE;
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : NONE;
}

void Mesh::SetSubMeshes(std::vector<std::vector<std::uint32_t>> indexLists) {
    subMeshes_ = std::move(indexLists);
    Touch();
}

void Mesh::SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices) {
    // Setting sub-mesh 2 of an empty mesh makes three lists, 0 and 1 empty. Growing may
    // reallocate, so references obtained earlier from Indices can dangle.
    if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    Touch();
}

void Mesh::RecalculateBounds() {
    // Placed first so that the early return for an empty mesh counts as a change too.
    Touch();
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 low = vertices_.front();
    Vec3 high = vertices_.front();
    for (const Vec3& v : vertices_) {
        low = Min(low, v);
        high = Max(high, v);
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
        if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

bool Mesh::AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                         std::vector<Vec3> deltaNormals) {
    // The checks all precede the push, so a refused shape leaves mesh and version unchanged.
    if (GetBlendShapeIndex(shapeName) >= 0) return false;
    if (deltaVertices.size() != vertices_.size()) return false;
    if (!EmptyOrPerVertex(deltaNormals, vertices_.size())) return false;
    blendShapes_.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
    Touch();
    return true;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    blendShapes_.clear();
    // The version goes on rising rather than restarting at 0, so it cannot match an earlier
    // upload.
    Touch();
}

bool Mesh::IsValid() const {
    const std::size_t count = vertices_.size();
    if (!EmptyOrPerVertex(normals_, count) || !EmptyOrPerVertex(uv_, count) ||
        !EmptyOrPerVertex(colors_, count)) {
        return false;
    }
    const bool trianglesOk = std::all_of(subMeshes_.begin(), subMeshes_.end(),
                                         [count](const auto& list) { return ValidTriangles(list, count); });
    // Checked again here because SetVertices may have changed the count since a shape was added.
    const bool shapesOk = std::all_of(blendShapes_.begin(), blendShapes_.end(), [count](const BlendShape& s) {
        return s.deltaVertices.size() == count && EmptyOrPerVertex(s.deltaNormals, count);
    });
    return trianglesOk && shapesOk;
}

} // namespace engine
