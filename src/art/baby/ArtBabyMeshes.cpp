#include "art/baby/ArtBabyMeshes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/core/ArtMeshBuilder.h"
#include "art/core/ArtPalette.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

using engine::Quat;
using engine::Rgba;
using engine::Vec2;
using engine::Vec3;

namespace {

using Sizes = ArtBabyMeshes;

// Round parts are unit shapes (diameter 1) scaled to size when merged.
std::shared_ptr<engine::Mesh> UnitSphere(int segments) { return engine::Primitives::Sphere(0.5f, segments); }

// Blend shape 0: every vertex pushed out along its normal, sideways only (the figure grows
// round, not tall), a little more at the front where the belly is.
void AddSidewaysSwell(engine::Mesh& mesh, float amount, float belly) {
    std::vector<Vec3> deltas;
    deltas.reserve(mesh.VertexCount());
    for (const Vec3 n : mesh.Normals()) {
        const float front = n.z > 0.0f ? n.z * belly : 0.0f;
        deltas.push_back(Vec3{n.x * amount, 0.0f, n.z * amount + front});
    }
    mesh.AddBlendShape("Weight", std::move(deltas));
}

// Blend shape 0 of the hair: puffed out along the normal in every direction.
void AddPuff(engine::Mesh& mesh, float amount) {
    std::vector<Vec3> deltas;
    deltas.reserve(mesh.VertexCount());
    for (const Vec3 n : mesh.Normals()) deltas.push_back(n * amount);
    mesh.AddBlendShape("Weight", std::move(deltas));
}

// The head is a little wider than tall; the face sits on its front (+z).
constexpr Vec3 HEAD_SHAPE{1.04f, 0.97f, 1.0f};

// A point on the front of the head at (x, y), pushed `out` metres off the surface.
Vec3 OnFace(float x, float y, float out) {
    const float ax = Sizes::HEAD_RADIUS * HEAD_SHAPE.x, ay = Sizes::HEAD_RADIUS * HEAD_SHAPE.y;
    const float az = Sizes::HEAD_RADIUS * HEAD_SHAPE.z;
    const float inside = 1.0f - (x / ax) * (x / ax) - (y / ay) * (y / ay);
    return {x, y, az * std::sqrt(std::fmax(inside, 0.0f)) + out};
}

// Segments of the round parts near by, far away and farther still (a few pixels on screen).
struct Detail {
    int head, feature, limb;
    int body, dress, hair, hairRows, tuft; // segments round the lathed parts (and the cap's rows)
};
constexpr Detail NEAR_DETAIL{20, 10, 12, 18, 20, 20, 10, 10};
constexpr Detail FAR_DETAIL{12, 4, 6, 9, 10, 10, 5, 5};
constexpr Detail DISTANT_DETAIL{8, 3, 4, 6, 6, 6, 3, 3};

std::shared_ptr<engine::Mesh> MakeHead(const Detail& detail, const char* name) {
    ArtMeshBuilder b;
    const auto round = UnitSphere(detail.head);
    const auto small = UnitSphere(detail.feature);
    const float diameter = 2.0f * Sizes::HEAD_RADIUS;
    b.Append(*round, {Vec3::Zero(), Quat::Identity(), HEAD_SHAPE * diameter}, ArtPalette::SKIN_TONE);
    for (const float side : {-1.0f, 1.0f}) {
        b.Append(*small, {{side * 0.222f, -0.01f, -0.01f}, Quat::Identity(), {0.06f, 0.09f, 0.07f}},
                 ArtPalette::SKIN_TONE);
        // Big eyes, each with its shine up and to the same side, as if lit from one window.
        b.Append(*small, {OnFace(side * 0.085f, 0.0f, -0.012f), Quat::Identity(), {0.085f, 0.115f, 0.05f}},
                 ArtPalette::EYE);
        b.Append(*small,
                 {OnFace(side * 0.085f + 0.02f, 0.03f, 0.006f), Quat::Identity(), {0.034f, 0.034f, 0.02f}},
                 ArtPalette::WHITE);
        b.Append(*small, {OnFace(side * 0.138f, -0.068f, -0.01f), Quat::Identity(), {0.075f, 0.042f, 0.03f}},
                 ArtPalette::CHEEK);
    }
    b.Append(*small, {OnFace(0.0f, -0.098f, -0.008f), Quat::Identity(), {0.06f, 0.026f, 0.025f}},
             ArtPalette::MOUTH);
    // Two points that no triangle uses stretch the bounds from the feet to the top of the
    // figure: the fill level of the result screen is measured over them.
    b.Vertex({0.0f, -Sizes::HEAD_CENTRE.y, 0.0f}, Vec3::Up());
    b.Vertex({0.0f, Sizes::FIGURE_TOP - Sizes::HEAD_CENTRE.y, 0.0f}, Vec3::Up());
    return b.Finish(name);
}

std::shared_ptr<engine::Mesh> MakeBody(const Detail& detail, const char* name) {
    ArtMeshBuilder b;
    b.Lathe({{0.0f, 0.2f},
             {0.11f, 0.205f},
             {0.15f, 0.25f},
             {0.165f, 0.32f},
             {0.155f, 0.4f},
             {0.125f, 0.48f},
             {0.085f, 0.54f},
             {0.05f, 0.565f},
             {0.0f, 0.575f}},
            detail.body);
    auto mesh = b.Finish(name);
    AddSidewaysSwell(*mesh, Sizes::BODY_SWELL, 0.03f);
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeDress(const Detail& detail, const char* name) {
    ArtMeshBuilder b;
    // A bell from the chest to just above the knees, with a rolled hem.
    b.Lathe({{0.0f, 0.165f},
             {0.255f, 0.165f},
             {0.255f, 0.165f},
             {0.272f, 0.185f},
             {0.256f, 0.225f},
             {0.212f, 0.29f},
             {0.172f, 0.35f},
             {0.152f, 0.4f},
             {0.148f, 0.43f},
             {0.148f, 0.43f},
             {0.0f, 0.43f}},
            detail.dress);
    auto mesh = b.Finish(name);
    AddSidewaysSwell(*mesh, Sizes::DRESS_SWELL, 0.02f);
    return mesh;
}

// A cap of sphere from its pole down to `polarDeg`, bottom row first (normals outwards).
std::vector<Vec2> CapProfile(float radius, float polarDeg, int steps) {
    std::vector<Vec2> profile;
    for (int i = steps; i >= 0; --i) {
        const float polar = polarDeg * std::numbers::pi_v<float> / 180.0f * float(i) / float(steps);
        profile.push_back({radius * std::sin(polar), radius * std::cos(polar)});
    }
    return profile;
}

std::shared_ptr<engine::Mesh> MakeHair(bool withTuft, const Detail& detail, const char* name) {
    ArtMeshBuilder cap;
    cap.Lathe(CapProfile(Sizes::HEAD_RADIUS + 0.02f, 112.0f, detail.hairRows), detail.hair);
    const auto capMesh = cap.Finish("HairCap");
    ArtMeshBuilder tuft;
    tuft.Lathe(
        {{0.0f, 0.0f}, {0.035f, 0.015f}, {0.046f, 0.045f}, {0.036f, 0.085f}, {0.018f, 0.12f}, {0.0f, 0.15f}},
        detail.tuft);
    const auto tuftMesh = tuft.Finish("HairTuft");

    ArtMeshBuilder b;
    // The cap's pole leans back, so the hair covers the back of the head and leaves the
    // forehead free; two strands stand up on top, one leaning forward, one to the side.
    b.Append(*capMesh, {{0.0f, 0.0f, -0.012f}, Quat::Euler(-32.0f, 0.0f, 0.0f), HEAD_SHAPE});
    if (withTuft) {
        b.Append(*tuftMesh, {{0.0f, 0.19f, 0.045f}, Quat::Euler(28.0f, 0.0f, 0.0f), Vec3::One()});
        b.Append(*tuftMesh, {{0.035f, 0.19f, 0.0f}, Quat::Euler(8.0f, 0.0f, -30.0f), Vec3::One() * 0.75f});
    }
    auto mesh = b.Finish(name);
    AddPuff(*mesh, Sizes::HAIR_SWELL);
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeArm(const Detail& detail, const char* name) {
    ArtMeshBuilder b;
    b.Append(*engine::Primitives::Capsule(0.048f, Sizes::ARM_LENGTH, detail.limb),
             {{0.0f, -Sizes::ARM_LENGTH * 0.5f + 0.02f, 0.0f}, Quat::Identity(), Vec3::One()},
             ArtPalette::SKIN_TONE);
    b.Append(*UnitSphere(detail.limb),
             {{0.0f, -Sizes::ARM_LENGTH + 0.005f, 0.005f}, Quat::Identity(), Vec3::One() * 0.108f},
             ArtPalette::SKIN_TONE);
    return b.Finish(name);
}

std::shared_ptr<engine::Mesh> MakeLeg(const Detail& detail, const char* name) {
    ArtMeshBuilder b;
    b.Append(*engine::Primitives::Capsule(0.058f, Sizes::LEG_LENGTH, detail.limb),
             {{0.0f, -Sizes::LEG_LENGTH * 0.5f + 0.01f, 0.0f}, Quat::Identity(), Vec3::One()},
             ArtPalette::SKIN_TONE);
    // The shoe's sole just touches the ground when the hip is at HIP.y.
    b.Append(*UnitSphere(detail.limb),
             {{0.0f, -Sizes::HIP.y + 0.037f, 0.025f}, Quat::Identity(), {0.115f, 0.075f, 0.16f}},
             ArtPalette::SHOE);
    return b.Finish(name);
}

std::shared_ptr<engine::Mesh> MakeShadow() {
    ArtMeshBuilder b;
    // Rim to centre, so the disc faces up; darkest in the middle, gone at the rim.
    b.Lathe({{0.34f, 0.0f}, {0.22f, 0.0f}, {0.0f, 0.0f}}, 20,
            {Rgba(0, 0, 0, 0.0f), Rgba(0, 0, 0, 0.2f), Rgba(0, 0, 0, 0.34f)});
    return b.Finish("BlobShadow");
}

std::shared_ptr<engine::Mesh> MakeWing() {
    ArtMeshBuilder b;
    const auto feather = UnitSphere(12);
    struct Feather {
        Vec3 at;
        float zDeg = 0.0f;
        Vec3 size;
        Rgba color;
    };
    const std::array<Feather, 3> feathers = {{
        {{0.25f, 0.09f, 0.0f}, 22.0f, {0.54f, 0.16f, 0.05f}, ArtPalette::WHITE},
        {{0.21f, -0.03f, 0.0f}, 0.0f, {0.45f, 0.14f, 0.045f}, {0.8f, 0.9f, 1.0f}},
        {{0.16f, -0.13f, 0.0f}, -20.0f, {0.34f, 0.12f, 0.045f}, {0.62f, 0.8f, 1.0f}},
    }};
    for (const Feather& f : feathers)
        b.Append(*feather, {f.at, Quat::Euler(0.0f, 0.0f, f.zDeg), f.size}, f.color);
    return b.Finish("Wing");
}

std::shared_ptr<engine::Mesh> MakeDumbbell() {
    ArtMeshBuilder b;
    const auto cylinder = engine::Primitives::Cylinder(0.5f, 1.0f, 14);
    const Quat alongX = Quat::Euler(0.0f, 0.0f, 90.0f);
    b.Append(*cylinder, {Vec3::Zero(), alongX, {0.03f, 0.26f, 0.03f}}, ArtPalette::IRON);
    for (const float side : {-1.0f, 1.0f})
        b.Append(*cylinder, {{side * 0.11f, 0.0f, 0.0f}, alongX, {0.11f, 0.05f, 0.11f}},
                 {0.95f, 0.35f, 0.38f});
    return b.Finish("Dumbbell");
}

std::shared_ptr<engine::Mesh> MakeBeachBall() {
    ArtMeshBuilder b;
    b.Append(*engine::Primitives::Sphere(Sizes::BALL_RADIUS, 24), {});
    // Stripes around the x axis, the axis it rolls about, so the rolling shows.
    constexpr std::array<Rgba, 6> STRIPES = {{{0.95f, 0.25f, 0.3f},
                                              {1.0f, 1.0f, 1.0f},
                                              {0.25f, 0.55f, 1.0f},
                                              {1.0f, 0.85f, 0.2f},
                                              {1.0f, 1.0f, 1.0f},
                                              {0.3f, 0.85f, 0.45f}}};
    for (uint32_t i = 0; i < uint32_t(b.VertexCount()); ++i) {
        const Vec3 p = b.Position(i);
        const float turn = std::atan2(p.y, p.z) / (2.0f * std::numbers::pi_v<float>)+0.5f;
        b.Color(i) = STRIPES[size_t(turn * float(STRIPES.size())) % STRIPES.size()];
    }
    return b.Finish("BeachBall");
}

} // namespace

std::shared_ptr<const ArtBabyMeshes> ArtBabyMeshes::Make() {
    auto meshes = std::make_shared<ArtBabyMeshes>();
    meshes->head = MakeHead(NEAR_DETAIL, "BabyHead");
    meshes->farHead = MakeHead(FAR_DETAIL, "BabyHeadFar");
    meshes->distantHead = MakeHead(DISTANT_DETAIL, "BabyHeadDistant");
    meshes->body = MakeBody(NEAR_DETAIL, "BabyBody");
    meshes->farBody = MakeBody(FAR_DETAIL, "BabyBodyFar");
    meshes->distantBody = MakeBody(DISTANT_DETAIL, "BabyBodyDistant");
    meshes->dress = MakeDress(NEAR_DETAIL, "BabyDress");
    meshes->farDress = MakeDress(FAR_DETAIL, "BabyDressFar");
    meshes->distantDress = MakeDress(DISTANT_DETAIL, "BabyDressDistant");
    meshes->hair = MakeHair(true, NEAR_DETAIL, "BabyHair");
    meshes->farHair = MakeHair(true, FAR_DETAIL, "BabyHairFar");
    meshes->distantHair = MakeHair(true, DISTANT_DETAIL, "BabyHairDistant");
    meshes->hairUnderCap = MakeHair(false, NEAR_DETAIL, "BabyHairUnderCap");
    meshes->farHairUnderCap = MakeHair(false, FAR_DETAIL, "BabyHairUnderCapFar");
    meshes->distantHairUnderCap = MakeHair(false, DISTANT_DETAIL, "BabyHairUnderCapDistant");
    meshes->arm = MakeArm(NEAR_DETAIL, "BabyArm");
    meshes->farArm = MakeArm(FAR_DETAIL, "BabyArmFar");
    meshes->distantArm = MakeArm(DISTANT_DETAIL, "BabyArmDistant");
    meshes->leg = MakeLeg(NEAR_DETAIL, "BabyLeg");
    meshes->farLeg = MakeLeg(FAR_DETAIL, "BabyLegFar");
    meshes->distantLeg = MakeLeg(DISTANT_DETAIL, "BabyLegDistant");
    meshes->shadow = MakeShadow();
    meshes->wing = MakeWing();
    meshes->dumbbell = MakeDumbbell();
    meshes->ball = MakeBeachBall();
    return meshes;
}

std::shared_ptr<engine::Mesh> ArtBabyMeshes::MakeBall() { return MakeBeachBall(); }
