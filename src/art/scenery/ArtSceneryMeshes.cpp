/*
 * Builds the scenery's geometry in code, mostly by scaling and placing unit primitives with
 * ArtMeshBuilder and closing each mesh with Finish. Make runs the helpers once and gathers the
 * results in one shared set. Towers and the ringed cone put their accent parts in a second
 * sub-mesh, which depends on the order of the calls: whatever is added after NextSubMesh belongs
 * to the accent. Islands, the rock and the sea carry colours in their vertices instead, the island
 * ones taken from the Water look.
 */
#include "art/scenery/ArtSceneryMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/core/ArtMeshBuilder.h"
#include "art/scenery/ArtThemes.h"
#include "platform/core/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// --- towers --------------------------------------------------------------------------------

// One block of a tower: its footprint, height and base, and its grid of windows per face.
struct Tier {
    // Measured in the unit tower. Each tier's base is the top of the one below: the stepped
    // tower's second tier starts at 0.62 and is 0.38 high, ending at 1.
    float width;
    float height;
    float base;
    int rows;
    int columns;
};

// Windows stand this far out of the wall (in the unit tower; a few centimetres once scaled)
// and cover this share of their cell.
constexpr float WINDOW_OUT = 0.004f;
constexpr float WINDOW_SHARE = 0.55f;

// Adds one quad per window on the four walls, each centred in its cell. With 14 rows and 3 columns
// that is 42 windows a wall, 168 for the tier. Rows and columns must be at least 1, as both are
// divided by.
void AddWindows(ArtMeshBuilder& b, const Tier& tier) {
    const float half = tier.width * 0.5f;
    const Vec3 faces[4] = {Vec3::Right(), Vec3::Left(), Vec3::Forward(), Vec3::Back()};
    for (const Vec3 n : faces) {
        // The wall's sideways direction. Since along x up gives n back, the corner order a, d, e,
        // f winds the same way about the normal on all four walls.
        const Vec3 along = Cross(Vec3::Up(), n);
        const Vec3 face = n * (half + WINDOW_OUT);
        const float w = WINDOW_SHARE * tier.width / float(tier.columns) * 0.5f;
        const float h = WINDOW_SHARE * tier.height / float(tier.rows) * 0.5f;
        for (int r = 0; r < tier.rows; ++r) {
            // Middle of the row: for a tier based at 0.62, 0.38 high with 6 rows, the lowest is at
            // 0.62 + 0.38 * 0.5 / 6 = 0.652.
            const float y = tier.base + tier.height * (float(r) + 0.5f) / float(tier.rows);
            for (int c = 0; c < tier.columns; ++c) {
                const float x = -half + tier.width * (float(c) + 0.5f) / float(tier.columns);
                const Vec3 centre = face + along * x + Vec3::Up() * y;
                const uint32_t a = b.Vertex(centre - along * w - Vec3::Up() * h, n);
                const uint32_t d = b.Vertex(centre + along * w - Vec3::Up() * h, n);
                const uint32_t e = b.Vertex(centre + along * w + Vec3::Up() * h, n);
                const uint32_t f = b.Vertex(centre - along * w + Vec3::Up() * h, n);
                b.Quad(a, d, e, f);
            }
        }
    }
}

// Tiers stacked from the ground; walls in sub-mesh 0, then windows, a trim round each roof
// and an optional mast in sub-mesh 1.
std::shared_ptr<engine::Mesh> Tower(const std::vector<Tier>& tiers, bool mast, const char* name) {
    const auto box = engine::Primitives::Box();
    ArtMeshBuilder b;
    for (const Tier& t : tiers)
        b.Append(*box,
                 {{0.0f, t.base + t.height * 0.5f, 0.0f}, Quat::Identity(), {t.width, t.height, t.width}});
    // All walls must be in before this call, which is why the tiers are gone through twice.
    b.NextSubMesh();
    for (const Tier& t : tiers) {
        AddWindows(b, t);
        // The trim is a thin plate centred on the roof line, reaching 0.03 past each wall and so
        // beyond the windows, which stand out only 0.004.
        b.Append(
            *box,
            {{0.0f, t.base + t.height, 0.0f}, Quat::Identity(), {t.width + 0.06f, 0.012f, t.width + 0.06f}});
    }
    if (mast) {
        // The mast stands on the last tier, so tiers are listed from the bottom up and the list
        // must not be empty. On a roof at 1 it runs from 1 to 1.12.
        const Tier& top = tiers.back();
        b.Append(*engine::Primitives::Cylinder(0.5f, 1.0f, 8),
                 {{0.0f, top.base + top.height + 0.06f, 0.0f}, Quat::Identity(), {0.04f, 0.12f, 0.04f}});
    }
    return b.Finish(name);
}

// --- cones ---------------------------------------------------------------------------------

// A cone with its base on y = 0.
ArtPlacement Standing(Vec3 at, float radius, float height) {
    // The source cone has radius 0.5 and is centred on its middle, hence the doubled radius and
    // the lift by half the height.
    return {at + Vec3{0.0f, height * 0.5f, 0.0f}, Quat::Identity(), {radius * 2.0f, height, radius * 2.0f}};
}

std::shared_ptr<engine::Mesh> Cones(int kind) {
    const auto cone = engine::Primitives::Cone(0.5f, 1.0f, 20);
    ArtMeshBuilder b;
    if (kind == 0) {
        b.Append(*cone, Standing(Vec3::Zero(), 0.5f, 1.0f));
    } else if (kind == 1) {
        // Spikes of different heights leaning out of one root.
        const struct {
            Vec3 at;
            float radius = 0.0f, height = 0.0f;
        } spikes[] = {{{0.0f, 0.0f, 0.0f}, 0.2f, 1.0f},
                      {{0.26f, 0.0f, 0.1f}, 0.15f, 0.7f},
                      {{-0.2f, 0.0f, 0.2f}, 0.14f, 0.62f},
                      {{-0.05f, 0.0f, -0.28f}, 0.16f, 0.8f}};
        // Standing applies no turn, so the spikes are upright. The farthest reaches about 0.28 +
        // 0.16 = 0.44 from the axis, within the plain cone's radius of 0.5.
        for (const auto& s : spikes) b.Append(*cone, Standing(s.at, s.radius, s.height));
    } else {
        b.Append(*cone, Standing(Vec3::Zero(), 0.5f, 1.0f));
        b.NextSubMesh();
        // At y = 0.35 the cone's radius is 0.325, while the ring's centre line is at 0.5 * 0.72 =
        // 0.36 with a tube about 0.09 thick, so its inner side sinks into the cone.
        b.Append(*engine::Primitives::Torus(0.5f, 0.12f, 24, 8),
                 {{0.0f, 0.35f, 0.0f}, Quat::Identity(), {0.72f, 0.5f, 0.72f}});
        b.Append(*engine::Primitives::Sphere(0.5f, 12),
                 {{0.0f, 1.0f, 0.0f}, Quat::Identity(), {0.16f, 0.05f, 0.16f}});
    }
    return b.Finish(kind == 0 ? "Cone" : kind == 1 ? "Spikes" : "RingedCone");
}

// --- islands and the sea -------------------------------------------------------------------

const ArtThemeLook& Water() { return ArtThemes::Look(EnvironmentTheme::Water); }

// The profile is given as radius and height from the bottom up, with one colour per point, so both
// lists must keep the same length. The repeated point at 0.8 carries sand once and grass once,
// which keeps the colours from blending across the crease.
void Mound(ArtMeshBuilder& b) {
    const Rgba sand = Water().shapes[0], grass = Water().shapes[1];
    // Sand at the water line, a crease, then the grassy top.
    b.Lathe({{1.0f, -0.4f},
             {0.97f, 0.05f},
             {0.86f, 0.17f},
             {0.8f, 0.21f},
             {0.8f, 0.21f},
             {0.62f, 0.34f},
             {0.32f, 0.45f},
             {0.0f, 0.48f}},
            22, {sand, sand, sand, sand, grass, grass, grass, grass});
}

void Palm(ArtMeshBuilder& b) {
    const Rgba trunk = Water().shapes[2], leaves = Rgba{0.25f, 0.65f, 0.3f};
    const auto cylinder = engine::Primitives::Cylinder(0.5f, 1.0f, 8);
    const auto leaf = engine::Primitives::Sphere(0.5f, 10);
    // A trunk of short pieces bending a little further with each one.
    Vec3 at{0.15f, 0.42f, 0.0f};
    constexpr int PIECES = 5;
    for (int i = 0; i < PIECES; ++i) {
        const Quat lean = Quat::Euler(0.0f, 0.0f, -6.0f * float(i + 1));
        // Each piece is 0.27 long but the next starts after 0.26, so the joins overlap slightly.
        // The first starts at y = 0.42, a little inside the mound.
        b.Append(*cylinder,
                 {at + lean * Vec3{0.0f, 0.13f, 0.0f}, lean, {0.12f - 0.01f * float(i), 0.27f, 0.12f}},
                 trunk);
        at = at + lean * Vec3{0.0f, 0.26f, 0.0f};
    }
    constexpr int LEAVES = 6;
    for (int i = 0; i < LEAVES; ++i) {
        const Quat turn = Quat::Euler(0.0f, 360.0f * float(i) / float(LEAVES), 0.0f);
        // Droop is applied in the leaf's own frame, then the turn spreads the six leaves 60
        // degrees apart. By now `at` is the top of the trunk, where the leaves meet.
        const Quat droop = turn * Quat::Euler(25.0f, 0.0f, 0.0f);
        b.Append(*leaf, {at + droop * Vec3{0.0f, 0.0f, 0.3f}, droop, {0.16f, 0.04f, 0.62f}}, leaves);
    }
}

std::shared_ptr<engine::Mesh> Rock() {
    ArtMeshBuilder b;
    b.Append(*engine::Primitives::Sphere(0.5f, 12),
             {{0.0f, 0.1f, 0.0f}, Quat::Identity(), {2.0f, 1.3f, 1.7f}}, Water().shapes[3]);
    // Dents, the same for every copy, so it reads as stone rather than a ball.
    engine::RandomSource random(7);
    // Scales each vertex about the origin: the top, at 0.1 + 0.65 = 0.75, ends between 0.66 and
    // 0.81.
    for (uint32_t i = 0; i < uint32_t(b.VertexCount()); ++i) {
        const Vec3 p = b.Position(i);
        const float bump = random.Range(0.88f, 1.08f);
        b.Position(i) = Vec3{p.x * bump, p.y * bump, p.z * bump};
    }
    return b.Finish("Rock");
}

std::shared_ptr<engine::Mesh> Island(bool palm) {
    ArtMeshBuilder b;
    Mound(b);
    if (palm) Palm(b);
    return b.Finish(palm ? "PalmIsland" : "Island");
}

// Height of the waves at (x, z); every term repeats over the tile's side.
float Wave(float x, float z) {
    // The factors 3, 2 and 1 must stay whole numbers, or neighbouring tiles would no longer meet
    // at their edges. The height stays within 0.5 either way.
    const float s = ArtSceneryMeshes::GROUND_TILE;
    return 0.32f * std::sin(TWO_PI * 3.0f * x / s) * std::cos(TWO_PI * 2.0f * z / s) +
           0.18f * std::sin(TWO_PI * (x + z) / s);
}

std::shared_ptr<engine::Mesh> Sea() {
    constexpr int CELLS = 24;
    constexpr float STEP = ArtSceneryMeshes::GROUND_TILE / float(CELLS);
    constexpr float D = 0.05f; // metres, for the slope of the waves
    ArtMeshBuilder b;
    for (int j = 0; j <= CELLS; ++j) {
        for (int i = 0; i <= CELLS; ++i) {
            const float x = (float(i) - CELLS * 0.5f) * STEP, z = (float(j) - CELLS * 0.5f) * STEP;
            const float y = Wave(x, z);
            // The slope comes from Wave itself rather than from neighbouring vertices, so vertices
            // on opposite edges get matching normals and the lighting shows no seam between tiles.
            const Vec3 n{Wave(x - D, z) - Wave(x + D, z), 2.0f * D, Wave(x, z - D) - Wave(x, z + D)};
            // Troughs a little darker than the crests; the material gives the sea its colour.
            const float light = 0.82f + 0.18f * std::clamp((y + 0.5f) / 1.0f, 0.0f, 1.0f);
            b.Vertex({x, y, z}, n, {light, light, light});
        }
    }
    for (uint32_t j = 0; j < CELLS; ++j) {
        for (uint32_t i = 0; i < CELLS; ++i) {
            const uint32_t a = j * (CELLS + 1) + i;
            // Rows hold 25 vertices, so the first cell uses 0, 1, 26 and 25.
            b.Quad(a, a + 1, a + CELLS + 2, a + CELLS + 1);
        }
    }
    return b.Finish("Sea");
}

} // namespace

std::shared_ptr<const ArtSceneryMeshes> ArtSceneryMeshes::Make() {
    auto m = std::make_shared<ArtSceneryMeshes>();
    m->towers = {Tower({{1.0f, 1.0f, 0.0f, 14, 3}}, false, "Tower"),
                 Tower({{1.0f, 0.62f, 0.0f, 9, 3}, {0.62f, 0.38f, 0.62f, 6, 2}}, false, "SteppedTower"),
                 Tower({{1.0f, 1.0f, 0.0f, 20, 2}}, true, "SlimTower")};
    m->cones = {Cones(0), Cones(1), Cones(2)};
    m->shapes = {engine::Primitives::Sphere(0.5f, 20), engine::Primitives::Torus(0.38f, 0.14f, 28, 12),
                 engine::Primitives::Box(Vec3::One() * 0.8f), engine::Primitives::Capsule(0.28f, 1.1f, 18)};
    m->islands = {Island(false), Island(true), Rock()};
    m->sea = Sea();
    m->floor = engine::Primitives::Plane(ArtSceneryMeshes::GROUND_TILE, ArtSceneryMeshes::GROUND_TILE);
    return m;
}
