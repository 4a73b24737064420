#include "art/core/ArtHazard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/core/ArtMeshBuilder.h"
#include "art/core/ArtPalette.h"
#include "platform/render/Mesh.h"

using engine::Rgba;
using engine::Vec2;
using engine::Vec3;

namespace {

// A point of a side face: u along the face (metres from the start of the band that runs round
// the box), v up.
using FacePoint = Vec2;

// The part of a convex polygon on the side of u = limit that `keep` selects (Sutherland and
// Hodgman's one-edge step).
std::vector<FacePoint> ClipU(const std::vector<FacePoint>& polygon, float limit, bool keepBelow) {
    std::vector<FacePoint> out;
    const auto inside = [&](FacePoint p) { return keepBelow ? p.x <= limit : p.x >= limit; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const FacePoint a = polygon[i];
        const FacePoint b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const float t = (limit - a.x) / (b.x - a.x);
            out.push_back({limit, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// One side face of the box, seen from outside: it starts at `corner` (its bottom left), runs
// `width` metres along `along`, faces `normal`, and begins `start` metres round the box.
struct Side {
    Vec3 corner;
    Vec3 along;
    Vec3 normal;
    float width = 0.0f;
    float start = 0.0f;
};

class HazardMesh {
public:
    HazardMesh(float bottom, float bodyTop, float bandTop, float top)
        : bottom(bottom), bodyTop(bodyTop), bandTop(bandTop), top(top) {}

    void AddSide(const Side& side) {
        Band(side, bottom, bodyTop, ArtHazard::BODY);
        Stripes(side);
        Band(side, bandTop, top, ArtHazard::EDGE);
    }

    ArtMeshBuilder& Builder() { return mesh; }

private:
    Vec3 At(const Side& side, FacePoint p) const {
        return side.corner + side.along * (p.x - side.start) + Vec3{0.0f, p.y, 0.0f};
    }

    void Polygon(const Side& side, const std::vector<FacePoint>& points, Rgba color) {
        if (points.size() < 3) return;
        const uint32_t first = mesh.Vertex(At(side, points[0]), side.normal, color);
        uint32_t previous = mesh.Vertex(At(side, points[1]), side.normal, color);
        for (size_t i = 2; i < points.size(); ++i) {
            const uint32_t next = mesh.Vertex(At(side, points[i]), side.normal, color);
            mesh.Triangle(first, previous, next);
            previous = next;
        }
    }

    // A plain band of the face between two heights.
    void Band(const Side& side, float from, float to, Rgba color) {
        if (to - from <= 0.0f) return;
        const float u0 = side.start, u1 = side.start + side.width;
        Polygon(side, {{u0, from}, {u1, from}, {u1, to}, {u0, to}}, color);
    }

    // Slanted stripes at 45°, numbered along the band round the box so they run on across
    // the corners; light and dark in turn.
    void Stripes(const Side& side) {
        const float h = bandTop - bodyTop;
        if (h <= 0.0f) return;
        const float s = ArtHazard::STRIPE_WIDTH;
        const float u0 = side.start, u1 = side.start + side.width;
        const int first = int(std::floor((u0 - h) / s)) - 1;
        const int last = int(std::ceil(u1 / s)) + 1;
        for (int k = first; k <= last; ++k) {
            const float c = float(k) * s;
            std::vector<FacePoint> stripe = {
                {c, bodyTop}, {c + s, bodyTop}, {c + s + h, bandTop}, {c + h, bandTop}};
            stripe = ClipU(ClipU(stripe, u0, false), u1, true);
            Polygon(side, stripe, (k % 2 + 2) % 2 == 0 ? ArtHazard::STRIPE_LIGHT : ArtHazard::STRIPE_DARK);
        }
    }

    ArtMeshBuilder mesh;
    float bottom, bodyTop, bandTop, top;
};

} // namespace

std::shared_ptr<engine::Mesh> ArtHazard::Box(Vec3 size, float band, bool standing) {
    const float bottom = standing ? 0.0f : -size.y / 2;
    const float top = bottom + size.y;
    const float bandTop = std::max(bottom, top - EDGE_HEIGHT);
    const float bodyTop = std::max(bottom, bandTop - band);
    HazardMesh hazard(bottom, bodyTop, bandTop, top);

    const float x = size.x / 2, z = size.z / 2;
    // Round the box seen from above, clockwise from the front (the face towards -z, which the
    // snake runs into): front, right, back, left.
    hazard.AddSide({{-x, bottom, -z}, {1, 0, 0}, {0, 0, -1}, size.x, 0.0f});
    hazard.AddSide({{x, bottom, -z}, {0, 0, 1}, {1, 0, 0}, size.z, size.x});
    hazard.AddSide({{x, bottom, z}, {-1, 0, 0}, {0, 0, 1}, size.x, size.x + size.z});
    hazard.AddSide({{-x, bottom, z}, {0, 0, -1}, {-1, 0, 0}, size.z, 2 * size.x + size.z});

    ArtMeshBuilder& mesh = hazard.Builder();
    const auto cap = [&mesh](float y, Vec3 normal, Rgba color, float hx, float hz) {
        mesh.Quad(mesh.Vertex({-hx, y, -hz}, normal, color), mesh.Vertex({hx, y, -hz}, normal, color),
                  mesh.Vertex({hx, y, hz}, normal, color), mesh.Vertex({-hx, y, hz}, normal, color));
    };
    cap(top, Vec3::Up(), EDGE, x, z);
    cap(bottom, -Vec3::Up(), ArtPalette::Darker(BODY, 0.3f), x, z);
    return mesh.Finish("Hazard");
}

std::shared_ptr<engine::Mesh> ArtHazard::UnitBox(Vec3 size, float band) {
    auto mesh = Box(size, band);
    std::vector<Vec3> unit = mesh->Vertices();
    for (Vec3& v : unit) v = {v.x / size.x, v.y / size.y, v.z / size.z};
    mesh->SetVertices(std::move(unit));
    mesh->RecalculateBounds();
    return mesh;
}
