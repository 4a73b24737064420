// The finish balloons: caught one per baby on the finish flight, or the landing at the first
// one passed too far off; the ground finish; the balloon's label and opacity.

#include <gtest/gtest.h>

#include <vector>

#include "elements/BonusCoinElement.h"
#include "elements/ElementsFixture.h"
#include "foundation/CoolPool.h"
#include "platform/core/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "run/FinishStage.h"
#include "track/FinishLine.h"

using namespace elements_test;

namespace {

class FinishTest : public ElementsFixture {
protected:
    // Starts the level and steers to `offset` metres beside the next balloon not yet met.
    Gameplay& PlayFinish(int level, float offset) {
        Gameplay& game = StartRunOnFile(level);
        game.Play();
        balloons = FindAll<BonusCoinElement>();
        SteerWith([this, offset] {
            for (const BonusCoinElement* b : balloons)
                if (Unmet(*b)) return BesideBalloon(*b, offset);
            return 0.0f;
        });
        return game;
    }
    static bool Unmet(const BonusCoinElement& b) {
        return b.GetGameObject()->GetComponentInChildren<engine::Collider>(true)->Enabled();
    }
    // The head's lane (x under the snake's root) `offset` beside the balloon's gem.
    // The balloon sparkles among the children of the pool's object.
    static int SparklesOnThePool() {
        const GameObject* pool = CoolPool::Instance()->GetGameObject();
        int count = 0;
        for (size_t i = 0; i < pool->ChildCount(); ++i)
            count += pool->Child(i)->Name() == "EarnCoinFx" ? 1 : 0;
        return count;
    }
    static float BesideBalloon(const BonusCoinElement& b, float offset) {
        const Vec3 gem = b.earnCoinFx ? b.earnCoinFx->GetTransform().Position() : b.GetTransform().Position();
        return Snake().GetTransform().InverseTransformPoint(gem).x + offset;
    }
    // Steps until the snake is on the level's last part; the run's gems at that moment.
    int GemsWhenFinishBegins(const Gameplay& game) {
        StepUntil([&] { return game.Level()->CurrentPart() == game.Level()->LevelParts().back().Get(); },
                  20.0f);
        return game.EarnedGem;
    }
    static const std::string& PodiumLabel(const Gameplay& game) { return game.FinishStage()->XText()->text; }

    std::vector<BonusCoinElement*> balloons;
};

TEST_F(FinishTest, TwoFollowersAndFiveBalloonsMetCentrally) {
    Gameplay& game = PlayFinish(93, 0.0f);
    ASSERT_EQ(balloons.size(), 5u);
    const int gemsBefore = GemsWhenFinishBegins(game);
    ASSERT_TRUE(StepUntil([&] { return game.Finished; }, 20.0f)) << Errors();

    // The first two release follower 0 each, the third is the leader's and lands the snake.
    EXPECT_EQ(BonusCoinElement::XCount, 4);
    EXPECT_EQ(game.EarnedGem - gemsBefore, 30);
    EXPECT_EQ(Sounds("DM-CGS-32", 0.5f), 3);
    EXPECT_EQ(Snake().Length(), 0) << "the leader's release empties the trail";
    EXPECT_TRUE(Snake().Babies().empty());
    ASSERT_EQ(Snake().FreeBabies().size(), 2u);
    EXPECT_TRUE(Snake().LeaderBaby()->HoldingGem());
    for (size_t i = 0; i < balloons.size(); ++i) {
        EXPECT_EQ(balloons[i]->balloonRender->GetGameObject()->ActiveSelf(), i >= 3) << i;
        EXPECT_EQ(Unmet(*balloons[i]), i >= 3) << i;
    }
    EXPECT_EQ(PodiumLabel(game), "X4");

    ASSERT_TRUE(StepUntil([&] { return Won(); }, 10.0f));
    const FinishStage& podium = *game.FinishStage();
    for (size_t i = 0; i < 2; ++i) {
        const Baby& freed = *Snake().FreeBabies()[i];
        EXPECT_TRUE(freed.HoldingGem()) << i;
        EXPECT_EQ(freed.State(), BabyTrigger::Win) << i;
        EXPECT_LT(engine::Distance(freed.GetTransform().Position(),
                                   podium.BabyPoints()[i]->GetTransform().Position()),
                  1e-3f)
            << i;
    }
    EXPECT_EQ(Snake().LeaderBaby()->State(), BabyTrigger::Win) << "the leader holds a gem and cheers";

    // The caught balloons' sparkles play on under the pool's object, which outlives every run;
    // once they are over, nothing of them is left there.
    RunSeconds(2.0f);
    EXPECT_EQ(SparklesOnThePool(), 0);
}

TEST_F(FinishTest, ABalloonPassedTwoMetresOffLandsAtOnce) {
    Gameplay& game = PlayFinish(93, 2.0f);
    const int gemsBefore = GemsWhenFinishBegins(game);
    ASSERT_TRUE(StepUntil([&] { return game.Finished; }, 20.0f)) << Errors();
    EXPECT_FALSE(Unmet(*balloons[0]));
    EXPECT_TRUE(Unmet(*balloons[1]));
    EXPECT_EQ(BonusCoinElement::XCount, 1);
    EXPECT_EQ(PodiumLabel(game), "X1");
    EXPECT_EQ(game.EarnedGem, gemsBefore);
    EXPECT_EQ(Snake().Length(), 3);
    EXPECT_TRUE(Snake().FreeBabies().empty());
    EXPECT_EQ(Sounds("DM-CGS-32", 0.5f), 0);
    EXPECT_TRUE(balloons[0]->balloonRender->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(StepUntil([&] { return Won(); }, 10.0f));
}

TEST_F(FinishTest, TheGroundFinishLandsOnItsBalloonsToo) {
    Gameplay& game = StartRunOnFile(91);
    game.Play();
    ASSERT_TRUE(StepUntil([&] { return Won() || Lost(); }, 30.0f)) << Errors();
    EXPECT_TRUE(Won());
    // Two gems on the road, two balloons (the follower's and the leader's) and the win's five;
    // the road is the second-to-last part but is never handed over to, so it pays no follower
    // bonus.
    EXPECT_EQ(BonusCoinElement::XCount, 3);
    EXPECT_EQ(PodiumLabel(game), "X3");
    EXPECT_EQ(game.EarnedGem, 2 + 20 + 5);
}

TEST_F(FinishTest, TheBalloonIgnoresWhatIsNoBabyAndEverythingOnceFinished) {
    Gameplay& game = StartRun(RoadLevel(2));
    auto* balloon = Spawn<BonusCoinElement>("BonusCoinElement");
    balloon->OnHit(Make("Stone"));
    EXPECT_TRUE(Unmet(*balloon));
    game.Finished = true;
    balloon->OnHit(Taker());
    EXPECT_TRUE(Unmet(*balloon));
    EXPECT_EQ(BonusCoinElement::XCount, 1);
    EXPECT_EQ(Snake().Length(), 3);
}

TEST_F(FinishTest, TheTemplateHidesTheGemAndTheBurstForTheFinishRunsNoInit) {
    StartRun(RoadLevel(0));
    const auto* balloon = Spawn<BonusCoinElement>("BonusCoinElement");
    EXPECT_FALSE(balloon->model->ActiveSelf());
    EXPECT_FALSE(balloon->earnCoinFx->ActiveSelf());
    EXPECT_GE(balloon->balloonRender->MaterialCount(), 2u);
    // The row seen from the road is mostly far away: a coarser sphere there.
    const auto* filter = balloon->balloonRender->GetGameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->farMesh, nullptr);
    EXPECT_LT(filter->farMesh->Indices(0).size(), filter->sharedMesh->Indices(0).size());
    EXPECT_EQ(filter->MeshSeenFrom(10.0f), filter->sharedMesh);
}

TEST_F(FinishTest, AlphaFadesTheBalloonAndItsLabelKeepingTheirColours) {
    StartRun(RoadLevel(0));
    auto* balloon = Spawn<BonusCoinElement>("BonusCoinElement");
    const engine::Rgba skin = balloon->balloonRender->SharedMaterial(0)->color;
    const engine::Rgba knot = balloon->balloonRender->SharedMaterial(1)->color;
    balloon->SetAlpha(0.25f);
    balloon->SetText("X7");
    EXPECT_EQ(balloon->balloonRender->GetMaterial(0)->color, skin.WithAlpha(0.25f));
    EXPECT_EQ(balloon->balloonRender->GetMaterial(1)->color, knot.WithAlpha(0.25f));
    EXPECT_FLOAT_EQ(balloon->textRender->GetMaterial(0)->color.a, 0.25f);
    EXPECT_EQ(balloon->textMesh->text, "X7");
    EXPECT_EQ(balloon->Text(), "X7");
    EXPECT_FLOAT_EQ(balloon->Alpha(), 0.25f);
}

} // namespace
