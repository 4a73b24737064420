/*
 * Builds the basic meshes from a few shared pieces. Round shapes describe a profile as points with
 * normals, which Lathe sweeps around the y axis into a grid of vertices and quads; Box and Plane
 * place their corners directly. All of them collect vertices and triangles in a Builder, whose
 * Finish hands the arrays to a new Mesh. Normals must be right when a vertex is added, because
 * Triangle uses them to decide which way a face points.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A mesh under construction. Triangles are turned to face the way their vertices' normals
// point, so the shape code never has to think about winding.
struct Builder {
    // The first three arrays run in parallel, one entry per vertex; indices holds three entries
    // per triangle.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;

    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 t) {
        positions.push_back(p);
        normals.push_back(n.Normalized());
        uv.push_back(t);
        return uint32_t(positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product's length is twice the triangle's area, and the limit applies to its
        // square, so anything below about 1e-7 is dropped.
        if (face.SqrLength() < 1e-14f) return; // the point of a pole
        const Vec3 outward = normals[a] + normals[b] + normals[c];
        // Swapping two corners flips the face. In a 1 x 1 Plane the first triangle's cross product
        // is (0, -1, 0) against normals pointing up, so b and c trade places.
        if (Dot(face, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // The corners must run around the edge in either direction; a to c is the diagonal. Where two
    // neighbouring corners meet at a pole, one triangle collapses and is dropped while the other
    // closes the surface.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the arrays out, so a Builder serves for one mesh only.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetSubMeshes({std::move(indices)});
        mesh->RecalculateBounds();
        return mesh;
    }
};

// A point of a lathe profile: distance from the y axis, height, and the normal in the
// (radial, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalUp;
};

// Turns a profile strip around the y axis; the seam is doubled so the uvs wrap cleanly.
void Lathe(Builder& b, const std::vector<ProfilePoint>& strip, int segments) {
    // Lets several strips share one Builder, as the side and caps of a cylinder do: each strip's
    // indices start at its own first vertex.
    const uint32_t first = uint32_t(b.positions.size());
    const int rows = int(strip.size());
    for (int i = 0; i < rows; ++i) {
        const ProfilePoint& p = strip[size_t(i)];
        // Runs to segments inclusive: the last column repeats the positions of the first but has u
        // = 1 instead of 0.
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * PI * float(j) / float(segments);
            const float s = std::sin(angle), c = std::cos(angle);
            b.Vertex({p.radius * s, p.y, p.radius * c}, {p.normalRadial * s, p.normalUp, p.normalRadial * c},
                     {float(j) / float(segments), rows > 1 ? float(i) / float(rows - 1) : 0.0f});
        }
    }
    // Vertices per row: 24 segments make 25 columns, so the vertex above index a is a + 25.
    const uint32_t stride = uint32_t(segments + 1);
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = first + uint32_t(i) * stride + uint32_t(j);
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
    }
}

// A quarter or half circle of profile points around (0, centreY), from angle `from` to `to`
// (radians, 0 pointing out along the radius, +pi/2 straight up).
void Arc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * float(i) / float(steps);
        const float c = std::cos(a), s = std::sin(a);
        // The clamp matters at the poles, where rounding can make the cosine slightly negative and
        // put the point across the axis.
        out.push_back({std::max(0.0f, radius * c), centreY + radius * s, c, s});
    }
}

// A flat disc at height y facing up (up = true) or down.
void Cap(Builder& b, float radius, float y, bool up, int segments) {
    const float n = up ? 1.0f : -1.0f;
    // The centre is a whole row of vertices at radius 0. The rim gets vertices of its own with
    // vertical normals, which keeps the edge to the side hard.
    Lathe(b, {{0.0f, y, 0.0f, n}, {radius, y, 0.0f, n}}, segments);
}

} // namespace

std::shared_ptr<Mesh> Primitives::Box(Vec3 size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            // Each face has its own four vertices, 24 in all, so normals are not shared across
            // edges.
            const Vec3 n = axes[axis] * sign;
            const Vec3 u = axes[(axis + 1) % 3];
            const Vec3 v = axes[(axis + 2) % 3];
            // Scaling an axis by h picks that half extent: for size (2, 4, 6) the +x face has its
            // centre at (1, 0, 0) and spans 2 up and 3 forward from there. The opposite face uses
            // the same u and v, and Triangle corrects its winding.
            const Vec3 centre = Scale(n, h);
            const Vec3 du = Scale(u, h), dv = Scale(v, h);
            const uint32_t a = b.Vertex(centre - du - dv, n, {0, 0});
            const uint32_t c = b.Vertex(centre + du - dv, n, {1, 0});
            const uint32_t d = b.Vertex(centre + du + dv, n, {1, 1});
            const uint32_t e = b.Vertex(centre - du + dv, n, {0, 1});
            b.Quad(a, c, d, e);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    std::vector<ProfilePoint> strip;
    Arc(strip, radius, 0.0f, -PI / 2, PI / 2, std::max(2, segments / 2));
    Lathe(b, strip, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int capSteps = std::max(2, segments / 4);
    Builder b;
    std::vector<ProfilePoint> strip;
    Arc(strip, radius, -half, -PI / 2, 0.0f, capSteps);
    // The first arc ended on its equator and this one begins on its own, so Lathe joins the two
    // rows into the straight side. With half at 0 the rows coincide and their triangles are
    // dropped.
    Arc(strip, radius, half, 0.0f, PI / 2, capSteps);
    Lathe(b, strip, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    Lathe(b, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    Cap(b, radius, h, true, segments);
    Cap(b, radius, -h, false, segments);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans up by the slope.
    const float length = std::sqrt(radius * radius + height * height);
    // The normal is perpendicular to the side: radius 3 and height 4 give length 5 and normal
    // (0.8, 0.6), at right angles to the slope (-3, 4).
    const float nr = height / length, nu = radius / length;
    Builder b;
    Lathe(b, {{radius, -h, nr, nu}, {0.0f, h, nr, nu}}, segments);
    Cap(b, radius, -h, false, segments);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> Primitives::Torus(float radius, float tube, int segments, int tubeSegments) {
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    Builder b;
    std::vector<ProfilePoint> strip;
    // The profile is a full circle whose last point repeats the first, so v also runs cleanly from
    // 0 to 1 around the tube.
    for (int i = 0; i <= tubeSegments; ++i) {
        const float a = 2.0f * PI * float(i) / float(tubeSegments);
        strip.push_back({radius + tube * std::cos(a), tube * std::sin(a), std::cos(a), std::sin(a)});
    }
    Lathe(b, strip, segments);
    return b.Finish("Torus");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth) {
    Builder b;
    const float w = width * 0.5f, d = depth * 0.5f;
    const uint32_t a = b.Vertex({-w, 0, -d}, Vec3::Up(), {0, 0});
    const uint32_t c = b.Vertex({w, 0, -d}, Vec3::Up(), {1, 0});
    const uint32_t e = b.Vertex({w, 0, d}, Vec3::Up(), {1, 1});
    const uint32_t f = b.Vertex({-w, 0, d}, Vec3::Up(), {0, 1});
    // One quad with upward normals only, so it has a front on top and none below.
    b.Quad(a, c, e, f);
    return b.Finish("Plane");
}

} // namespace engine
