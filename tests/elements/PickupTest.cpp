// Pickups: met on the road by a running snake where the contact itself matters (a gem counted
// once, a boost taken once), and through their contact call otherwise.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "elements/BabyElement.h"
#include "elements/Ball.h"
#include "elements/CoinElement.h"
#include "elements/Dumbbell.h"
#include "elements/ElementsFixture.h"
#include "elements/Food.h"
#include "elements/KeyElement.h"
#include "elements/SpeedUp.h"
#include "elements/WingsItem.h"
#include "foundation/CoolPool.h"
#include "platform/core/Collider.h"
#include "platform/render/Animator.h"
#include "profile/Profile.h"
#include "skins/SkinModel.h"

using namespace elements_test;

namespace {

// Tests that use SetUpRun spawn the element themselves and call OnHit(Taker()) directly, so no
// distance has to be covered first. Init is called by hand where the test then looks at the
// element's effect.
class PickupTest : public ElementsFixture {
protected:
    // The run set up on a plain road with `followers` babies behind the leader (not playing).
    Gameplay& SetUpRun(int followers) { return StartRun(RoadLevel(followers)); }

    // Reads the mode from the leader's animator flag instead of from the pickup, so it still works
    // after the dumbbell's own object has been switched off.
    static bool LeaderHoldsDumbbells() { return Snake().LeaderBaby()->animator()->GetBool("Dumbbell"); }
};

TEST_F(PickupTest, AGemTouchedForSeveralFramesCountsOnceAndItsSparkleOutlivesIt) {
    Gameplay& game = PlayOn(RoadLevel(2, R"({ "kind": "CoinElement", "fields": { "position": 12 } })"));
    CoinElement* coin = Find<CoinElement>();
    ASSERT_NE(coin, nullptr);
    // Both objects are fetched before the contact, because the contact hides the gem and moves the
    // sparkle to another parent.
    GameObject* gem = coin->hitCollider->GetGameObject();
    GameObject* sparkle = coin->earnCoinFx.Get();
    EXPECT_FALSE(sparkle->ActiveSelf()) << "Init hides the sparkle";

    // The assertion ends the test if the gem is not reached within two seconds, since the counts
    // below would mean nothing without a contact.
    ASSERT_TRUE(StepUntil([&] { return !gem->ActiveSelf(); }, 2.0f)) << Errors();
    // The head's capsule keeps overlapping the gem's place for several more frames.
    Step(10);
    EXPECT_EQ(game.EarnedGem, 1);
    EXPECT_EQ(Sounds("gem", 0.45f), 1);
    // The sparkle now hangs on the game's object, so hiding the gem does not hide it.
    // ActiveInHierarchy also takes the parents into account, which ActiveSelf does not.
    EXPECT_EQ(sparkle->Parent(), game.GetGameObject());
    EXPECT_TRUE(sparkle->ActiveInHierarchy());
}

TEST_F(PickupTest, AWaitingBabyJoinsTheChainWithItsPopUp) {
    PlayOn(RoadLevel(2, R"({ "kind": "BabyElement", "fields": { "position": 12 } })"));
    BabyElement* baby = Find<BabyElement>();
    // Length counts the leader too: two followers and the leader make 3, and the waiting baby
    // makes 4. If the contact counted again during the ten extra steps, the length would go past
    // 4.
    ASSERT_EQ(Snake().Length(), 3);
    ASSERT_TRUE(StepUntil([&] { return !baby->GetGameObject()->ActiveSelf(); }, 2.0f)) << Errors();
    Step(10);
    EXPECT_EQ(Snake().Length(), 4);
    EXPECT_EQ(Sounds("DM-CGS-21", 0.3f), 1);
    EXPECT_EQ(Haptics(engine::HapticKind::Light), 1);
}

TEST_F(PickupTest, AKeyAtTheLargestCountLeavesItThere) {
    SetUpRun(2);
    // One more key would overflow a signed 32-bit count, which is undefined behaviour in C++, so
    // the count has to stay at its maximum.
    Profile::Instance()->SetKeyAmount(std::numeric_limits<int32_t>::max());
    auto* key = Spawn<KeyElement>("KeyElement");
    key->Init();
    key->OnHit(Taker());
    EXPECT_EQ(Profile::Instance()->KeyAmount(), std::numeric_limits<int32_t>::max());
}

TEST_F(PickupTest, AKeyIsAddedBeyondThreeWithItsEffectOnThePool) {
    SetUpRun(2);
    // Starting at three and ending at four shows that three is not an upper limit for keys.
    Profile::Instance()->SetKeyAmount(3);
    auto* key = Spawn<KeyElement>("KeyElement");
    key->Init();
    GameObject* fx = key->fx.Get();
    EXPECT_FALSE(fx->ActiveSelf());

    key->OnHit(Taker());
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 4);
    EXPECT_FALSE(key->GetGameObject()->ActiveSelf());
    // The key's object is inactive by now and would hide any child with it. The effect stays
    // visible because it has moved under the pool's object.
    EXPECT_EQ(fx->Parent(), CoolPool::Instance()->GetGameObject());
    EXPECT_TRUE(fx->ActiveInHierarchy());
    Step();
    EXPECT_EQ(Sounds("DM-CGS-45", 0.5f), 1);
    EXPECT_EQ(Haptics(engine::HapticKind::Selection), 1);
    // The pool's object lives as long as the game: the sparkle must not stay there for good.
    const engine::Ref<GameObject> sparkle = fx;
    // The Ref tests false once its object is destroyed. The plain fx pointer would dangle after
    // this wait, so it must not be used below.
    RunSeconds(2.0f);
    EXPECT_FALSE(sparkle) << "the sparkle outlived its particles";
}

// One row of the food test: the amount to eat, the weight on either side of it, and the sound
// expected with its volume.
struct FoodCase {
    float amount;
    float weightBefore;
    float weightAfter; // kept within 0..1
    const char* sound;
    float volume;
};

class FoodTest : public PickupTest, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodTest, ChangesTheWeightWithinItsRangeAndSoundsByItsSign) {
    const FoodCase c = GetParam();
    Gameplay& game = SetUpRun(1);
    // Brings the weight to the row's starting value. The row with amount 0 confirms this, as it
    // must still read 0.5 after eating.
    Snake().ChangeWeight(c.weightBefore);
    // std::to_string writes a float with six decimals, so -0.3f becomes "-0.300000" in the
    // element's JSON fields.
    auto* food = Spawn<Food>("Food", "{ \"amount\": " + std::to_string(c.amount) + " }");
    food->Init();
    food->OnHit(Taker());
    Step();
    EXPECT_NEAR(Snake().Weight(), c.weightAfter, 1e-6f);
    EXPECT_EQ(Sounds(c.sound, c.volume), 1);
    EXPECT_FALSE(food->GetGameObject()->ActiveSelf());
    EXPECT_EQ(food->fx->Parent(), game.GetGameObject());
    EXPECT_TRUE(food->fx->ActiveInHierarchy());
}

// 0.1 - 0.3 would be -0.2 and is held at 0; 0.9 + 0.2 would be 1.1 and is held at 1. An amount of
// 0 changes nothing and takes the same sound as a gain, so the negative sound needs an amount
// below zero.
INSTANTIATE_TEST_SUITE_P(Amounts, FoodTest,
                         ::testing::Values(FoodCase{-0.3f, 0.1f, 0.0f, "DM-CGS-21", 0.2f},
                                           FoodCase{0.2f, 0.9f, 1.0f, "DM-CGS-01", 0.3f},
                                           FoodCase{0.0f, 0.5f, 0.5f, "DM-CGS-01", 0.3f}));

TEST_F(PickupTest, ASpeedPadBoostsOnceForFiveSeconds) {
    Gameplay& game = PlayOn(RoadLevel(2, R"({ "kind": "SpeedUp", "fields": { "position": 12 } })", 400.0f));
    auto* pad = Find<SpeedUp>();
    auto* collider = pad->GetGameObject()->GetComponentInChildren<engine::Collider>(true);
    // The pad's collider is switched off by the contact, which makes it the sign that the boost
    // was taken and keeps the following babies from triggering it again.
    ASSERT_TRUE(StepUntil([&] { return !collider->Enabled(); }, 2.0f)) << Errors();
    EXPECT_FLOAT_EQ(game.Speed, 17.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(Sounds("DM-CGS-15", 1.0f), 1) << "the pad is left behind boosting once";
    // 1.0 + 4.1 = 5.1 s since the contact, just past the five seconds of the boost, so the speed
    // is back from 17 to 10.
    RunSeconds(4.1f);
    EXPECT_FLOAT_EQ(game.Speed, 10.0f);
}

TEST_F(PickupTest, WingsOnTheRoadAreOnlyTakenAway) {
    SetUpRun(1);
    auto* item = Spawn<WingsItem>("WingsItem");
    item->OnHit(Taker());
    // Unlike a key or food, the item keeps its own object active and hides just its wings part.
    // The leader's wings animator must not receive the "open" trigger.
    EXPECT_FALSE(item->wings->ActiveSelf());
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Snake().LeaderBaby()->Model()->wingsAnimator->IsTriggerSet("open"));
}

TEST_F(PickupTest, TwoDumbbellsASecondApartEndTheModeThreeSecondsAfterTheFirst) {
    SetUpRun(2);
    // A full weight leaves room for the four losses of this test, so the lower limit of 0 never
    // hides one of them.
    Snake().ChangeWeight(1.0f);
    auto* first = Spawn<Dumbbell>("Dumbbell");
    auto* second = Spawn<Dumbbell>("Dumbbell");
    first->OnHit(Taker());
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(Snake().Weight(), 0.8f, 1e-5f);
    EXPECT_TRUE(LeaderHoldsDumbbells());

    RunSeconds(1.0f);
    second->OnHit(Taker());
    EXPECT_NEAR(Snake().Weight(), 0.6f, 1e-5f);

    RunSeconds(1.9f); // 2.9 s after the first
    EXPECT_TRUE(LeaderHoldsDumbbells());
    RunSeconds(0.2f); // 3.1 s after the first: its end call, not postponed by the second
    EXPECT_FALSE(LeaderHoldsDumbbells());
    // A pickup costs 0.2 and the end of the mode 0.15: 1.0, 0.8, 0.6, then 0.45 here and 0.3 after
    // the second end.
    EXPECT_NEAR(Snake().Weight(), 0.45f, 1e-5f);
    // The second dumbbell was taken at 1.0 s, so its end falls at 4.0 s; this wait brings the
    // clock to 4.1 s.
    RunSeconds(1.0f); // the second's own end repeats the weight change
    EXPECT_NEAR(Snake().Weight(), 0.3f, 1e-5f);
    EXPECT_FALSE(LeaderHoldsDumbbells());
}

TEST_F(PickupTest, TheDumbbellsEndOnRealTime) {
    SetUpRun(1);
    auto* dumbbell = Spawn<Dumbbell>("Dumbbell");
    // At quarter speed, 3.1 real seconds are about 0.78 s of game time. A timer on scaled time
    // would need 12 real seconds and would still be running at the check.
    engine::Time::SetTimeScale(0.25f);
    dumbbell->OnHit(Taker());
    RunSeconds(3.1f);
    EXPECT_FALSE(LeaderHoldsDumbbells());
}

TEST_F(PickupTest, ABallMakesTheBabiesLighterAndRollThem) {
    SetUpRun(1);
    Snake().ChangeWeight(1.0f);
    auto* ball = Spawn<Ball>("Ball");
    ball->OnHit(Taker());
    // -0.2 for the pickup, -0.1 as the mode starts.
    EXPECT_NEAR(Snake().Weight(), 0.7f, 1e-5f);
    EXPECT_FALSE(ball->GetGameObject()->ActiveSelf());
    // Every baby rides 1.2 m up, on its ball.
    EXPECT_FLOAT_EQ(Snake().LeaderBaby()->Model()->GetTransform().LocalPosition().y, 1.2f);
}

TEST_F(PickupTest, AWaitingBabyWearsTheCurrentSkinOnTheElementLayer) {
    SetUpRun(1);
    // The skin has to be chosen before the step below, because the baby picks its clothes in its
    // first frame.
    Profile::Instance()->SetCurrentSkin(PlayerSkin::Dress2);
    auto* baby = Spawn<BabyElement>("BabyElement");
    const SkinModel* builtIn = baby->GetComponentInChildren<SkinModel>();
    ASSERT_NE(builtIn, nullptr);
    Step(); // its first frame dresses it

    EXPECT_FALSE(builtIn->GetGameObject()->ActiveSelf());
    // The same lookup as before the step must now give another model, while the built-in one is
    // kept but hidden.
    const SkinModel* worn = baby->GetComponentInChildren<SkinModel>();
    ASSERT_NE(worn, nullptr);
    EXPECT_NE(worn, builtIn);
    EXPECT_EQ(worn->GetGameObject()->Parent(), baby->model.Get());
    // Walks the worn model and all its descendants with an explicit stack. A layer belongs to a
    // single object, so checking the root alone would miss a child left on another layer.
    std::vector<GameObject*> pending{worn->GetGameObject()};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        EXPECT_EQ(o->Layer(), 10) << o->Name();
        for (size_t i = 0; i < o->ChildCount(); ++i) pending.push_back(o->Child(i));
    }
}

TEST_F(PickupTest, AWaitingBabyKeepsItsFigureInTheDefaultSkin) {
    SetUpRun(1);
    auto* baby = Spawn<BabyElement>("BabyElement");
    const SkinModel* builtIn = baby->GetComponentInChildren<SkinModel>();
    Step();
    // No skin was set in this test, so the lookup must return the very same model, still active.
    EXPECT_EQ(baby->GetComponentInChildren<SkinModel>(), builtIn);
    EXPECT_TRUE(builtIn->GetGameObject()->ActiveSelf());
}

} // namespace
