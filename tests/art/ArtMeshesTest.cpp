// The generated meshes of the art: every one valid with its fronts outside (a wrong
// winding would cull the outside of a shape), and the builder's lathe and mirroring.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/baby/ArtAccessories.h"
#include "art/baby/ArtBabyMeshes.h"
#include "art/core/ArtHazard.h"
#include "art/core/ArtMeshBuilder.h"
#include "art/scenery/ArtSceneryMeshes.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

using engine::Mesh;
using engine::Vec3;

namespace {

// Checks the generated geometry through its raw vertices, normals, colours and indices, without
// drawing anything. EveryArtMesh gathers the meshes of the baby, scenery, hazard and accessory
// makers under a name each, and one test runs the same validity and winding checks over the whole
// list. The other tests pin down single promises: separate sub-meshes for accents, the hazard
// box's colour bands, and the builder's lathe, mirroring and colour storage. Both winding checks
// rest on one rule: for a triangle a, b, c in index order, (b - a) x (c - a) points out of the
// shape.
struct Named {
    std::string name;
    std::shared_ptr<Mesh> mesh;
};

// Single meshes and accessories are listed by hand, so a new one is checked only once it is added
// here; the towers, cones, shapes and islands are looped over and follow by themselves. The list
// shares ownership of the meshes, so they outlive the two sets they came from.
std::vector<Named> EveryArtMesh() {
    const auto baby = ArtBabyMeshes::Make();
    const auto scenery = ArtSceneryMeshes::Make();
    std::vector<Named> all = {{"head", baby->head},
                              {"body", baby->body},
                              {"dress", baby->dress},
                              {"hair", baby->hair},
                              {"hairUnderCap", baby->hairUnderCap},
                              {"arm", baby->arm},
                              {"leg", baby->leg},
                              {"shadow", baby->shadow},
                              {"wing", baby->wing},
                              {"dumbbell", baby->dumbbell},
                              {"ball", baby->ball},
                              {"sea", scenery->sea},
                              {"floor", scenery->floor},
                              {"hazardBlock", ArtHazard::Box({2.0f, 1.5f, 0.6f}, 0.45f)},
                              {"hazardPatrol", ArtHazard::Box({1.5f, 1.5f, 1.5f}, 0.45f, true)},
                              {"hazardBar", ArtHazard::Box({5.0f, 0.4f, 0.4f}, 0.4f)}};
    for (size_t i = 0; i < scenery->towers.size(); ++i)
        all.push_back({"tower" + std::to_string(i), scenery->towers[i]});
    for (size_t i = 0; i < scenery->cones.size(); ++i)
        all.push_back({"cone" + std::to_string(i), scenery->cones[i]});
    for (size_t i = 0; i < scenery->shapes.size(); ++i)
        all.push_back({"shape" + std::to_string(i), scenery->shapes[i]});
    for (size_t i = 0; i < scenery->islands.size(); ++i)
        all.push_back({"island" + std::to_string(i), scenery->islands[i]});
    for (const ArtAccessory kind :
         {ArtAccessory::Bow, ArtAccessory::Cap, ArtAccessory::Flower, ArtAccessory::Crown,
          ArtAccessory::Glasses, ArtAccessory::BunnyEars, ArtAccessory::Beanie, ArtAccessory::Headphones,
          ArtAccessory::PropellerCap})
        all.push_back(
            {"accessory" + std::to_string(int(kind)), ArtAccessories::Make(kind, {1, 0, 0}, {0, 0, 1})});
    return all;
}

TEST(ArtMeshes, EveryMeshIsValidWithItsFrontsFacingItsNormals) {
    for (const Named& n : EveryArtMesh()) {
        SCOPED_TRACE(n.name);
        ASSERT_TRUE(n.mesh);
        EXPECT_TRUE(n.mesh->IsValid());
        EXPECT_GT(n.mesh->VertexCount(), 0u);
        const auto& p = n.mesh->Vertices();
        const auto& normals = n.mesh->Normals();
        // The normals are read with vertex indices below, so a mismatch has to stop the test here.
        ASSERT_EQ(normals.size(), p.size());
        int triangles = 0, backwards = 0;
        for (size_t s = 0; s < n.mesh->SubMeshCount(); ++s) {
            const auto& idx = n.mesh->Indices(s);
            // Written as i + 2 < size so that an empty sub-mesh is skipped without the unsigned
            // size wrapping below zero.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                // The corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), towards a viewer who sees
                // them run counter-clockwise in right-handed axes. Only the sign of the dot
                // product counts, so neither vector is normalized, and a triangle without area
                // gives 0 and is not called backwards.
                const Vec3 face = Cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
                const Vec3 smooth = normals[idx[i]] + normals[idx[i + 1]] + normals[idx[i + 2]];
                ++triangles;
                if (Dot(face, smooth) < 0.0f) ++backwards;
            }
        }
        // Without this a mesh with no triangles would pass, having none backwards.
        EXPECT_GT(triangles, 0);
        EXPECT_EQ(backwards, 0);
        // A NaN makes the comparison above false and so would not show up as backwards; it is
        // caught here.
        for (const Vec3& v : p) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST(ArtMeshes, TowersAndTheRingedConeKeepTheirAccentInASecondSubMesh) {
    const auto scenery = ArtSceneryMeshes::Make();
    for (const auto& tower : scenery->towers) {
        // Has to hold before Indices(1) is read.
        ASSERT_EQ(tower->SubMeshCount(), 2u);
        EXPECT_FALSE(tower->Indices(0).empty());
        EXPECT_FALSE(tower->Indices(1).empty());
    }
    EXPECT_EQ(scenery->cones[2]->SubMeshCount(), 2u);
}

// An obstacle that takes babies: a red body, a band of light and dark stripes round its upper
// part, a light top edge, all inside the box's own bounds (the stripes are cut at its corners).
TEST(ArtMeshes, AHazardBoxIsRedBelowStripedAboveAndLightOnTop) {
    const Vec3 size{2.0f, 1.5f, 0.6f};
    const float band = 0.45f;
    const auto mesh = ArtHazard::Box(size, band, true);
    // Compares the sum of the three channel differences; alpha is not looked at.
    const auto same = [](engine::Rgba a, engine::Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-4f;
    };
    int light = 0, dark = 0;
    for (size_t i = 0; i < mesh->Vertices().size(); ++i) {
        const Vec3 p = mesh->Vertices()[i];
        const engine::Rgba c = mesh->Colors()[i];
        EXPECT_LE(std::abs(p.x), size.x / 2 + 1e-4f);
        EXPECT_LE(std::abs(p.z), size.z / 2 + 1e-4f);
        ASSERT_GE(p.y, -1e-4f);
        ASSERT_LE(p.y, size.y + 1e-4f);
        // Going down from the top there is the edge, then `band` (0.45 m) of stripes, then the
        // body. The 1 mm margins below leave out vertices lying right on a border, where two
        // colours meet at one height, and those on the ground.
        const float top = size.y - ArtHazard::EDGE_HEIGHT;
        if (p.y > top + 1e-3f) {
            EXPECT_TRUE(same(c, ArtHazard::EDGE)) << "at height " << p.y;
        } else if (p.y < top - band - 1e-3f && p.y > 1e-3f) {
            EXPECT_TRUE(same(c, ArtHazard::BODY)) << "at height " << p.y;
        }
        light += same(c, ArtHazard::STRIPE_LIGHT);
        dark += same(c, ArtHazard::STRIPE_DARK);
    }
    // A 2 m face alone holds seven stripes of 0.28 m.
    EXPECT_GT(light, 4 * 7);
    EXPECT_GT(dark, 4 * 7);
}

TEST(ArtMeshBuilder, LatheNormalsPointAwayFromTheAxisAndADoubledPointMakesACrease) {
    ArtMeshBuilder b;
    // A cup: flat bottom (rim to centre would face up, so centre to rim faces down), a
    // crease at the rim, then straight sides.
    b.Lathe({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}}, 8);
    const auto mesh = b.Finish("Cup");
    const auto& p = mesh->Vertices();
    const auto& n = mesh->Normals();
    // Four profile points times 8 segments, with no extra column at the seam. The vertices lie
    // ring by ring: 0 to 7 the bottom centre, 8 to 15 the rim's bottom copy, 16 to 23 its side
    // copy, 24 to 31 the top.
    ASSERT_EQ(p.size(), 32u);
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(n[i].y, -1.0f, 1e-5f) << "bottom centre faces down";
    for (size_t i = 16; i < 32; ++i) {
        // Starting at 16 keeps the centre ring out, whose radius of 0 has no direction to
        // normalize.
        const Vec3 radial = Vec3{p[i].x, 0.0f, p[i].z}.Normalized();
        EXPECT_NEAR(Dot(n[i], radial), 1.0f, 1e-5f) << "side faces out";
    }
    EXPECT_GT(Dot(n[8], Vec3::Down()), 0.5f) << "the rim's bottom copy belongs to the bottom";
}

TEST(ArtMeshBuilder, AMirroredCopyStillShowsItsOutside) {
    ArtMeshBuilder b;
    // A scale of -1 on one axis turns every triangle's winding round, so the builder has to
    // reverse the index order or the sphere would show its inside.
    b.Append(*engine::Primitives::Sphere(0.5f, 12),
             {{1.0f, 0.0f, 0.0f}, engine::Quat::Identity(), {-1.0f, 1.0f, 1.0f}});
    const auto mesh = b.Finish("Mirrored");
    const auto& p = mesh->Vertices();
    const auto& idx = mesh->Indices(0);
    ASSERT_FALSE(idx.empty());
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 face = Cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        // The sphere was moved to (1, 0, 0), so taking that off the triangle's middle leaves the
        // outward direction.
        const Vec3 centre = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f - Vec3{1.0f, 0.0f, 0.0f};
        // Triangles with next to no area, such as can occur at a sphere's poles, have no
        // dependable direction and are passed over.
        if (face.SqrLength() > 1e-12f) {
            EXPECT_GT(Dot(face, centre), 0.0f);
        }
    }
}

TEST(ArtMeshBuilder, ColoursAreKeptOnlyWhenSomeVertexIsNotWhite) {
    ArtMeshBuilder plain;
    // No colour is given, so the box counts as white and the finished mesh carries no colour list
    // at all; code reading Colors() has to allow for it being empty.
    plain.Append(*engine::Primitives::Box(), {});
    EXPECT_TRUE(plain.Finish("Plain")->Colors().empty());
    ArtMeshBuilder coloured;
    coloured.Append(*engine::Primitives::Box(), {}, {1.0f, 0.5f, 0.0f});
    const auto mesh = coloured.Finish("Orange");
    ASSERT_EQ(mesh->Colors().size(), mesh->VertexCount());
    // Green is the only channel at 0.5, so a mix-up with red or blue would read 1 or 0 and fail.
    EXPECT_FLOAT_EQ(mesh->Colors()[0].g, 0.5f);
}

} // namespace
