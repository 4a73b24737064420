// The run's HUD animations: gems flying to the counter, the key panel, the burst of icons that
// fly to a target, world points on an interface rectangle, and billboards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/CoinElement.h"
#include "elements/KeyElement.h"
#include "platform/core/Collider.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "run/BillboardObject.h"
#include "run/CollectAnimation.h"
#include "support/RunHarness.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::RoadLevel;

namespace {

class HudTest : public testing_support::RunHarness {
protected:
    // A key picked up through its element, with the profile holding `keysBefore`.
    void TakeKey(int keysBefore) {
        Profile::Instance()->SetKeyAmount(keysBefore);
        auto* key = Spawn<KeyElement>("KeyElement");
        key->OnHit(Taker());
    }
    static GameObject* Panel() { return Run().keyGroup->GetGameObject(); }
    static float PanelAlpha() { return Run().keyGroup->alpha; }
    static GameObject* Slot(int k) { return Panel()->Child(size_t(k)); }
    static bool KeyShown(int k) { return Slot(k)->Child(0)->ActiveSelf(); }
    static float SlotScale(int k) { return Slot(k)->GetTransform().LocalScale().x; }
    // The gem icons flying to the counter now: the icon's copies beside it that are shown.
    static std::vector<GameObject*> Flights(const Gameplay& game) {
        const GameObject* icon = game.gemImage->GetGameObject();
        std::vector<GameObject*> shown;
        for (size_t i = 0; i < icon->Parent()->ChildCount(); ++i) {
            GameObject* child = icon->Parent()->Child(i);
            if (child != icon && child->Name() == icon->Name() && child->ActiveSelf()) shown.push_back(child);
        }
        return shown;
    }
    // Runs to `at` seconds after the start of the test's timeline (whole frames).
    void RunTo(float at) {
        const int until = int(std::lround(at / STEP));
        Step(until - frames);
        frames = until;
    }

    int frames = 0;
};

TEST_F(HudTest, TheFirstKeyShowsOneIconPopsItsSlotAndTheKeyPanelFadesOut) {
    StartRun(RoadLevel(1));
    TakeKey(0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(SlotScale(1), 0.0f);
    EXPECT_TRUE(KeyShown(1));
    EXPECT_FALSE(KeyShown(2));
    EXPECT_FALSE(KeyShown(3));
    RunTo(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(SlotScale(1), 0.0f) << "the pop waits for the fade-in";
    RunTo(0.7f);
    EXPECT_GT(SlotScale(1), 1.0f) << "it overshoots before settling";
    RunTo(0.8f);
    EXPECT_FLOAT_EQ(SlotScale(1), 1.0f);
    EXPECT_FLOAT_EQ(SlotScale(2), 1.0f);
    RunTo(3.5f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    RunTo(3.8f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

TEST_F(HudTest, ASecondKeyTwoSecondsLaterDoesNotCancelTheFirstFadeOut) {
    StartRun(RoadLevel(1));
    TakeKey(0);
    RunTo(2.0f);
    TakeKey(1);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "the panel starts again from transparent";
    EXPECT_TRUE(KeyShown(1));
    EXPECT_TRUE(KeyShown(2));
    EXPECT_FLOAT_EQ(SlotScale(2), 0.0f);
    RunTo(2.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    RunTo(3.8f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "the first pickup's fade-out";
    RunTo(5.9f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "the second fade-out finds the panel hidden";
    EXPECT_FLOAT_EQ(SlotScale(2), 1.0f);
}

TEST_F(HudTest, BeyondThreeKeysEverySlotShowsAndNonePops) {
    StartRun(RoadLevel(1));
    TakeKey(3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(KeyShown(k)) << k;
        EXPECT_FLOAT_EQ(SlotScale(k), 1.0f) << k;
    }
}

TEST_F(HudTest, AGemFliesFromThePickupToTheCounterWhichThenShowsTheTotal) {
    Gameplay& game = StartRun(RoadLevel(1));
    Profile::Instance()->SetCoins(100);
    GameObject* icon = game.gemImage->GetGameObject();
    GameObject* counterRow = icon->Parent();
    const size_t before = counterRow->ChildCount();
    auto* coin = Spawn<CoinElement>("CoinElement", "{}", {0.5f, 0.0f, 15.0f});
    GameObject* gem = coin->hitCollider->GetGameObject();
    const Vec3 screen = game.Camera()->WorldToScreenPoint(gem->GetTransform().Position());
    coin->OnHit(Taker());

    // One of the copies made at the run's set-up flies; none is made for the gem.
    EXPECT_EQ(counterRow->ChildCount(), before);
    const std::vector<GameObject*> flying = Flights(game);
    ASSERT_EQ(flying.size(), 1u);
    GameObject* copy = flying.front();
    EXPECT_LT(engine::Distance(copy->GetTransform().Position(), {screen.x, screen.y, 0.0f}), 1e-3f);
    const std::string shownBefore = game.globalGemText->text;
    RunTo(0.7f);
    EXPECT_EQ(game.globalGemText->text, shownBefore) << "the count changes when the gem lands";
    RunTo(0.82f);
    EXPECT_LT(engine::Distance(copy->GetTransform().Position(), icon->GetTransform().Position()), 1e-3f);
    EXPECT_EQ(game.globalGemText->text, "101");
    RunTo(2.0f);
    EXPECT_FALSE(copy->ActiveSelf()) << "a landed copy goes: the counter's own icon is under it";
}

TEST_F(HudTest, SeveralGemsFlyAtOnceAndTheCounterShowsTheirSum) {
    Gameplay& game = StartRun(RoadLevel(1));
    for (int i = 0; i < 3; ++i) {
        Spawn<CoinElement>("CoinElement", "{}", {0.0f, 0.0f, 12.0f + float(i)})->OnHit(Taker());
        Step(5);
    }
    game.OnCollectCoin(nullptr);
    EXPECT_EQ(Flights(game).size(), 3u);
    RunTo(2.0f);
    EXPECT_EQ(game.globalGemText->text, "3");
    EXPECT_TRUE(Flights(game).empty());
}

// A burst of `amount` icons on an object 20 units from its target.
class CollectAnimationTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameObject* holder = Make("Burst");
        Make("Icon", holder);
        burst = holder->AddComponent<CollectAnimation>();
        burst->target = Make("Target");
        burst->target->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    }
    CollectAnimation* burst = nullptr;
};

TEST_F(CollectAnimationTest, TenIconsFlyTwentyUnitsAndTheEndComesAtThreePointOneSeconds) {
    ASSERT_EQ(burst->Icons().size(), 10u);
    EXPECT_FALSE(burst->GetGameObject()->Child(0)->ActiveSelf()) << "the template hides";
    for (const auto& icon : burst->Icons()) EXPECT_FALSE(icon->ActiveSelf());

    std::vector<float> steps;
    double completedAt = -1.0;
    const double start = engine::Time::RealtimeSinceStartup();
    burst->Collect([&] { completedAt = engine::Time::RealtimeSinceStartup() - start; },
                   [&](float share) { steps.push_back(share); });
    for (const auto& icon : burst->Icons()) EXPECT_TRUE(icon->ActiveSelf());
    RunTo(3.0f);
    EXPECT_LT(completedAt, 0.0);
    RunTo(3.2f);
    EXPECT_NEAR(completedAt, 3.1, 0.021);
    ASSERT_EQ(steps.size(), 10u);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(steps[i], float(i) / 10.0f) << i;
    for (const auto& icon : burst->Icons()) EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(CollectAnimationTest, TheLastIconStartsItsFlightAfterOnePointOhFiveSeconds) {
    burst->Collect(nullptr, nullptr);
    GameObject* last = burst->Icons().back().Get();
    RunTo(1.0f);
    const Vec3 waiting = last->GetTransform().Position();
    RunTo(1.04f);
    EXPECT_EQ(last->GetTransform().Position(), waiting);
    RunTo(1.2f);
    EXPECT_GT(last->GetTransform().Position().x, waiting.x);
    RunTo(3.1f);
    EXPECT_FALSE(last->ActiveSelf());
}

TEST_F(CollectAnimationTest, ASecondCollectStartsTheIconsAgainFromTheCentre) {
    burst->Collect(nullptr, nullptr);
    RunTo(1.5f);
    burst->Collect(nullptr, nullptr);
    for (const auto& icon : burst->Icons()) {
        EXPECT_TRUE(icon->ActiveSelf());
        EXPECT_EQ(icon->GetTransform().LocalPosition(), Vec3::Zero());
    }
}

TEST_F(HudTest, AWorldPointLandsOnTheRectangleWhereTheCameraSeesIt) {
    auto* camera = Make("Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    GameObject* canvas = engine::UiFactory::CreateCanvas("Canvas")->GetGameObject();
    engine::RectTransform* area = engine::UiFactory::CreateStretched("Area", canvas);
    Step(); // lays the interface out
    const Vec3 centre = Gameplay::WorldToScreenSpace({0.0f, 0.0f, 10.0f}, *camera, *area);
    EXPECT_LT(engine::Distance(centre, Vec3::Zero()), 1e-3f);
    const Vec3 corner =
        Gameplay::WorldToScreenSpace(camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}), *camera, *area);
    EXPECT_NEAR(corner.x, area->Rect().min.x, 1e-2f);
    EXPECT_NEAR(corner.y, area->Rect().min.y, 1e-2f);
    EXPECT_EQ(corner.z, 0.0f);
}

TEST_F(HudTest, ABillboardTurnsLikeTheCamera) {
    auto* camera = Make("Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->GetTransform().SetRotation(engine::Quat::Euler(30.0f, 45.0f, 0.0f));
    GameObject* label = Make("Label");
    label->AddComponent<BillboardObject>();
    Step();
    EXPECT_LT(engine::Angle(label->GetTransform().Forward(), camera->GetTransform().Forward()), 0.01f);
    EXPECT_LT(engine::Angle(label->GetTransform().Up(), camera->GetTransform().Up()), 0.01f);
}

} // namespace
