// The order skins are earned in, the random reward skin, and the skin model templates.

#include <gtest/gtest.h>

#include <vector>

#include "app/SkinModels.h"
#include "foundation/EventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "profile/Profile.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"
#include "support/EngineFixture.h"

namespace {

// Gives the tests short access to the profile, which knows the owned skins, and to the asset
// manager, which chooses from the rest.
class SkinCycleTest : public testing_support::EngineFixture {
protected:
    static void Own(std::vector<PlayerSkin> skins) {
        for (PlayerSkin s : skins) Profile::Instance()->UnlockSkin(s);
    }
    // Dereferences the instance unchecked, so it may be called only once the fixture has created
    // it.
    static AssetManager& Assets() { return *AssetManager::Instance(); }
};

// The skins owned beforehand, the cycle index asked for, and the skin that must come out.
struct InProgressCase {
    std::vector<PlayerSkin> owned;
    int index;
    PlayerSkin expected;
};

class SkinInProgressTest : public SkinCycleTest, public ::testing::WithParamInterface<InProgressCase> {};

// The index wraps over the four skins Dress2 to Dress5. If the skin it lands on is owned, the
// first unowned one from the start of the cycle is taken, not the next one along. Default is not
// in the cycle and comes back only when all four are owned.
TEST_P(SkinInProgressTest, PicksTheIndexedSkinOrTheFirstUnowned) {
    Own(GetParam().owned);
    EXPECT_EQ(Assets().SkinInProgress(GetParam().index), GetParam().expected);
}

using enum PlayerSkin;
// Index 7 wraps to 3, which is Dress5. Index -1 also has to give 3, although -1 % 4 is -1 in C++.
// With Dress3 owned, index 1 goes back to Dress2 rather than on to Dress4.
INSTANTIATE_TEST_SUITE_P(Cases, SkinInProgressTest,
                         ::testing::Values(InProgressCase{{}, 0, Dress2},       // a new profile
                                           InProgressCase{{}, 1, Dress3},       // after one cycle
                                           InProgressCase{{Dress3}, 1, Dress2}, // won in the chest room
                                           InProgressCase{{}, 4, Dress2},       // the index wraps
                                           InProgressCase{{Dress2}, 4, Dress3}, // wraps onto an owned one
                                           InProgressCase{{}, 7, Dress5},       //
                                           InProgressCase{{}, -1, Dress5},      // a hand-edited save
                                           InProgressCase{{Dress2, Dress3, Dress4, Dress5}, 2, Default}
                                           // all owned
                                           ));

TEST_F(SkinCycleTest, RandomRewardSkinDrawsOnlyUnownedSkins) {
    Own({Dress2, Dress4});
    // Indexed by the enum value, so the five skins must have the values 0 to 4.
    std::vector<int> seen(5, 0);
    // Enough draws that both skins left, Dress3 and Dress5, turn up if the odds are anywhere near
    // even.
    for (int i = 0; i < 200; ++i) ++seen[size_t(Assets().RandomRewardSkin())];
    EXPECT_EQ(seen[size_t(Default)] + seen[size_t(Dress2)] + seen[size_t(Dress4)], 0);
    EXPECT_GT(seen[size_t(Dress3)], 0);
    EXPECT_GT(seen[size_t(Dress5)], 0);
}

TEST_F(SkinCycleTest, RandomRewardSkinWithEverySkinOwnedIsDefaultWithoutADraw) {
    Own({Dress2, Dress3, Dress4, Dress5});
    // Seeds, makes the call, then takes a value. Reseeding and taking the first value gives the
    // same number only if the call drew nothing from the generator.
    engine::Random::Seed(99);
    EXPECT_EQ(Assets().RandomRewardSkin(), Default);
    const float next = engine::Random::Value();
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Value(), next);
}

// Relies on the fixture not registering templates; the tests that need them call
// SkinModels::Register themselves.
TEST_F(SkinCycleTest, NoTemplateMeansNoModel) { EXPECT_EQ(Assets().GetSkinModel(Dress2), nullptr); }

// Every template carries what the babies, the power modes and the result screen read.
class SkinTemplateTest : public SkinCycleTest, public ::testing::WithParamInterface<PlayerSkin> {};

TEST_P(SkinTemplateTest, CarriesTheModelParts) {
    SkinModels::Register();
    const SkinModel* model = Assets().GetSkinModel(GetParam());
    ASSERT_NE(model, nullptr);
    // The template name is the skin's name plus "Model", such as Dress2Model.
    EXPECT_EQ(model->GetGameObject()->Name(), std::string(ToString(GetParam())) + "Model");
    ASSERT_TRUE(model->animator && model->wingsAnimator && model->neck);
    ASSERT_TRUE(model->body && model->dress && model->hair);
    EXPECT_EQ(model->dumbbells.size(), 2u);
    // Each mesh needs at least one blend shape, because the baby's weight is shown through shape 0
    // of all three.
    for (const auto& mesh : {model->body, model->dress, model->hair}) {
        ASSERT_TRUE(mesh->sharedMesh);
        EXPECT_GE(mesh->sharedMesh->BlendShapeCount(), 1);
    }
    // Found by position, so reordering the children of a template breaks this lookup.
    const engine::GameObject* fill = model->GetGameObject()->Child(0)->Child(2);
    ASSERT_NE(fill, nullptr);
    const auto* renderer = fill->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->SharedMaterial()->HasFloat("_FillAmount"));
}

TEST_P(SkinTemplateTest, ACopyPointsIntoItselfAndAnswersEveryTrigger) {
    SkinModels::Register();
    engine::GameObject* copy = engine::Instantiate(*Assets().GetSkinModel(GetParam())->GetGameObject());
    auto* model = copy->GetComponent<SkinModel>();
    ASSERT_TRUE(model->neck && model->body);
    // A copy whose references still pointed at the template would move the template's parts
    // instead of its own.
    EXPECT_TRUE(model->neck->IsChildOf(copy));
    EXPECT_TRUE(model->body->GetGameObject()->IsChildOf(copy));
    for (const char* trigger :
         {"Idle", "Running", "RunningCarry", "Fly", "Jump", "Win", "Dancing", "Fall", "Dumbbell"}) {
        // State and trigger share a name here. The triggers run in a row on one animator, so each
        // state must be reachable from the one before it within 0.1 s.
        model->animator->SetTrigger(trigger);
        model->animator->Evaluate(0.1f);
        EXPECT_EQ(model->animator->CurrentStateName(), trigger);
    }
    // For the wings the names differ in case: the trigger is "open", the state "Open".
    model->wingsAnimator->SetTrigger("open");
    model->wingsAnimator->Evaluate(0.1f);
    EXPECT_EQ(model->wingsAnimator->CurrentStateName(), "Open");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinTemplateTest, ::testing::Values(Default, Dress2, Dress3, Dress4, Dress5));

TEST_F(SkinCycleTest, SkinsDifferInColour) {
    SkinModels::Register();
    std::vector<engine::Rgba> colours;
    for (PlayerSkin skin : {Default, Dress2, Dress3, Dress4, Dress5}) {
        const engine::Rgba c = Assets().GetSkinModel(skin)->mainColor;
        // Compares with the colours of the skins before it, so the five skins give ten pairs and
        // no skin is compared with itself.
        for (const engine::Rgba& other : colours) EXPECT_NE(c, other);
        colours.push_back(c);
    }
}

} // namespace
