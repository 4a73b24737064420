// The level generator on small templates: which template a difficulty picks, how long a
// pattern is and what it asks and gives, and how a generated level is laid out (colour
// challenges after their babies, fillers within the road, the kicker at its end).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "elements/BabyElement.h"
#include "elements/CoinElement.h"
#include "elements/ColorObstacle.h"
#include "elements/MegaKicker.h"
#include "elements/SimpleObstacle.h"
#include "levelgen/ElementAnalysis.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"

using engine::GameObject;

namespace {

// A level file of one road holding `elements` (the patterns of a list).
std::string Shelf(const std::string& elements, float length = 400.0f) {
    // The road runs straight from z 0 to z `length`, so its length in metres is the argument
    // itself.
    return R"({"format": 1, "snakeLength": 3, "theme": "BlueCity", "parts": [{"kind": "GroupPath",
              "fields": {"points": [[0, 0, 0], [0, 0, )" +
           std::to_string(length) + R"(]]}, "elements": [)" + elements + "]}]}";
}

// Babies stand 2 m apart from 0, so Babies(5) reaches 8 m. Babies(0) is a group without children:
// it gives no baby and has length 0.
std::string Babies(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? ", " : "") + R"({"kind": "BabyElement", "fields": {"position": )" +
                std::to_string(2 * i) + "}}";
    return R"({"kind": "GroupElement", "children": [)" + rows + "]}";
}

// `values` is the text of a JSON array, one number per column. The position also sets the group's
// length, so a default wall takes up 4 m.
std::string Wall(const std::string& values, float at = 4.0f) {
    return R"({"kind": "GroupElement", "children": [{"kind": "ColorObstacle", "fields": {"position": )" +
           std::to_string(at) + R"(, "values": )" + values + "}}]}";
}

// A group whose last element stands `length` metres in.
std::string Block(float length) {
    // The coin sets the length; the obstacle marks the group as a filler, which a test below
    // searches for.
    return R"({"kind": "GroupElement", "children": [{"kind": "SimpleObstacle"}, {"kind": "CoinElement",
              "fields": {"position": )" +
           std::to_string(length) + "}}]}";
}

// Gives each test an empty tool plus helpers that build its pattern lists from level text.
// Patterns, road and level template are all read by the real loader, so the kinds they name must
// be registered first.
class ElementAnalysisTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The registry is shared between tests, so it is emptied before registering here and again
        // in TearDown.
        LevelKinds::Reset();
        LevelKinds::Register<BabyElement>("BabyElement", LevelKindCategory::Element);
        LevelKinds::Register<CoinElement>("CoinElement", LevelKindCategory::Element);
        LevelKinds::Register<ColorObstacle>("ColorObstacle", LevelKindCategory::Element);
        LevelKinds::Register<SimpleObstacle>("SimpleObstacle", LevelKindCategory::Element);
        LevelKinds::Register<MegaKicker>("MegaKicker", LevelKindCategory::Element);
        toolObject = GameObject::CreateTemplate("ElementAnalysis");
        tool = toolObject->AddComponent<ElementAnalysis>();
    }
    void TearDown() override {
        // The tool and the loaded trees are freed while the engine still runs; `tool` points into
        // this object and must not be used afterwards.
        toolObject.reset();
        trees.clear();
        LevelKinds::Reset();
        EngineFixture::TearDown();
    }

    GameObject& Read(const std::string& text, LevelLoader::Reading reading = LevelLoader::Reading::Level) {
        std::string error;
        // The tree is kept in `trees`, so the returned reference and the Refs taken from it stay
        // valid until TearDown.
        trees.push_back(LevelLoader::FromText(text, "test.json", "Patterns", error, reading));
        EXPECT_NE(trees.back(), nullptr) << error;
        return *trees.back();
    }

    // The elements on the one road of a shelf file, as a list of T.
    template <class T>
    std::vector<engine::Ref<T>> List(const std::string& elements) {
        // A shelf has a single part, so child 0 is its road and the road's children are the
        // patterns in text order.
        GameObject& road = *Read(Shelf(elements)).Child(0);
        std::vector<engine::Ref<T>> list;
        // T has to fit what the text holds: Element covers both groups and single elements,
        // GroupElement only groups.
        for (size_t i = 0; i < road.ChildCount(); ++i) list.emplace_back(road.Child(i)->GetComponent<T>());
        return list;
    }

    // A tool with a road of `roadLength` m, a finish-less level template and the kicker.
    void Equip(float roadLength) {
        // The template has a finish line but no road of its own, which is why it is read with
        // PartsAfterARoad. Its snake length of 1 and its Water theme are values a generated level
        // must not keep, so a copy left unchanged would be noticed.
        GameObject& level = Read(R"({"format": 1, "snakeLength": 1, "theme": "Water", "parts": [
            {"kind": "FinishLine", "name": "Finish", "fields": {"length": 30}}]})",
                                 LevelLoader::Reading::PartsAfterARoad);
        tool->levelPrefab = level.GetComponent<Level>();
        GameObject& roads = Read(Shelf("", roadLength));
        tool->groupPaths = {roads.Child(0)->GetComponent<RoadCreator::GroupPath>()};
        tool->megaKicker = List<Element>(R"({"kind": "MegaKicker"})").front();
    }

    // The elements the generator put on the road, in road order (the kicker last).
    static std::vector<Element*> Placed(GameObject& level) {
        std::vector<Element*> out;
        // The generator puts the road first, so it is child 0 of the level, ahead of the
        // template's parts.
        GameObject& road = *level.Child(0);
        for (size_t i = 0; i < road.ChildCount(); ++i) out.push_back(road.Child(i)->GetComponent<Element>());
        return out;
    }

    std::vector<std::unique_ptr<GameObject>> trees;
    std::unique_ptr<GameObject> toolObject;
    ElementAnalysis* tool = nullptr;
};

// Which entries GetElement draws from a list of n at a difficulty.
struct PickCase {
    size_t n;
    float difficulty;
    // Indices into the list that must turn up over the whole run of seeds; an index outside the
    // set is as wrong as a missing one.
    std::set<size_t> drawn;
};

class GetElementPicks : public ElementAnalysisTest, public testing::WithParamInterface<PickCase> {};

TEST_P(GetElementPicks, FromTheEasierEntriesByDifficultyAndNeverTheLast) {
    const PickCase& c = GetParam();
    std::string blocks;
    for (size_t i = 0; i < c.n; ++i) blocks += std::string(i ? ", " : "") + Block(float(i));
    tool->blockPatterns = List<GroupElement>(blocks);
    std::set<size_t> drawn;
    // One draw per seed: with at most four possible entries, 200 seeds are plenty for each to turn
    // up, and the fixed seeds keep the result repeatable.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        const Element* e = tool->GetElement(ElementAnalysis::Block, c.difficulty);
        ASSERT_NE(e, nullptr);
        // Compared by address: GetElement returns the list's own entry, not a copy.
        for (size_t i = 0; i < c.n; ++i)
            if (tool->blockPatterns[i].Get() == e) drawn.insert(i);
    }
    EXPECT_EQ(drawn, c.drawn);
}

// The expected sets follow an upper bound of (n - 1) times the difficulty, rounded and itself
// excluded. With five entries, 0.5 gives 2, so 0 and 1 are drawn, and 1.0 gives 4, so 0 to 3. A
// bound of 0 still yields entry 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetElementPicks,
    testing::Values(PickCase{5, 0.0f, {0}}, PickCase{5, 1.0f, {0, 1, 2, 3}}, PickCase{5, 0.5f, {0, 1}},
                    // Lerp 1.5 and 2.5: halves go to the even neighbour (2 both times).
                    PickCase{4, 0.5f, {0, 1}}, PickCase{6, 0.5f, {0, 1}},
                    // Out of range difficulties are clamped; one entry is always it.
                    PickCase{5, 7.0f, {0, 1, 2, 3}}, PickCase{5, -1.0f, {0}}, PickCase{1, 1.0f, {0}}),
    [](const testing::TestParamInfo<PickCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ElementAnalysisTest, GetElementGivesNothingForAnUnknownKindOrAnEmptyList) {
    tool->singlePatterns = List<Element>(R"({"kind": "CoinElement"})");
    // A filled list answers first, so the nulls below come from the kind or the empty list and not
    // from the difficulty.
    EXPECT_NE(tool->GetElement(ElementAnalysis::Single, 0.5f), nullptr);
    EXPECT_EQ(tool->GetElement(5, 0.5f), nullptr);
    EXPECT_EQ(tool->GetElement(-1, 0.5f), nullptr);
    EXPECT_EQ(tool->GetElement(ElementAnalysis::Color, 0.5f), nullptr);
}

TEST_F(ElementAnalysisTest, AGroupIsAsLongAsItsFarthestActiveElementAndASingleIsEight) {
    // In the first group the coin at 6 loses to the baby at 9. Adding the inner group's offset
    // would give 11, and counting the hidden coin 30.
    const auto list = List<Element>(
        R"({"kind": "GroupElement", "children": [{"kind": "CoinElement", "fields": {"position": 6}},
             {"kind": "CoinElement", "active": false, "fields": {"position": 30}},
             {"kind": "GroupElement", "fields": {"position": 2}, "children": [
               {"kind": "BabyElement", "fields": {"position": 9}}]}]},
           {"kind": "GroupElement"},
           {"kind": "GroupElement", "children": [{"kind": "Object", "children": [
             {"kind": "CoinElement", "fields": {"position": -1}}]}]},
           {"kind": "CoinElement", "fields": {"position": 50}})");
    // Own offsets count, not offsets added up through the inner group; hidden ones do not.
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*list[0].Get()), 9.0f);
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*list[1].Get()), 0.0f);
    // The maximum does not start from 0: a lone element at -1 gives -1. It is also found although
    // it sits under a plain object.
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*list[2].Get()), -1.0f);
    // The single stands at 50, but its position plays no part in its length.
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*list[3].Get()), 8.0f);
}

TEST_F(ElementAnalysisTest, AGroupAsksForItsWallsCheapestColumnsAndGivesItsActiveBabies) {
    const auto list = List<Element>(
        R"({"kind": "GroupElement", "children": [{"kind": "ColorObstacle", "fields": {"values": [3, 1, 2]}},
             {"kind": "ColorObstacle", "fields": {"position": 10, "values": [4, 5]}},
             {"kind": "ColorObstacle", "active": false, "fields": {"values": [1]}},
             {"kind": "BabyElement"}, {"kind": "BabyElement"}, {"kind": "BabyElement", "active": false}]},
           {"kind": "ColorObstacle", "fields": {"values": [3]}},
           {"kind": "BabyElement"})");
    // The walls ask for min(3, 1, 2) = 1 and min(4, 5) = 4, together 5; the hidden wall would have
    // made it 6.
    EXPECT_FLOAT_EQ(ElementAnalysis::GetTotalMinColor(*list[0].Get()), 5.0f);
    EXPECT_EQ(ElementAnalysis::GetRescueCount(*list[0].Get()), 2);
    // Not a group: no demand and no babies, even from a wall or a baby itself.
    EXPECT_FLOAT_EQ(ElementAnalysis::GetTotalMinColor(*list[1].Get()), 0.0f);
    EXPECT_EQ(ElementAnalysis::GetRescueCount(*list[2].Get()), 0);
}

TEST_F(ElementAnalysisTest, EachColourChallengeFollowsEnoughBabiesAndTheKickerEndsTheRoad) {
    Equip(400.0f);
    tool->babyPatterns = List<GroupElement>(Babies(2) + ", " + Babies(5));
    // The first wall asks for 3, more than the 2 babies of the first baby group, so one such group
    // does not pay for it.
    tool->colorPatterns = List<GroupElement>(Wall("[3, 4]") + ", " + Wall("[9]"));
    // A long pattern that may come last, up against the road's end.
    tool->blockPatterns = List<GroupElement>(Block(10) + ", " + Block(35) + ", " + Block(20));
    tool->singlePatterns = List<Element>(R"({"kind": "CoinElement"}, {"kind": "SimpleObstacle"})");
    for (uint32_t seed = 0; seed < 30; ++seed) {
        // Adds the seed to a failure message, so the failing level can be generated again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(seed);
        const std::unique_ptr<GameObject> level = tool->GenerateLevel(1.0f);
        ASSERT_NE(level, nullptr);
        const Level& made = *level->GetComponent<Level>();
        // The template's length of 1 lies outside 3 to 6, so the generator must have set its own.
        EXPECT_GE(made.SnakeLength(), 3);
        EXPECT_LE(made.SnakeLength(), 6);
        EXPECT_NE(made.Theme(), EnvironmentTheme::Water);
        ASSERT_EQ(made.LevelParts().size(), 2u);
        const auto* road = level->Child(0)->GetComponent<RoadCreator::GroupPath>();
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(level->Child(1)->Name(), "Finish");

        const std::vector<Element*> placed = Placed(*level);
        ASSERT_GE(placed.size(), 2u);
        // The kicker is placed from the road's end, at 399.9 on this 400 m road, and does not
        // follow the 5 m spacing of the others.
        EXPECT_FLOAT_EQ(placed.back()->LocalPosition(), road->Length() - 0.1f);
        EXPECT_NE(dynamic_cast<MegaKicker*>(placed.back()), nullptr);
        // The first element stands at 20 m and each next one at the previous start plus its length
        // plus 5. After a 10 m block at 20 the next stands at 35.
        float expected = 20.0f;
        int walls = 0;
        int babies = 0;
        // Stops one short of the end, since the last element is the kicker checked above.
        for (size_t i = 0; i + 1 < placed.size(); ++i) {
            EXPECT_FLOAT_EQ(placed[i]->LocalPosition(), expected) << "element " << i;
            expected += ElementAnalysis::GetElementLength(*placed[i]) + 5.0f;
            // No element reaches past the road's end.
            EXPECT_LE(placed[i]->LocalPosition() + ElementAnalysis::GetElementLength(*placed[i]),
                      road->Length());
            babies += ElementAnalysis::GetRescueCount(*placed[i]);
            if (const float need = ElementAnalysis::GetTotalMinColor(*placed[i]); need > 0.0f) {
                EXPECT_GE(float(babies), need)
                    << "a wall at " << placed[i]->LocalPosition() << " is not paid for";
                // Babies count towards the next wall only: the sum starts again after each wall,
                // so a surplus does not pay for a later one.
                babies = 0;
                ++walls;
            }
        }
        EXPECT_GE(walls, 2);
        EXPECT_LE(walls, 5);
    }
}

TEST_F(ElementAnalysisTest, AWallThatAsksForNothingGetsNoBabiesAndAShortRoadNoFillers) {
    Equip(60.0f);
    // Both groups hold babies, so any baby group put on the road would show in the rescue count.
    tool->babyPatterns = List<GroupElement>(Babies(2) + ", " + Babies(2));
    // The cheapest column is 0, so these walls ask for nothing. At the default 4 m, two walls with
    // their gaps would take only 18 m and leave room under the 20 m limit; 12 m makes it at least
    // 34.
    tool->colorPatterns = List<GroupElement>(Wall("[0, 0]", 12.0f) + ", " + Wall("[0]", 12.0f));
    tool->blockPatterns = List<GroupElement>(Block(10) + ", " + Block(20));
    for (uint32_t seed = 0; seed < 10; ++seed) {
        engine::Random::Seed(seed);
        const std::unique_ptr<GameObject> level = tool->GenerateLevel(0.0f);
        ASSERT_NE(level, nullptr);
        // Two to five walls of 12 m and their gaps take 34 to 85 m: past 60 - 40 m, no room
        // for a filler.
        for (const Element* e : Placed(*level)) {
            EXPECT_EQ(ElementAnalysis::GetRescueCount(*e), 0);
            // The search covers children too, because a filler's obstacle sits inside its group;
            // neither the walls nor the kicker contain one.
            EXPECT_EQ(e->GetGameObject()->GetComponentInChildren<SimpleObstacle>(), nullptr);
        }
    }
}

TEST_F(ElementAnalysisTest, BabyGroupsThatGiveNoBabyDoNotHangTheGenerator) {
    Equip(200.0f);
    // The empty group comes first because a list of two yields index 0 only. The baby count then
    // stays at 0 while each wall asks for 2, so adding groups until the wall is paid for would not
    // end.
    tool->babyPatterns = List<GroupElement>(Babies(0) + ", " + Babies(4));
    tool->colorPatterns = List<GroupElement>(Wall("[2]") + ", " + Wall("[2]"));
    // The level is still produced, although its walls cannot be paid for.
    EXPECT_NE(tool->GenerateLevel(0.5f), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << "one line for the run, not one per wall";
}

TEST_F(ElementAnalysisTest, WithoutALevelTemplateOrARoadThereIsNoLevel) {
    // Nothing is equipped yet, so both the template and the road are missing here.
    EXPECT_EQ(tool->GenerateLevel(0.5f), nullptr);
    Equip(100.0f);
    // Only the road list is emptied, so this second refusal is due to the missing road alone.
    tool->groupPaths.clear();
    EXPECT_EQ(tool->GenerateLevel(0.5f), nullptr);
    // Each refused call logs one error.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
}

} // namespace
