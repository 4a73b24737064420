#include "track/road/RoadMesh.h"

#include <array>
#include <cstdint>
#include <utility>

#include "track/road/RoadFrame.h"

namespace RoadCreator {

using engine::Vec2;
using engine::Vec3;

namespace {

// Vertices per sample: top left/right, bottom left/right (used only by the start face copies),
// then the wall copies top left/right, bottom left/right with the walls' outward normals.
constexpr std::uint32_t PER_SAMPLE = 8;
constexpr std::uint32_t START_FACE = 4;

// Triangles between sample i and i + 1, as offsets from sample i's first vertex
constexpr std::array<std::uint32_t, 6> TOP_MAP{0, 8, 1, 1, 8, 9};
constexpr std::array<std::uint32_t, 12> SIDE_MAP{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};

// The arrays being filled, sized up front for the whole road.
struct RoadArrays {
    explicit RoadArrays(std::size_t n)
        : vertices(PER_SAMPLE * n + START_FACE),
          normals(vertices.size()),
          uv(vertices.size()),
          surface(6 * n),
          walls(12 * n - 6) {}

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> surface;
    std::vector<std::uint32_t> walls;
};

void WriteSampleVertices(RoadArrays& out, std::size_t i, std::size_t n, Vec3 centre, const RoadFrame& frame,
                         float halfWidth, float thickness) {
    const Vec3 right = -frame.side;
    const Vec3 n_i = frame.normal;
    const Vec3 left = centre - right * halfWidth;
    const Vec3 rightEdge = centre + right * halfWidth;
    const Vec3 depth = n_i * thickness;
    const std::size_t v = PER_SAMPLE * i;
    const Vec3 positions[PER_SAMPLE] = {left, rightEdge, left - depth, rightEdge - depth,
                                        left, rightEdge, left - depth, rightEdge - depth};
    const Vec3 normals[PER_SAMPLE] = {n_i, n_i, -n_i, -n_i, -right, right, -right, right};
    for (std::size_t k = 0; k < PER_SAMPLE; ++k) {
        out.vertices[v + k] = positions[k];
        out.normals[v + k] = normals[k];
    }
    // Counted with n, so the last sample's v is (n - 1) / n rather than 1.
    const float along = static_cast<float>(i) / static_cast<float>(n);
    out.uv[v + 0] = {0.0f, along};
    out.uv[v + 1] = {1.0f, along};
}

void WriteSegmentIndices(RoadArrays& out, std::size_t i) {
    const auto base = static_cast<std::uint32_t>(PER_SAMPLE * i);
    for (std::size_t j = 0; j < TOP_MAP.size(); ++j) out.surface[6 * i + j] = base + TOP_MAP[j];
    for (std::size_t j = 0; j < SIDE_MAP.size(); ++j) out.walls[12 * i + j] = base + SIDE_MAP[j];
}

// Copies of sample 0's four corner positions, facing along the road (from the first to the
// second sample on the left edge); the last six surface indices are its two triangles.
void WriteStartFace(RoadArrays& out, std::size_t n) {
    const auto first = static_cast<std::uint32_t>(PER_SAMPLE * n);
    for (std::uint32_t k = 0; k < START_FACE; ++k) out.vertices[first + k] = out.vertices[k];
    // With one sample, vertex 8 is the copy of vertex 0 and the normal is zero.
    const Vec3 facing = engine::Normalize(out.vertices[8] - out.vertices[0]);
    for (std::uint32_t k = 0; k < START_FACE; ++k) out.normals[first + k] = facing;
    const std::array<std::uint32_t, 6> face{first, first + 1, first + 2, first + 1, first + 3, first + 2};
    for (std::size_t j = 0; j < face.size(); ++j) out.surface[6 * n - 6 + j] = face[j];
}

engine::Mesh EmptyRoadMesh() {
    engine::Mesh mesh;
    mesh.SetSubMeshes({{}, {}, {}});
    return mesh;
}

} // namespace

engine::Mesh RoadMesh::Build(const std::vector<Vec3>& samples, float halfWidth, float thickness,
                             std::vector<Vec3>& normalsOut) {
    // There is no sample 0 to copy into a start face.
    if (samples.empty()) return EmptyRoadMesh();
    const std::size_t n = samples.size();
    RoadArrays arrays(n);
    normalsOut.reserve(normalsOut.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        const RoadFrame frame = RoadFrame::At(samples, i);
        normalsOut.push_back(frame.normal);
        WriteSampleVertices(arrays, i, n, samples[i], frame, halfWidth, thickness);
        if (i + 1 < n) WriteSegmentIndices(arrays, i);
    }
    // The wall list's last six and all of the unused sub-mesh stay 0: degenerate triangles.
    WriteStartFace(arrays, n);

    engine::Mesh mesh;
    mesh.SetVertices(std::move(arrays.vertices));
    mesh.SetUv(std::move(arrays.uv));
    mesh.SetNormals(std::move(arrays.normals));
    // Moved in one by one: a braced list would copy the index lists.
    std::vector<std::vector<std::uint32_t>> subMeshes;
    subMeshes.reserve(3);
    subMeshes.push_back(std::move(arrays.surface));
    subMeshes.push_back(std::move(arrays.walls));
    subMeshes.emplace_back(6, 0);
    mesh.SetSubMeshes(std::move(subMeshes));
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace RoadCreator
