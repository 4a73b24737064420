/*
 * Builds a head accessory from scaled spheres, cylinders, cones and tori, merged into one mesh
 * with a colour given to each piece. ArtAccessories::Make picks the near or far segment counts,
 * passes one ArtMeshBuilder to the function of the requested kind and finishes the mesh
 * afterwards; the functions themselves only append to it. Bow, Flower and Crown are first
 * assembled around the origin in a builder of their own and then placed as a whole, while the
 * other kinds put their pieces straight into head space. Positions and sizes are the same for near
 * and far, so the two meshes can replace each other without a shift.
 */
#include "art/baby/ArtAccessories.h"

#include <cmath>
#include <numbers>

#include "art/core/ArtMeshBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {

// Segments of the round pieces, near by and far away (the far mesh is a few pixels wide).
struct Detail {
    int ball, disc, ring, tube, spike, rod;
};
// The values follow the field order of Detail, so a torus has 18 by 6 segments near by and 10 by 4
// far away. A field inserted in the middle of Detail would shift the values after it.
constexpr Detail NEAR_DETAIL{12, 16, 18, 6, 8, 6};
constexpr Detail FAR_DETAIL{8, 8, 10, 4, 5, 4};

// The radius is 0.5, so the scale given when a ball is appended is its diameter on each axis. The
// unit cylinders below work the same way: x and z are diameters, y is the length.
std::shared_ptr<engine::Mesh> Ball(const Detail& d) { return engine::Primitives::Sphere(0.5f, d.ball); }

void Bow(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    ArtMeshBuilder bow;
    // The loops mirror each other through side. Each is 0.14 wide and centred 0.075 from the
    // middle, so their inner ends nearly meet there and the knot, 0.06 across, covers the join.
    for (const float side : {-1.0f, 1.0f})
        bow.Append(
            *ball,
            {{side * 0.075f, 0.0f, 0.0f}, Quat::Euler(0.0f, 0.0f, side * 18.0f), {0.14f, 0.105f, 0.06f}},
            main);
    bow.Append(*ball, {Vec3::Zero(), Quat::Identity(), Vec3::One() * 0.06f}, second);
    // High on the head towards the right ear, leaning back so the game camera behind the
    // babies sees it whole.
    b.Append(*bow.Finish("Bow"), {{0.1f, 0.215f, -0.04f}, Quat::Euler(-35.0f, 0.0f, -28.0f), Vec3::One()});
}

void Cap(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    b.Append(*ball, {{0.0f, 0.1f, -0.01f}, Quat::Identity(), {0.48f, 0.3f, 0.48f}}, main);
    // The peak is a cylinder flattened to 0.022. Its centre at z 0.17 leaves the rear part inside
    // the dome, so only the front shows, reaching to about z 0.28.
    b.Append(*engine::Primitives::Cylinder(0.5f, 1.0f, d.disc),
             {{0.0f, 0.115f, 0.17f}, Quat::Euler(-8.0f, 0.0f, 0.0f), {0.27f, 0.022f, 0.22f}}, main);
    // The dome's top is at 0.1 + 0.3 / 2 = 0.25, so the button sits half sunk in it. PropellerCap
    // relies on the same height for its stalk.
    b.Append(*ball, {{0.0f, 0.252f, -0.01f}, Quat::Identity(), Vec3::One() * 0.04f}, second);
}

void Flower(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    ArtMeshBuilder flower;
    constexpr int PETALS = 5;
    for (int i = 0; i < PETALS; ++i) {
        const float deg = 360.0f * float(i) / float(PETALS);
        const float rad = deg * std::numbers::pi_v<float> / 180.0f;
        // Each petal is turned by the angle it is placed at, so its long side points away from the
        // centre. For i = 1 that is 72 degrees, with the petal at about (0.015, 0.048).
        flower.Append(*ball,
                      {{0.05f * std::cos(rad), 0.05f * std::sin(rad), 0.0f},
                       Quat::Euler(0.0f, 0.0f, deg),
                       {0.075f, 0.05f, 0.03f}},
                      main);
    }
    // Moved slightly along +z, the side that LookRotation turns outwards below, so the centre
    // stands out in front of the petals.
    flower.Append(*ball, {{0.0f, 0.0f, 0.012f}, Quat::Identity(), Vec3::One() * 0.05f}, second);
    // Over the left ear, facing out and up (the game camera looks down from behind), standing
    // clear of the hair.
    const Vec3 out = Vec3(-0.66f, 0.72f, 0.12f).Normalized();
    // `out` has length one, so 0.255 is the flower's distance from the head centre. Change the
    // direction above to move it round the head at the same height over the surface.
    b.Append(*flower.Finish("Flower"), {out * 0.255f, Quat::LookRotation(out), Vec3::One()});
}

void Crown(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    ArtMeshBuilder crown;
    crown.Append(*engine::Primitives::Cylinder(0.5f, 1.0f, d.ring),
                 {Vec3::Zero(), Quat::Identity(), {0.2f, 0.05f, 0.2f}}, main);
    const auto spike = engine::Primitives::Cone(0.022f, 0.07f, d.spike);
    constexpr int SPIKES = 5;
    for (int i = 0; i < SPIKES; ++i) {
        const float rad = 2.0f * std::numbers::pi_v<float> * float(i) / float(SPIKES);
        // Sine goes to x and cosine to z, so the first spike (angle 0) stands at the front, over
        // the face. The circle of 0.088 stays inside the band's radius of 0.1.
        const Vec3 rim{0.088f * std::sin(rad), 0.0f, 0.088f * std::cos(rad)};
        crown.Append(*spike, {rim + Vec3{0.0f, 0.058f, 0.0f}, Quat::Identity(), Vec3::One()}, main);
        crown.Append(*ball, {rim + Vec3{0.0f, 0.1f, 0.0f}, Quat::Identity(), Vec3::One() * 0.028f}, second);
    }
    b.Append(*crown.Finish("Crown"), {{0.0f, 0.215f, -0.01f}, Quat::Euler(0.0f, 0.0f, 8.0f), Vec3::One()});
}

void Glasses(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba /*second*/) {
    const auto ring = engine::Primitives::Torus(0.05f, 0.011f, d.ring, d.tube);
    const auto rod = engine::Primitives::Cylinder(0.5f, 1.0f, d.rod);
    // The torus lies flat as built, so a quarter turn about x stands it up to face forward.
    // BunnyEars turns its band the same way, while the rim in Beanie stays lying.
    const Quat facing = Quat::Euler(90.0f, 0.0f, 0.0f);
    for (const float side : {-1.0f, 1.0f}) {
        b.Append(*ring, {{side * 0.085f, 0.0f, 0.222f}, facing, Vec3::One()}, main);
        // The temple runs back along the side of the head to the ear.
        const Vec3 from{side * 0.135f, 0.0f, 0.2f}, to{side * 0.222f, 0.0f, 0.01f};
        // The rod is a unit cylinder along y: it is centred between the two ends, turned from up
        // to `along` and stretched to the distance between them. `from` starts at the ring's outer
        // edge, 0.085 + 0.05 = 0.135.
        const Vec3 along = to - from;
        b.Append(
            *rod,
            {(from + to) * 0.5f, Quat::FromToRotation(Vec3::Up(), along), {0.014f, along.Length(), 0.014f}},
            main);
    }
    // The bridge is 0.07 long because the rings' inner edges lie at x = 0.085 - 0.05 = 0.035 on
    // either side. Moving or resizing the rings means changing this length too.
    b.Append(*rod, {{0.0f, 0.01f, 0.228f}, Quat::Euler(0.0f, 0.0f, 90.0f), {0.014f, 0.07f, 0.014f}}, main);
}

// Long ears on a thin band over the top of the head, the inner ear in the second colour.
void BunnyEars(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    for (const float side : {-1.0f, 1.0f}) {
        // The minus sign leans each ear outwards: on the +x side the roll is -14 degrees, which
        // tips the top towards +x.
        const Quat tilt = Quat::Euler(-8.0f, 0.0f, -side * 14.0f);
        const Vec3 at{side * 0.09f, 0.36f, -0.03f};
        b.Append(*ball, {at, tilt, {0.085f, 0.26f, 0.05f}}, main);
        // The offset is rotated by the tilt so that it follows the ear's own front. The inner ear
        // reaches 0.018 + 0.015 = 0.033 forward against 0.025 for the outer one, so it shows in
        // front and stays hidden from behind.
        b.Append(*ball, {at + tilt * Vec3{0.0f, 0.01f, 0.018f}, tilt, {0.05f, 0.19f, 0.03f}}, second);
    }
    b.Append(*engine::Primitives::Torus(0.225f, 0.014f, d.ring, d.tube),
             {{0.0f, 0.02f, -0.03f}, Quat::Euler(90.0f, 0.0f, 0.0f), Vec3::One()}, main);
}

// A knitted cap down to the ears with a turned-up rim and a pompom.
void Beanie(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    b.Append(*ball, {{0.0f, 0.09f, -0.01f}, Quat::Identity(), {0.5f, 0.38f, 0.5f}}, main);
    b.Append(*engine::Primitives::Torus(0.23f, 0.04f, d.ring, d.tube),
             {{0.0f, 0.06f, -0.01f}, Quat::Euler(-6.0f, 0.0f, 0.0f), Vec3::One()}, second);
    // The dome ends at 0.09 + 0.19 = 0.28, so the pompom, with a radius of 0.055 around 0.3, is
    // sunk into it and leaves no gap.
    b.Append(*ball, {{0.0f, 0.3f, -0.02f}, Quat::Identity(), Vec3::One() * 0.11f}, second);
}

// A band over the top from ear to ear, and a round cup with a cushion on each ear.
void Headphones(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto rod = engine::Primitives::Cylinder(0.5f, 1.0f, d.rod);
    constexpr int PIECES = 7;
    constexpr float RADIUS = 0.255f;
    for (int i = 0; i < PIECES; ++i) {
        // The band is a half circle cut into straight rods of about 25.7 degrees each, from the +x
        // ear (angle 0) over the top to the -x ear (angle pi).
        const float a0 = std::numbers::pi_v<float> * float(i) / float(PIECES);
        const float a1 = std::numbers::pi_v<float> * float(i + 1) / float(PIECES);
        const Vec3 from{RADIUS * std::cos(a0), 0.03f + RADIUS * std::sin(a0), -0.01f};
        const Vec3 to{RADIUS * std::cos(a1), 0.03f + RADIUS * std::sin(a1), -0.01f};
        const Vec3 along = to - from;
        // A rod is about 0.113 long between its ends; the extra 15 percent makes neighbours
        // overlap, which closes the wedge that would open on the outside of each bend.
        b.Append(*rod,
                 {(from + to) * 0.5f,
                  Quat::FromToRotation(Vec3::Up(), along),
                  {0.03f, along.Length() * 1.15f, 0.045f}},
                 main);
    }
    const auto cup = engine::Primitives::Cylinder(0.5f, 1.0f, d.disc);
    for (const float side : {-1.0f, 1.0f}) {
        const Quat across = Quat::Euler(0.0f, 0.0f, 90.0f);
        b.Append(*cup, {{side * 0.235f, 0.01f, -0.01f}, across, {0.15f, 0.07f, 0.15f}}, main);
        // The cup covers x from 0.2 to 0.27 and so hides the end of the band at 0.255. The cushion
        // covers 0.185 to 0.215 and shows only on the side towards the head.
        b.Append(*cup, {{side * 0.2f, 0.01f, -0.01f}, across, {0.13f, 0.03f, 0.13f}}, second);
    }
}

// The cap with a little propeller on a stalk at the top.
void PropellerCap(ArtMeshBuilder& b, const Detail& d, Rgba main, Rgba second) {
    const auto ball = Ball(d);
    Cap(b, d, main, second);
    // The stalk is 0.08 long around 0.29, so it starts exactly at the top of Cap's dome (0.25) and
    // ends at 0.33, where the blades are. A change to the dome's height has to be carried over
    // here.
    b.Append(*engine::Primitives::Cylinder(0.5f, 1.0f, d.rod),
             {{0.0f, 0.29f, -0.01f}, Quat::Identity(), {0.018f, 0.08f, 0.018f}}, second);
    // The roll is mirrored by side but the yaw of 25 degrees is not, so the two blades stay in one
    // line when seen from above.
    for (const float side : {-1.0f, 1.0f})
        b.Append(
            *ball,
            {{side * 0.085f, 0.33f, -0.01f}, Quat::Euler(0.0f, 25.0f, side * 10.0f), {0.16f, 0.016f, 0.05f}},
            second);
    b.Append(*ball, {{0.0f, 0.335f, -0.01f}, Quat::Identity(), Vec3::One() * 0.035f}, main);
}

} // namespace

std::shared_ptr<engine::Mesh> ArtAccessories::Make(ArtAccessory kind, Rgba main, Rgba second, bool far) {
    const Detail& d = far ? FAR_DETAIL : NEAR_DETAIL;
    ArtMeshBuilder b;
    // There is no default case: a kind without a case adds no pieces to the builder. A new kind
    // that covers the top of the head also has to be listed in CoversHair, which picks the hair
    // under it.
    switch (kind) {
        case ArtAccessory::Bow:
            Bow(b, d, main, second);
            break;
        case ArtAccessory::Cap:
            Cap(b, d, main, second);
            break;
        case ArtAccessory::Flower:
            Flower(b, d, main, second);
            break;
        case ArtAccessory::Crown:
            Crown(b, d, main, second);
            break;
        case ArtAccessory::Glasses:
            Glasses(b, d, main, second);
            break;
        case ArtAccessory::BunnyEars:
            BunnyEars(b, d, main, second);
            break;
        case ArtAccessory::Beanie:
            Beanie(b, d, main, second);
            break;
        case ArtAccessory::Headphones:
            Headphones(b, d, main, second);
            break;
        case ArtAccessory::PropellerCap:
            PropellerCap(b, d, main, second);
            break;
    }
    return b.Finish(far ? "AccessoryFar" : "Accessory");
}
