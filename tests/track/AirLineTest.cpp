// The flight stretch between two roads: its place after validation, the flight line, and the
// elements spread along it.

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "track/AirLine.h"
#include "track/Level.h"
#include "track/TrackRunFixture.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using track_test::MakeElement;
using track_test::MakeRoad;
using track_test::ProbeElement;

namespace {

class AirLineTest : public track_test::TrackRunFixture {
protected:
    // Road of 10 m, a flight of 20 m, road of 10 m, placed one after another.
    void Build(Quat firstRoadRotation = Quat::Identity()) {
        GameObject* root = Make("Level");
        levelObject = root->AddComponent<Level>();
        first = MakeRoad("Road1", {{0, 0, 0}, {0, 0, 10}}, root);
        first->GetTransform().SetRotation(firstRoadRotation);
        air = Make("Air", root)->AddComponent<AirLine>();
        air->length = 20;
        for (float x : {1.0f, -1.0f, 0.0f, 2.0f}) {
            ProbeElement* e = MakeElement("Gem", -1, air->GetGameObject());
            e->GetTransform().SetLocalPosition({x, 9, 99});
        }
        last = MakeRoad("Road2", {{0, 0, 0}, {0, 0, 10}}, root);
        levelObject->ValidateLevelPart();
    }

    Level* levelObject = nullptr;
    RoadCreator::GroupPath* first = nullptr;
    AirLine* air = nullptr;
    RoadCreator::GroupPath* last = nullptr;
};

TEST_F(AirLineTest, ValidationPutsTheFlightAtTheRoadsEndAndTheNextRoadAtTheFlightsEnd) {
    Build();
    EXPECT_PRED_FORMAT3(VecNear, air->GetTransform().Position(), Vec3(0, 0, 10), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, air->EndPoint(), Vec3(0, 0, 30), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, last->GetTransform().Position(), Vec3(0, 0, 30), 1e-5f);
    EXPECT_EQ(air->Backward.Get(), first);
    EXPECT_EQ(air->Next.Get(), last);
    EXPECT_TRUE(air->IsAirLine());
    EXPECT_FLOAT_EQ(air->Length(), 20);
}

// Four elements at part times 0.2, 0.35, 0.5 and 0.65: 4, 7, 10 and 13 m into the flight,
// raised 3 m by the default profile, each keeping its sideways offset.
TEST_F(AirLineTest, InitSpreadsTheElementsOverTheMiddleOfTheFlight) {
    Build(Quat::Euler(0, 90, 0));
    air->Init();
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(air->GetTransform().Rotation()), Vec3(1, 0, 0), 1e-5f);
    const auto elements = air->GetGameObject()->GetComponentsInChildren<ProbeElement>();
    ASSERT_EQ(elements.size(), 4u);
    const float xs[] = {1, -1, 0, 2};
    const float zs[] = {4, 7, 10, 13};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_PRED_FORMAT3(VecNear, elements[i]->GetTransform().LocalPosition(), Vec3(xs[i], 3, zs[i]),
                            1e-4f)
            << "element " << i;
    // The flight runs along world +x from the first road's end at (10, 0, 0).
    EXPECT_PRED_FORMAT3(VecNear, elements[1]->GetTransform().Position(), Vec3(17, 3, 1), 1e-4f);
    // The air line runs no element's Init.
    for (const ProbeElement* e : elements) EXPECT_EQ(e->initCount, 0);
}

TEST_F(AirLineTest, DirectionFacesTheNextPartWhateverThePartTime) {
    Build(Quat::Euler(0, 90, 0));
    const Quat start = air->GetDirectionAtTime(0);
    EXPECT_TRUE(engine::ApproxEqual(start, air->GetDirectionAtTime(1)));
    EXPECT_TRUE(engine::ApproxEqual(start, air->GetDirectionAtTime(0.4f)));
    EXPECT_PRED_FORMAT3(VecNear, engine::Forward(start), Vec3(1, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, air->OutDirection(), first->OutDirection(), 1e-6f);
}

// A profile that is 0 at both ends: the flight leaves the road at its height, peaks 3 m above
// the line half way, and lands on the next part at its height.
TEST_F(AirLineTest, ProfileRaisesTheLineBetweenTheTwoParts) {
    Build();
    air->flyCurve = engine::Curve({{0, 0}, {0.5f, 1}, {1, 0}});
    last->GetTransform().SetPosition({0, 2, 30});
    EXPECT_PRED_FORMAT3(VecNear, air->GetPointAtTime(0), Vec3(0, 0, 10), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, air->GetPointAtTime(0.5f), Vec3(0, 4, 20), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, air->GetPointAtTime(1), Vec3(0, 2, 30), 1e-5f);
}

// In a run: entering the flight plays the take-off sound and opens every baby's wings,
// leaving it closes them.
TEST_F(AirLineTest, TheFlightOpensAndClosesTheWings) {
    PlayRunOver(2, [](GameObject& root) {
        MakeRoad("Road1", {{0, 0, 0}, {0, 0, 10}}, &root);
        engine::GameObject::Create("Air", &root)->AddComponent<AirLine>()->length = 20;
        MakeRoad("Road2", {{0, 0, 0}, {0, 0, 10}}, &root);
    });
    std::vector<engine::Animator*> wings{leader->Model()->wingsAnimator.Get()};
    for (const auto& b : snake->Babies()) wings.push_back(b->Model()->wingsAnimator.Get());
    ASSERT_EQ(wings.size(), 3u);
    while (RunLevel()->PartIndex() < 1) Step();
    EXPECT_EQ(SoundCount("DM-CGS-46", 1), 1);
    for (const engine::Animator* w : wings) {
        EXPECT_EQ(w->TriggerCount("open"), 1);
        EXPECT_EQ(w->TriggerCount("close"), 0);
    }
    while (RunLevel()->PartIndex() < 2) Step();
    for (const engine::Animator* w : wings) EXPECT_EQ(w->TriggerCount("close"), 1);
}

TEST_F(AirLineTest, WithoutBothNeighboursInitLeavesEverythingAlone) {
    GameObject* root = Make("Level");
    auto* lone = Make("Air", root)->AddComponent<AirLine>();
    lone->GetTransform().SetRotation(Quat::Euler(0, 45, 0));
    ProbeElement* e = MakeElement("Gem", 0, lone->GetGameObject());
    e->GetTransform().SetLocalPosition({1, 2, 3});
    lone->Init();
    EXPECT_TRUE(engine::ApproxEqual(lone->GetTransform().Rotation(), Quat::Euler(0, 45, 0)));
    EXPECT_PRED_FORMAT3(VecNear, e->GetTransform().LocalPosition(), Vec3(1, 2, 3), 1e-6f);
}

} // namespace
