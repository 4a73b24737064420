// Element kinds in level files: the kinds and their designer fields as the loader reads them,
// the error lines of what it rejects, the templates every kind is made from, and whole test
// levels run with a scripted steering input.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "art/ElementTemplates.h"
#include "elements/BonusCoinElement.h"
#include "elements/BoxObstacle.h"
#include "elements/ColorObstacle.h"
#include "elements/ElementsFixture.h"
#include "elements/PatrolObstacle.h"
#include "elements/WingsItem.h"
#include "platform/core/Collider.h"
#include "platform/render/Renderer.h"
#include "profile/Profile.h"
#include "track/FinishLine.h"
#include "track/LevelKinds.h"

using namespace elements_test;

namespace {

class LevelFileTest : public ElementsFixture {
protected:
    // The error line for a level of one road holding `element`.
    static std::string ErrorFor(const std::string& element) {
        std::string error;
        const auto level = LevelLoader::FromText(RoadLevel(1, element), "test level", "TestLevel", error);
        EXPECT_EQ(level, nullptr);
        return error;
    }
    template <class T>
    static T* FirstIn(const GameObject& level) {
        return level.GetComponentInChildren<T>(true);
    }
};

TEST_F(LevelFileTest, DesignerFieldsOfAKindComeFromTheFile) {
    std::string error;
    const auto level = LevelLoader::FromText(
        RoadLevel(1, R"({ "kind": "ColorObstacle", "fields": { "position": 30, "values": [2, 5, 1],
                                                                "colors": ["#FF0000", [0, 0, 1]] } },
                        { "kind": "BoxObstacle", "fields": { "heights": [3, 1] } },
                        { "kind": "PatrolObstacle", "fields": { "start": [-2, 0, 0], "end": [2, 0, 1], "time": 1.5,
                                                                 "delay": 0.25, "ease": "out_back", "random": true } })"),
        "test level", "TestLevel", error);
    ASSERT_NE(level, nullptr) << error;
    const auto* wall = FirstIn<ColorObstacle>(*level);
    EXPECT_EQ(wall->LocalPosition(), 30.0f);
    EXPECT_EQ(wall->values, (std::vector<int>{2, 5, 1}));
    EXPECT_EQ(wall->colors, (std::vector<engine::Rgba>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(wall->MinValue(), 1);
    EXPECT_EQ(FirstIn<BoxObstacle>(*level)->heights, (std::vector<int>{3, 1}));
    const auto* patrol = FirstIn<PatrolObstacle>(*level);
    EXPECT_EQ(patrol->start, Vec3(-2, 0, 0));
    EXPECT_EQ(patrol->end, Vec3(2, 0, 1));
    EXPECT_FLOAT_EQ(patrol->time, 1.5f);
    EXPECT_FLOAT_EQ(patrol->delay, 0.25f);
    EXPECT_EQ(patrol->ease.value, engine::Ease::OutBack);
    EXPECT_TRUE(patrol->random);
    // The references of the template point into the level's own copy.
    EXPECT_TRUE(wall->renderers[0]->GetGameObject()->IsChildOf(wall->GetGameObject()));
    EXPECT_TRUE(patrol->move->IsChildOf(patrol->GetGameObject()));
}

struct RejectedCase {
    const char* element;
    const char* path;     // where the line points
    const char* expected; // what it says was expected
};

class RejectedFieldTest : public LevelFileTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedFieldTest, TheErrorLineNamesThePlaceAndWhatWasExpected) {
    const RejectedCase c = GetParam();
    const std::string error = ErrorFor(c.element);
    EXPECT_EQ(error.rfind("test level: parts[0].elements[0]", 0), 0u) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedFieldTest,
    ::testing::Values(
        RejectedCase{
            R"({ "kind": "ColorObstacle", "fields": { "valuez": [1] } })", ".fields.valuez: ",
            "ColorObstacle has no such field (fields: position, colors, renderers, texts, values, breakFX)"},
        RejectedCase{R"({ "kind": "Colour", "fields": {} })", ".kind: ", "got \"Colour\""},
        RejectedCase{R"({ "kind": "PatrolObstacle", "fields": { "ease": "wobbly" } })",
                     ".fields.ease: ", "expected an ease name (Linear, InQuad, OutQuad"},
        RejectedCase{R"({ "kind": "PatrolObstacle", "fields": { "ease": 3 } })", ".fields.ease: ", ", got 3"},
        RejectedCase{R"({ "kind": "SpinObstacle", "fields": { "move": 3 } })",
                     ".fields.move: ", "a reference, which level files cannot set"},
        RejectedCase{R"({ "kind": "BoxObstacle", "fields": { "heights": "tall" } })",
                     ".fields.heights: ", "array"},
        RejectedCase{R"({ "kind": "BlockObstacle", "fields": { "actives": [1, 0] } })",
                     ".fields.actives: ", "boolean"}));

TEST_F(LevelFileTest, AnUnknownKindListsTheElementKinds) {
    const std::string error = ErrorFor(R"({ "kind": "Colour" })");
    for (const std::string& kind : ElementTemplates::Kinds())
        EXPECT_NE(error.find(kind), std::string::npos) << kind;
}

class TemplateTest : public LevelFileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TemplateTest, EveryKindIsALevelKindWhoseCollidersAreOnTheElementLayer) {
    const std::string kind = GetParam();
    const LevelKind* registered = LevelKinds::Find(kind);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->category, LevelKindCategory::Element);
    const auto made = registered->make();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), kind);
    const auto* element = dynamic_cast<const Element*>(made->ComponentAt(0));
    ASSERT_NE(element, nullptr) << "the kind's element comes first";
    EXPECT_EQ(element->ClassName(), kind);
    for (const engine::Collider* collider : made->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_EQ(collider->GetGameObject()->Layer(), 10) << collider->GetGameObject()->Name();
    const bool decoration = kind == "Spinner" || kind == "MegaKicker";
    EXPECT_EQ(made->GetComponentsInChildren<engine::Collider>(true).empty(), decoration)
        << "decorations stand aside; everything else can be touched";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TemplateTest, ::testing::ValuesIn(ElementTemplates::Kinds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// --- whole test levels ---

// Level 90 visits every element kind: road, flight, landing road and finish flight. The lane
// plan (x under the snake's root by distance travelled) dodges the walls beside the centre
// lane, takes the cheapest column of the colour wall and meets every finish balloon.
float TourLane(const Gameplay& game, const std::vector<BonusCoinElement*>& balloons) {
    const Level& level = *game.Level();
    if (dynamic_cast<const FinishLine*>(level.CurrentPart())) {
        for (const BonusCoinElement* b : balloons)
            if (b->GetGameObject()->GetComponentInChildren<engine::Collider>(true)->Enabled())
                return game.Character()
                    ->GetTransform()
                    .InverseTransformPoint(b->earnCoinFx->GetTransform().Position())
                    .x;
        return 0.0f;
    }
    const float d = level.GlobalTravelDistance();
    if (d >= 185.0f && d < 212.0f) return 2.0f;  // the colour wall's column numbered 1
    if (d >= 283.0f && d < 302.0f) return 2.0f;  // away from the patrol on the left
    if (d >= 302.0f && d < 318.0f) return -2.0f; // away from the spinning bar on the right
    return 0.0f;
}

TEST_F(LevelFileTest, TheTourOfEveryKindEndsWithTheTallyOfItsElements) {
    Gameplay& game = StartRunOnFile(90);
    const auto balloons = FindAll<BonusCoinElement>();
    ASSERT_EQ(balloons.size(), 5u);
    game.Play();
    SteerWith([&game, &balloons] { return TourLane(game, balloons); });
    ASSERT_TRUE(StepUntil([&] { return Won() || Lost(); }, 90.0f)) << Errors();
    ASSERT_TRUE(Won()) << Errors();

    // Length: 7 at the start, +1 baby, -2 crates, -1 cube, -1 colour column, -1 breakable wall,
    // +2 babies after the flight = 5 bodies, and each meets a balloon.
    EXPECT_EQ(BonusCoinElement::XCount, 6);
    EXPECT_EQ(Snake().FreeBabies().size(), 4u);
    // Gems: 3 on the road, 4 in the flight, 2 for the followers left when the landing road
    // begins, 50 from the balloons, 5 for the win.
    EXPECT_EQ(game.EarnedGem, 3 + 4 + 2 + 50 + 5);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 1);
    EXPECT_FALSE(Find<WingsItem>()->wings->ActiveSelf());
    // The placeholders stand beside the lane: only their Init speaks.
    EXPECT_EQ(ErrorLines("not implemented"), 2) << Errors();
    EXPECT_EQ(ErrorLines("Not is element"), 0);
}

TEST_F(LevelFileTest, TheDensestLevelHoldsEveryKindAndIsWonOnTheCentreLane) {
    Gameplay& game = StartRunOnFile(92);
    std::set<std::string> kinds;
    const auto elements = FindAll<Element>();
    for (const Element* e : elements) kinds.insert(e->ClassName());
    EXPECT_EQ(elements.size(), 300u);
    EXPECT_EQ(kinds,
              std::set<std::string>(ElementTemplates::Kinds().begin(), ElementTemplates::Kinds().end()));
    EXPECT_EQ(Snake().Babies().size(), 40u);
    game.Play();
    ASSERT_TRUE(StepUntil([&] { return Won() || Lost(); }, 200.0f)) << Errors();
    EXPECT_TRUE(Won()) << Errors();
    EXPECT_GT(BonusCoinElement::XCount, 1);
}

} // namespace
