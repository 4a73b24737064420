#pragma once
// Builds the generated meshes of the art: vertices with normals and colours, triangles that
// turn themselves to face the way their normals point (so the shape code never thinks about
// winding), surfaces of revolution, and copies of other meshes merged in. Merging the parts
// of a many-coloured thing into one mesh with vertex colours makes it one draw call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/render/Mesh.h"

// Where a merged copy goes: moved, turned and scaled like an object's transform.
struct ArtPlacement {
    engine::Vec3 position = engine::Vec3::Zero();
    engine::Quat rotation = engine::Quat::Identity();
    engine::Vec3 scale = engine::Vec3::One();
};

class ArtMeshBuilder {
public:
    // Adds a vertex (the normal is normalised) and returns its index.
    uint32_t Vertex(engine::Vec3 position, engine::Vec3 normal, engine::Rgba color = engine::Rgba::White());
    // Adds a triangle facing the side its vertices' normals point to; a triangle without
    // area (the tip of a pole) is left out.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c and a-c-d.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // Turns a profile of (distance from the y axis, height) points around the y axis. Normals
    // follow the profile's slope; a point given twice makes a crease there, and a radius of
    // 0 closes the shape at a pole. `rowColors` holds one colour for all rows or one per row
    // (empty: white).
    void Lathe(const std::vector<engine::Vec2>& profile, int segments,
               const std::vector<engine::Rgba>& rowColors = {});
    // Copies every triangle of a mesh in, placed and coloured (its own colours, if any, are
    // multiplied by `color`); a mirroring placement keeps the fronts outside.
    void Append(const engine::Mesh& mesh, const ArtPlacement& place,
                engine::Rgba color = engine::Rgba::White());
    // Triangles added from now on go into the next sub-mesh (drawn with the next material).
    void NextSubMesh();

    // Number of vertices so far.
    size_t VertexCount() const { return positions.size(); }
    // Moves one vertex (the shape code bends or dents what it has built).
    engine::Vec3& Position(uint32_t index) { return positions[index]; }
    engine::Vec3& Normal(uint32_t index) { return normals[index]; }
    engine::Rgba& Color(uint32_t index) { return colors[index]; }

    // The finished mesh with its bounds; vertex colours only when some vertex is not white.
    std::shared_ptr<engine::Mesh> Finish(std::string name);

private:
    // Per-vertex arrays.
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> normals;
    std::vector<engine::Rgba> colors;
    // Triangles, one list per sub-mesh; the last one is being filled.
    std::vector<std::vector<uint32_t>> subMeshes{1};
};
