// The baby models of the art: the weight shape, the poses of every trigger, the arm space,
// the dumbbell curls, the wings, the result screen's fill over the whole figure, the ball,
// and that every copy of every skin shares its meshes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/baby/ArtBaby.h"
#include "art/baby/ArtBabyClips.h"
#include "art/baby/ArtBabyMeshes.h"
#include "art/baby/ArtFillSpread.h"
#include "art/baby/ArtSkins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Quat.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"
#include "snake/Baby.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec3;
using Rig = ArtBabyRig;

namespace {

// The loops over this list are what make a test cover each skin; a skin added to PlayerSkin but
// not here is passed over by them without a compile error.
constexpr PlayerSkin ALL_SKINS[] = {PlayerSkin::Default, PlayerSkin::Dress2, PlayerSkin::Dress3,
                                    PlayerSkin::Dress4, PlayerSkin::Dress5};

// Gives each test a prefab store filled by ArtSkins::Register and the helpers to spawn a model,
// reach its parts by child index and read where they are in the world. Animated positions change
// only as frames run, so a test steps the scene between setting a trigger and reading a hand or
// the head.
class ArtSkinsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared before registering: the other way round the store would be empty and Spawn would
        // return null.
        engine::Prefabs::Clear();
        ArtSkins::Register();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Cleared again at the end, so that the art's models don't reach other fixtures that run
        // later in the same process.
        engine::Prefabs::Clear();
    }

    // A live copy of a skin's model in the test scene.
    SkinModel* Spawn(PlayerSkin skin = PlayerSkin::Default) {
        // Spawn gives null when the name isn't registered and also when the copy has no SkinModel
        // on its root, so callers assert on the result before they use it.
        const GameObject* prefab = engine::Prefabs::Load(AssetManager::SkinModelName(skin));
        if (!prefab) return nullptr;
        return engine::Instantiate(*prefab)->GetComponent<SkinModel>();
    }
    static GameObject* Figure(SkinModel& m) { return m.GetGameObject()->Child(Rig::FIGURE); }
    // The child index counts under the figure, not under the model's root; the shadow, for one, is
    // a child of the root and can't be reached this way.
    static GameObject* Part(SkinModel& m, size_t child) { return Figure(m)->Child(child); }
    // The tip of an arm's hand in world space.
    static Vec3 Hand(SkinModel& m, size_t arm) {
        // The arm hangs along its own negative y axis, so the hand is the point ARM_LENGTH below
        // the pivot. TransformPoint then carries it through the turn of the arm and of the figure
        // above it, which is why a raised arm gives a higher y.
        return Part(m, arm)->GetTransform().TransformPoint({0.0f, -ArtBabyMeshes::ARM_LENGTH, 0.0f});
    }
    static Vec3 HeadCentre(SkinModel& m) { return Part(m, Rig::HEAD)->GetTransform().Position(); }
    // Sends a trigger and plays it for `seconds`.
    void Play(SkinModel& m, const char* trigger, float seconds) {
        // The trigger is only a request; the frames run after it enter the state and ease into its
        // pose. Too short a time leaves the figure between two poses.
        m.animator->SetTrigger(trigger);
        RunSeconds(seconds);
    }
};

// --- the weight shape -------------------------------------------------------------------------

struct Extent {
    float width = 0.0f; // largest distance from the vertical axis
    // The range starts upside down so that the first vertex sets both ends. With no vertices,
    // bottom stays above top.
    float bottom = 1e9f, top = -1e9f;
};

// Width is a radius around the y axis, not a size along x: a vertex at (0.3, 1, 0.4) counts as
// 0.5. Swelling to the front, back or sides is therefore measured alike.
Extent Measure(const std::vector<Vec3>& vertices) {
    Extent e;
    for (const Vec3& v : vertices) {
        e.width = std::max(e.width, std::sqrt(v.x * v.x + v.z * v.z));
        e.bottom = std::min(e.bottom, v.y);
        e.top = std::max(e.top, v.y);
    }
    return e;
}

TEST_F(ArtSkinsTest, FullWeightMakesBodyAndDressRounderButNotTallerAndPuffsTheHair) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* name;
        engine::SkinnedMeshRenderer* renderer;
        float minGrowth;
        bool keepsHeight;
    };
    // Each part must grow by more than nine tenths of its own swell constant, so a change of the
    // constant moves the limit with it. The hair is let off the height check because it may also
    // rise.
    for (const Case& c : {Case{"body", m->body.Get(), ArtBabyMeshes::BODY_SWELL * 0.9f, true},
                          Case{"dress", m->dress.Get(), ArtBabyMeshes::DRESS_SWELL * 0.9f, true},
                          Case{"hair", m->hair.Get(), ArtBabyMeshes::HAIR_SWELL * 0.9f, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.renderer, nullptr);
        ASSERT_EQ(c.renderer->sharedMesh->BlendShapeCount(), 1);
        EXPECT_EQ(c.renderer->sharedMesh->GetBlendShape(0).name, "Weight");
        // Taken before the weight is set, since both measurements read the same renderer and the
        // second pose replaces the first.
        const Extent slim = Measure(c.renderer->DeformedVertices());
        // Blend shape weights run from 0 to 100, so this is the full shape and not a hundredfold
        // one.
        c.renderer->SetBlendShapeWeight(0, 100.0f);
        const Extent round = Measure(c.renderer->DeformedVertices());
        EXPECT_GT(round.width - slim.width, c.minGrowth);
        if (c.keepsHeight) {
            EXPECT_NEAR(round.bottom, slim.bottom, 1e-4f);
            EXPECT_NEAR(round.top, slim.top, 1e-4f);
        }
    }
}

// --- poses --------------------------------------------------------------------------------

TEST_F(ArtSkinsTest, EveryTriggerOfTheBabyEntersAStateWithAClip) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    const engine::AnimatorController& controller = *m->animator->controller;
    for (const char* trigger : ArtBabyClips::TRIGGERS) {
        SCOPED_TRACE(trigger);
        // States are looked up by the trigger's own name, so a trigger and its state must be
        // spelled alike. A negative index means no such state and has to stop the test before
        // StateClip is asked for it.
        const int state = controller.FindState(trigger);
        ASSERT_GE(state, 0);
        EXPECT_TRUE(static_cast<bool>(controller.StateClip(state)));
    }
    EXPECT_EQ(controller.StateName(controller.DefaultState()), "Idle");
}

// What each trigger's pose must show, checked while it plays.
struct PoseCase {
    // Serves three times: as the trigger to send, as the name of the state expected after it and
    // as the suffix of the test's name. It must therefore be unique in the list and hold only
    // characters that GoogleTest accepts in a name.
    const char* trigger;
    const char* what;
    // Called once, after the pose has played for a while, so it judges a single moment and not the
    // whole clip.
    std::function<bool(SkinModel&)> holds;
};

// Both hands well above the shoulders (the arms are too short to reach over the head).
bool HandsUp(SkinModel& m) {
    // Works the hand's position out again because the fixture's Hand is protected and a free
    // function can't call it.
    for (const size_t arm : {Rig::ArmL, Rig::ArmR}) {
        const Vec3 hand = m.GetGameObject()
                              ->Child(Rig::FIGURE)
                              ->Child(arm)
                              ->GetTransform()
                              .TransformPoint({0.0f, -ArtBabyMeshes::ARM_LENGTH, 0.0f});
        // One low hand is enough to fail. The world height is held against a constant of the
        // model, which works only while the model stands unscaled at height zero, as a fresh copy
        // is expected to.
        if (hand.y < ArtBabyMeshes::SHOULDER.y + 0.1f) return false;
    }
    return true;
}

class ArtPoseTest : public ArtSkinsTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ArtPoseTest, HoldsWhileItPlays) {
    const PoseCase& c = GetParam();
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    // Long enough to ease in from Idle, yet the state must still be the current one afterwards: a
    // clip that ended and moved on within 0.6 seconds would fail the name check below.
    Play(*m, c.trigger, 0.6f);
    EXPECT_EQ(m->animator->CurrentStateName(), c.trigger);
    EXPECT_TRUE(c.holds(*m)) << c.trigger << ": " << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, ArtPoseTest,
    ::testing::Values(
        PoseCase{"Idle", "hands hang below the shoulders",
                 [](SkinModel& m) {
                     // The literal 0 picks the figure only while Rig::FIGURE is 0; moving the
                     // figure among the root's children means changing these lambdas too.
                     return m.GetGameObject()
                                ->Child(0)
                                ->Child(Rig::ArmL)
                                ->GetTransform()
                                .TransformPoint({0.0f, -ArtBabyMeshes::ARM_LENGTH, 0.0f})
                                .y < ArtBabyMeshes::SHOULDER.y - 0.1f;
                 }},
        PoseCase{"RunningCarry", "both hands held up to the gem over the head", HandsUp},
        PoseCase{"Jump", "both arms up", HandsUp}, PoseCase{"Win", "both arms up", HandsUp},
        PoseCase{"Fly", "no shadow at the feet",
                 [](SkinModel& m) { return !m.GetGameObject()->Child(Rig::SHADOW)->ActiveSelf(); }},
        PoseCase{"Fall", "lying on the ground: the head down near the road",
                 [](SkinModel& m) {
                     // Checks the height of the head's pivot, so the figure may lie on its back,
                     // front or side.
                     return m.GetGameObject()->Child(0)->Child(Rig::HEAD)->GetTransform().Position().y <
                            0.45f;
                 }}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.trigger); });

TEST_F(ArtSkinsTest, RunningSwingsTheLegsInTurnAndTheArmsAgainstThem) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    // Set directly and not through Play, because the swing has to be watched frame by frame.
    m->animator->SetTrigger("Running");
    bool leftAhead = false, rightAhead = false;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        // A point 0.2 below the hip stands for the foot; its z tells how far forward the leg is.
        const float left = Part(*m, Rig::LegL)->GetTransform().TransformPoint({0, -0.2f, 0}).z;
        const float right = Part(*m, Rig::LegR)->GetTransform().TransformPoint({0, -0.2f, 0}).z;
        if (frame < 10) continue; // easing in from Idle
        // Each flag stays set once its leg has led by more than 5 cm, so a run that only ever put
        // one leg in front fails at the end.
        leftAhead |= left > right + 0.05f;
        rightAhead |= right > left + 0.05f;
        // The arm on the side of the leg in front swings back.
        const float armL = Hand(*m, Rig::ArmL).z, armR = Hand(*m, Rig::ArmR).z;
        // Near the crossing of the legs the sign of the difference can flip before that of the
        // arms, so these frames aren't judged. With the left leg at 0.1 and the right at -0.1, the
        // left hand must be behind the right.
        if (std::fabs(left - right) > 0.05f) {
            EXPECT_EQ(left > right, armL < armR) << "frame " << frame;
        }
    }
    EXPECT_TRUE(leftAhead && rightAhead);
}

TEST_F(ArtSkinsTest, DancingTurnsTheFigureToAndFro) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    m->animator->SetTrigger("Dancing");
    // The x of a unit vector lies between -1 and 1, so these seeds give way to the first reading.
    float least = 1.0f, most = -1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // For a turn about the vertical this is the sine of the angle; the limits of 0.2 below ask
        // for about 11.5 degrees to each side.
        const float side = (Figure(*m)->GetTransform().Rotation() * Vec3::Forward()).x;
        least = std::min(least, side);
        most = std::max(most, side);
    }
    EXPECT_LT(least, -0.2f);
    EXPECT_GT(most, 0.2f);
}

TEST_F(ArtSkinsTest, HeavierBabiesHoldTheirArmsFurtherOut) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    // Idle is the default state, so no trigger is needed; both spans are read in it and differ by
    // the arm space.
    RunSeconds(0.4f);
    const float slim = Hand(*m, Rig::ArmR).x - Hand(*m, Rig::ArmL).x;
    m->animator->SetFloat("ArmSpace", 1.0f);
    RunSeconds(0.1f);
    const float heavy = Hand(*m, Rig::ArmR).x - Hand(*m, Rig::ArmL).x;
    EXPECT_GT(heavy, slim + 0.1f);
}

TEST_F(ArtSkinsTest, TheDumbbellBoolCurlsBothArmsInFrontOverAnyStateButTheFall) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    // A bool, unlike a trigger, stays set: it holds through Running and is still on when Fall is
    // sent at the end.
    m->animator->SetBool("Dumbbell", true);
    m->animator->SetTrigger("Running");
    RunSeconds(0.3f);
    // Seeded the wrong way round so that readings between 0 and 1 replace both.
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        for (const size_t arm : {Rig::ArmL, Rig::ArmR}) {
            EXPECT_GT(Hand(*m, arm).z, 0.05f) << "frame " << frame;
            lowest = std::min(lowest, Hand(*m, arm).y);
            highest = std::max(highest, Hand(*m, arm).y);
        }
    }
    EXPECT_GT(highest - lowest, 0.08f) << "the curls pump the dumbbells up and down";
    // The head must come down even with the dumbbells still on; curls that held the figure's pose
    // here would leave it standing.
    Play(*m, "Fall", 1.0f);
    EXPECT_LT(HeadCentre(*m).y, 0.45f);
}

TEST_F(ArtSkinsTest, ANewTriggerEasesInsteadOfSnapping) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    Play(*m, "Win", 1.0f);
    const engine::Quat from = Part(*m, Rig::ArmL)->GetTransform().LocalRotation();
    m->animator->SetTrigger("Idle");
    // A single frame, to catch the arm just after it has left the old pose.
    Step();
    const engine::Quat first = Part(*m, Rig::ArmL)->GetTransform().LocalRotation();
    RunSeconds(0.5f);
    const engine::Quat settled = Part(*m, Rig::ArmL)->GetTransform().LocalRotation();
    const float whole = engine::Angle(from, settled);
    // Makes sure the two poses are far apart, or the share below would say little. For a whole
    // turn of 120 degrees, the first frame must cover more than 1 and less than 60: started, but
    // not arrived.
    ASSERT_GT(whole, 90.0f);
    EXPECT_LT(engine::Angle(from, first), whole * 0.5f);
    EXPECT_GT(engine::Angle(from, first), 1.0f);
}

// --- wings --------------------------------------------------------------------------------

TEST_F(ArtSkinsTest, WingsAreHiddenUntilOpenedAndFoldedAwayWhenClosed) {
    SkinModel* m = Spawn();
    ASSERT_NE(m, nullptr);
    // The holder is switched off and on, not destroyed, so this pointer stays good through the
    // whole test.
    GameObject* holder = m->wingsAnimator->GetGameObject()->Child(Rig::WingsHolder);
    ASSERT_NE(holder, nullptr);
    RunSeconds(0.2f);
    EXPECT_FALSE(holder->ActiveSelf());

    m->wingsAnimator->SetTrigger("open");
    RunSeconds(0.4f);
    ASSERT_TRUE(holder->ActiveSelf());
    // A scale of one means the unfolding is over, so the turn measured next comes from the
    // flapping.
    EXPECT_NEAR(holder->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    const engine::Quat wing = holder->Child(Rig::WingR)->GetTransform().LocalRotation();
    RunSeconds(0.1f);
    EXPECT_GT(engine::Angle(wing, holder->Child(Rig::WingR)->GetTransform().LocalRotation()), 1.0f)
        << "flapping";

    // Opening again while open keeps them out: no fold and unfold.
    m->wingsAnimator->SetTrigger("open");
    // One frame is enough to see a restart: wings that began to unfold anew would be smaller than
    // full size here.
    Step();
    EXPECT_NEAR(holder->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    m->wingsAnimator->SetTrigger("close");
    Step();
    EXPECT_TRUE(holder->ActiveSelf()) << "folding, not gone at once";
    RunSeconds(0.4f);
    EXPECT_FALSE(holder->ActiveSelf());
    // Closing wings that are already closed must not bring them out for another fold.
    m->wingsAnimator->SetTrigger("close");
    RunSeconds(0.1f);
    EXPECT_FALSE(holder->ActiveSelf());
}

// --- the result screen's fill -----------------------------------------------------------------

const engine::Mesh* MeshOf(const engine::Renderer& r) {
    // A skinned renderer holds its mesh itself, while a plain one takes it from the MeshFilter
    // beside it. Null means there is neither, and FillLine doesn't check for that, so its callers
    // must.
    if (const auto* s = dynamic_cast<const engine::SkinnedMeshRenderer*>(&r)) return s->sharedMesh.get();
    const auto* filter = r.GetComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

// World height of a renderer's fill line, as the draw pass puts it: the level
// (1 - value) / 1.6 of the way up its mesh bounds.
float FillLine(const engine::Renderer& r, float value) {
    // A value of 1 puts the line at the bottom of the bounds, 0.2 halfway up and -0.6 at the top,
    // since 1.6 / 1.6 is 1. The bounds are those of the shared mesh, measured on the column
    // through their centre.
    const engine::Bounds& b = MeshOf(r)->GetBounds();
    const engine::Transform& t = r.GetTransform();
    const float bottom = t.TransformPoint({b.center.x, b.Min().y, b.center.z}).y;
    const float top = t.TransformPoint({b.center.x, b.Max().y, b.center.z}).y;
    return bottom + (top - bottom) * (1.0f - value) / 1.6f;
}

TEST_F(ArtSkinsTest, TheFillRendererSpansTheWholeFigureAndStartsFull) {
    for (const PlayerSkin skin : ALL_SKINS) {
        SCOPED_TRACE(ToString(skin));
        SkinModel* m = Spawn(skin);
        ASSERT_NE(m, nullptr);
        // Child 2 of the figure is the head, whose mesh bounds run over the whole figure; its
        // material holds the value the fill is driven by.
        auto* fill = Part(*m, 2)->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->SharedMaterial()->GetFloat("_FillAmount"), ArtFillSpread::FULL);
        const float feet = m->GetTransform().Position().y;
        EXPECT_NEAR(FillLine(*fill, ArtFillSpread::EMPTY), feet, 1e-4f);
        // Nothing of the figure stands above the fill's top (a full fill colours it all).
        const float top = FillLine(*fill, ArtFillSpread::FULL);
        std::vector<engine::Renderer*> all;
        // Passing true takes in inactive objects, so the hidden wings and shadow are checked as
        // well.
        m->GetGameObject()->GetComponentsInChildren(all, true);
        for (const engine::Renderer* r : all) {
            if (!MeshOf(*r)) continue;
            EXPECT_LE(FillLine(*r, ArtFillSpread::FULL), top + 0.02f) << r->GetGameObject()->Name();
        }
    }
}

TEST_F(ArtSkinsTest, AFillOfTheHeadSpreadsToEveryRendererAtTheSameHeight) {
    SkinModel* m = Spawn(PlayerSkin::Dress3);
    ASSERT_NE(m, nullptr);
    // With the animator off the pose stands still, so lines worked out after the step belong to
    // the same positions the spread saw.
    m->animator->SetEnabled(false); // as the result screen does
    std::vector<engine::Renderer*> all;
    m->GetGameObject()->GetComponentsInChildren(all, true);
    auto* head = Part(*m, 2)->GetComponent<engine::MeshRenderer>();
    // Gives the spread a frame in which it could write; while the fill is full it must leave the
    // other materials as they are.
    Step();
    for (const engine::Renderer* r : all) {
        if (r == head) continue;
        EXPECT_FALSE(r->SharedMaterial()->HasFloat("_FillAmount")) << "untouched while full";
    }

    // These put the line at 0.25, 0.5 and 0.8125 of the way up the head's bounds.
    for (const float value : {0.6f, 0.2f, -0.3f}) {
        head->GetMaterial()->SetFloat("_FillAmount", value);
        Step();
        const float line = FillLine(*head, value);
        for (const engine::Renderer* r : all) {
            // Parts with no height (the folded wings, scaled to nothing) have no line to place.
            if (r == head || !MeshOf(*r) ||
                FillLine(*r, ArtFillSpread::EMPTY) >= FillLine(*r, ArtFillSpread::FULL))
                continue;
            const auto material = r->SharedMaterial();
            ASSERT_TRUE(material->HasFloat("_FillAmount")) << r->GetGameObject()->Name();
            // Heights are compared, not values, because each part has bounds of its own. If the
            // head's run from 0 to 1.6, a value of 0.2 puts the line at 0.8; a part from 0.6 to
            // 1.6 needs 0.68 for the same height. A part the line doesn't cross needs a value
            // beyond its ends, so clamping would fail here.
            EXPECT_NEAR(FillLine(*r, material->GetFloat("_FillAmount")), line, 1e-3f)
                << r->GetGameObject()->Name();
        }
    }
}

TEST_F(ArtSkinsTest, AModelWornByABabyLeavesTheFillAlone) {
    GameObject* babyObject = Make("Body");
    // Added before the model is put under it, so that the model finds a Baby above it from its
    // first frame.
    babyObject->AddComponent<Baby>();
    const GameObject* prefab = engine::Prefabs::Load(AssetManager::SkinModelName(PlayerSkin::Default));
    GameObject* worn = engine::Instantiate(*prefab, babyObject);
    GameObject* shown = engine::Instantiate(*prefab);
    Step();
    EXPECT_FALSE(worn->GetComponent<ArtFillSpread>()->Enabled()) << "no per-frame cost in the run";
    EXPECT_TRUE(shown->GetComponent<ArtFillSpread>()->Enabled()) << "a model on a screen fills";
}

// --- sharing and the ball -------------------------------------------------------------------

TEST_F(ArtSkinsTest, EverySkinAndEveryCopyDrawsTheSameMeshes) {
    // Holds addresses, not contents: two equal meshes built separately would still fail. Five
    // skins with two copies each give ten entries in each list.
    std::vector<const engine::Mesh*> bodies, heads;
    for (const PlayerSkin skin : ALL_SKINS) {
        for (int copy = 0; copy < 2; ++copy) {
            SkinModel* m = Spawn(skin);
            ASSERT_NE(m, nullptr);
            bodies.push_back(m->body->sharedMesh.get());
            heads.push_back(Part(*m, 2)->GetComponent<engine::MeshFilter>()->sharedMesh.get());
        }
    }
    // If all the entries match the first, the count equals the size of the list.
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), bodies.front()), long(bodies.size()));
    EXPECT_EQ(std::count(heads.begin(), heads.end(), heads.front()), long(heads.size()));
}

// The waiting babies far up the road are most of what a frame draws: beyond FAR_DISTANCE a
// baby is drawn with fewer triangles, beyond DISTANT_DISTANCE fewer still (the accessory keeps
// its far mesh there), the snake (about 12 m away) in full.
TEST_F(ArtSkinsTest, FarFromTheCameraABabyDrawsCoarserMeshesOfTheSameSize) {
    const auto triangles = [](const engine::Mesh& mesh) {
        // Three indices make a triangle, and they are summed over the submeshes because each has
        // its own index list.
        size_t n = 0;
        for (size_t i = 0; i < mesh.SubMeshCount(); ++i) n += mesh.Indices(i).size() / 3;
        return n;
    };
    for (const PlayerSkin skin : ALL_SKINS) {
        SCOPED_TRACE(ToString(skin));
        SkinModel* m = Spawn(skin);
        ASSERT_NE(m, nullptr);
        GameObject* head = Part(*m, Rig::HEAD);
        for (GameObject* part : {head, head->FindChild("Accessory", false), Part(*m, Rig::ArmL),
                                 Part(*m, Rig::ArmR), Part(*m, Rig::LegL), Part(*m, Rig::LegR)}) {
            ASSERT_NE(part, nullptr);
            SCOPED_TRACE(part->Name());
            const auto* filter = part->GetComponent<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            ASSERT_NE(filter->farMesh, nullptr);
            const engine::Mesh& nearMesh = *filter->sharedMesh;
            const engine::Mesh& farMesh = *filter->farMesh;
            // The far mesh may have half the triangles at most: 500 for a near mesh of 1000.
            EXPECT_LE(triangles(farMesh) * 2, triangles(nearMesh));
            EXPECT_TRUE(farMesh.IsValid());
            // Extents are half sizes, so the limit applies to each side of the centre. The
            // absolute value is taken because a coarser mesh may turn out larger as well as
            // smaller.
            const Vec3 grow = farMesh.GetBounds().extents - nearMesh.GetBounds().extents;
            // Within two centimetres: the coarser rings lie a little inside the round ones.
            EXPECT_LT(std::max({std::abs(grow.x), std::abs(grow.y), std::abs(grow.z)}), 0.02f);
            EXPECT_EQ(filter->MeshSeenFrom(12.0f), filter->sharedMesh);
            // Distances are tried a metre beyond each limit and not on it, so the test doesn't
            // settle which mesh is drawn at exactly that distance.
            EXPECT_EQ(filter->MeshSeenFrom(ArtBabyMeshes::FAR_DISTANCE + 1.0f), filter->farMesh);
            const float distant = ArtBabyMeshes::DISTANT_DISTANCE + 1.0f;
            if (part->Name() == "Accessory") {
                EXPECT_EQ(filter->MeshSeenFrom(distant), filter->farMesh);
                continue;
            }
            ASSERT_NE(filter->distantMesh, nullptr);
            EXPECT_LT(triangles(*filter->distantMesh), triangles(farMesh));
            EXPECT_TRUE(filter->distantMesh->IsValid());
            const Vec3 shrink = filter->distantMesh->GetBounds().extents - nearMesh.GetBounds().extents;
            // Within four centimetres: fewer rings lie further inside the round ones.
            EXPECT_LT(std::max({std::abs(shrink.x), std::abs(shrink.y), std::abs(shrink.z)}), 0.04f);
            // Just short of the second limit the far mesh must still be in use; this also needs
            // the two limits to lie more than a metre apart.
            EXPECT_EQ(filter->MeshSeenFrom(ArtBabyMeshes::DISTANT_DISTANCE - 1.0f), filter->farMesh);
            EXPECT_EQ(filter->MeshSeenFrom(distant), filter->distantMesh);
        }
        // The weight parts too, but only while they carry no weight: a far mesh has no blend shape.
        for (engine::SkinnedMeshRenderer* part : {m->body.Get(), m->dress.Get(), m->hair.Get()}) {
            SCOPED_TRACE(part->GetGameObject()->Name());
            ASSERT_NE(part->farMesh, nullptr);
            EXPECT_LE(triangles(*part->farMesh) * 2, triangles(*part->sharedMesh));
            EXPECT_EQ(part->MeshSeenFrom(12.0f), part->sharedMesh);
            EXPECT_EQ(part->MeshSeenFrom(ArtBabyMeshes::FAR_DISTANCE + 1.0f), part->farMesh);
            ASSERT_NE(part->distantMesh, nullptr);
            EXPECT_LT(triangles(*part->distantMesh), triangles(*part->farMesh));
            EXPECT_EQ(part->MeshSeenFrom(ArtBabyMeshes::DISTANT_DISTANCE + 1.0f), part->distantMesh);
            // Comes last because the weight stays on the renderer. Even a partial weight of 40
            // must bring back the full mesh at both distances, or a heavy baby would look slim
            // from afar.
            part->SetBlendShapeWeight(0, 40.0f);
            EXPECT_EQ(part->MeshSeenFrom(ArtBabyMeshes::FAR_DISTANCE + 1.0f), part->sharedMesh);
            EXPECT_EQ(part->MeshSeenFrom(ArtBabyMeshes::DISTANT_DISTANCE + 1.0f), part->sharedMesh);
        }
        // The head's coarser meshes keep the bounds the fill runs over, from the feet to the top.
        const auto* headFilter = head->GetComponent<engine::MeshFilter>();
        for (const engine::Mesh* coarse : {headFilter->farMesh.get(), headFilter->distantMesh.get()}) {
            // The fill line is placed by the bounds' lowest and highest points, so a coarse mesh
            // with other ends would make the fill jump when the meshes change over.
            EXPECT_NEAR(coarse->GetBounds().Min().y, headFilter->sharedMesh->GetBounds().Min().y, 1e-5f);
            EXPECT_NEAR(coarse->GetBounds().Max().y, headFilter->sharedMesh->GetBounds().Max().y, 1e-5f);
        }
    }
}

TEST_F(ArtSkinsTest, TheBallSitsHiddenUnderTheBabyAndBecomesItsBall) {
    GameObject* babyObject = Make("Body");
    auto* baby = babyObject->AddComponent<Baby>();
    GameObject* ball = ArtBaby::BuildBabyBall(babyObject);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(baby->ball.Get(), ball);
    EXPECT_TRUE(ball->IsChildOf(babyObject));
    EXPECT_FALSE(ball->ActiveSelf());
    // With its centre one radius above the baby's origin, the ball rests on the ground there.
    EXPECT_FLOAT_EQ(ball->GetTransform().LocalPosition().y, ArtBabyMeshes::BALL_RADIUS);
    // Without a parent nothing is built, and the caller gets null back.
    EXPECT_EQ(ArtBaby::BuildBabyBall(nullptr), nullptr);
    EXPECT_NE(ArtBaby::BuildBabyBall(Make("Plain")), nullptr)
        << "an object without a Baby still gets its ball";
}

} // namespace
