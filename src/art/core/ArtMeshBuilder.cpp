#include "art/core/ArtMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using engine::Rgba;
using engine::Vec2;
using engine::Vec3;

namespace {

// Below this squared area a triangle is a point or a line (a pole's tip, a crease).
constexpr float MIN_AREA_SQUARED = 1e-16f;

Rgba Multiply(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool IsWhite(Rgba c) { return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f && c.a >= 1.0f; }

// Direction along the profile at point i, in the (radius, height) plane: the mean of the
// unit steps in and out of it, skipping a step of zero length (which is how a doubled point
// makes a crease: each copy takes the slope of its own side).
Vec2 ProfileTangent(const std::vector<Vec2>& p, size_t i) {
    Vec2 sum{0.0f, 0.0f};
    const auto add = [&sum](Vec2 step) {
        const float length = std::sqrt(step.x * step.x + step.y * step.y);
        if (length < 1e-6f) return;
        sum.x += step.x / length;
        sum.y += step.y / length;
    };
    if (i > 0) add({p[i].x - p[i - 1].x, p[i].y - p[i - 1].y});
    if (i + 1 < p.size()) add({p[i + 1].x - p[i].x, p[i + 1].y - p[i].y});
    return sum;
}

Rgba RowColor(const std::vector<Rgba>& colors, size_t row) {
    if (colors.empty()) return Rgba::White();
    return colors[std::min(row, colors.size() - 1)];
}

} // namespace

uint32_t ArtMeshBuilder::Vertex(Vec3 position, Vec3 normal, Rgba color) {
    positions.push_back(position);
    normals.push_back(normal.Normalized());
    colors.push_back(color);
    return uint32_t(positions.size() - 1);
}

void ArtMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (face.SqrLength() < MIN_AREA_SQUARED) return;
    // A front shows on the side Cross(b - a, c - a) points to (see Mesh).
    if (Dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
    subMeshes.back().insert(subMeshes.back().end(), {a, b, c});
}

void ArtMeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void ArtMeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments,
                           const std::vector<Rgba>& rowColors) {
    segments = std::max(segments, 3);
    const auto first = uint32_t(positions.size());
    for (size_t row = 0; row < profile.size(); ++row) {
        const Vec2 p = profile[row];
        const Vec2 t = ProfileTangent(profile, row);
        // The tangent turned a quarter outwards: up the profile, out is to its right.
        const Vec2 n{t.y, -t.x};
        for (int s = 0; s < segments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * float(s) / float(segments);
            const float sin = std::sin(angle), cos = std::cos(angle);
            Vertex({p.x * sin, p.y, p.x * cos}, {n.x * sin, n.y, n.x * cos}, RowColor(rowColors, row));
        }
    }
    const auto ring = uint32_t(segments);
    for (uint32_t row = 0; row + 1 < uint32_t(profile.size()); ++row) {
        for (uint32_t s = 0; s < ring; ++s) {
            const uint32_t a = first + row * ring + s;
            const uint32_t b = first + row * ring + (s + 1) % ring;
            Quad(a, b, b + ring, a + ring);
        }
    }
}

void ArtMeshBuilder::Append(const engine::Mesh& mesh, const ArtPlacement& place, Rgba color) {
    const auto first = uint32_t(positions.size());
    const std::vector<Vec3>& normals = mesh.Normals();
    const std::vector<Rgba>& colors = mesh.Colors();
    const Vec3 inverseScale{1.0f / place.scale.x, 1.0f / place.scale.y, 1.0f / place.scale.z};
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 p = place.position + place.rotation * Scale(mesh.Vertices()[i], place.scale);
        // Normals go through the inverse scale, so a squashed sphere keeps its shading.
        const Vec3 n = i < normals.size() ? place.rotation * Scale(normals[i], inverseScale) : Vec3::Up();
        Vertex(p, n, i < colors.size() ? Multiply(colors[i], color) : color);
    }
    // A mirroring placement turns every triangle inside out: its corners go in reverse order.
    const bool mirrored = place.scale.x * place.scale.y * place.scale.z < 0.0f;
    std::vector<uint32_t>& out = subMeshes.back();
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<uint32_t>& in = mesh.Indices(s);
        for (size_t i = 0; i + 2 < in.size(); i += 3) {
            out.push_back(first + in[i]);
            out.push_back(first + in[mirrored ? i + 2 : i + 1]);
            out.push_back(first + in[mirrored ? i + 1 : i + 2]);
        }
    }
}

void ArtMeshBuilder::NextSubMesh() { subMeshes.emplace_back(); }

std::shared_ptr<engine::Mesh> ArtMeshBuilder::Finish(std::string name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    const bool colored = std::any_of(colors.begin(), colors.end(), [](Rgba c) { return !IsWhite(c); });
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    if (colored) mesh->SetColors(std::move(colors));
    mesh->SetSubMeshes(std::move(subMeshes));
    mesh->RecalculateBounds();
    *this = ArtMeshBuilder();
    return mesh;
}
