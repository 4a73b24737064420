#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

// One morph target of a mesh: offsets added to the vertices (and optionally the normals) in
// proportion to the shape's weight, which the renderer of the mesh holds.
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices; // one per vertex
    std::vector<Vec3> deltaNormals;  // one per vertex, or empty for none
};

// Geometry to draw: per-vertex arrays, one index list of triangles per sub-mesh (each drawn
// with its own material), bounds and blend shapes. Plain data; every change goes through a
// setter that bumps Version(), so a renderer re-uploads exactly when something changed.
// A triangle (a, b, c) shows its front on the side Cross(b - a, c - a) points to: clockwise
// as seen from the front in the engine's frame (x right, y up, z forward).
class Mesh {
public:
    // Vertex positions, in the mesh's local space.
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vec3> positions);
    // Vertex normals: one per vertex, or empty.
    const std::vector<Vec3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vec3> vertexNormals);
    // Texture coordinates: one per vertex, or empty.
    const std::vector<Vec2>& Uv() const { return uv_; }
    void SetUv(std::vector<Vec2> coordinates);
    // Vertex colours: one per vertex, or empty for none.
    const std::vector<Rgba>& Colors() const { return colors_; }
    void SetColors(std::vector<Rgba> vertexColors);
    // Number of vertices (the length of Vertices).
    std::size_t VertexCount() const { return vertices_.size(); }

    // Number of sub-meshes.
    std::size_t SubMeshCount() const { return subMeshes_.size(); }
    // Triangle indices of one sub-mesh, three per triangle; empty for an index out of range.
    const std::vector<std::uint32_t>& Indices(std::size_t subMesh) const;
    // Replaces all sub-meshes.
    void SetSubMeshes(std::vector<std::vector<std::uint32_t>> indexLists);
    // Replaces one sub-mesh, adding empty ones up to it when needed.
    void SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices);

    // Box around the vertices as of the last RecalculateBounds.
    const Bounds& GetBounds() const { return bounds_; }
    // Fits the bounds to the current vertices; an empty box at the origin when there are none.
    void RecalculateBounds();

    // Number of blend shapes.
    int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Blend shape by index; index must be below BlendShapeCount.
    const BlendShape& GetBlendShape(int index) const {
        return blendShapes_.at(static_cast<std::size_t>(index));
    }
    // Index of the blend shape with that name, or -1.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    // Adds a shape after the existing ones. Refused (false) for a name already used or when
    // the deltas do not have one entry per vertex (normal deltas may be empty).
    bool AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                       std::vector<Vec3> deltaNormals = {});
    // Removes every blend shape.
    void ClearBlendShapes();

    // Removes all geometry, sub-meshes and blend shapes; keeps the name.
    void Clear();

    // True when every per-vertex array and blend shape has one entry per vertex (or none,
    // where allowed), every sub-mesh is whole triangles and every index names a vertex.
    bool IsValid() const;

    // Bumped by every change of the data above; a renderer compares it with what it uploaded.
    std::uint64_t Version() const { return version_; }

    // Label for logs and the developer overlay; not part of what is drawn.
    std::string name;

private:
    // Marks a change for the renderer.
    void Touch() { ++version_; }

    // Per-vertex arrays
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Rgba> colors_;

    // Triangles, one index list per material
    std::vector<std::vector<std::uint32_t>> subMeshes_;

    // Derived and extra data
    Bounds bounds_;
    std::vector<BlendShape> blendShapes_;

    // Change counter
    std::uint64_t version_ = 0;
};

} // namespace engine
