// The home screen over a run being set up: the starting tap outside its controls, the no-ads
// control, the level and the gem total; the gem counter widget; the rating prompt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToast.h"
#include "screens/HomeScene.h"
#include "screens/ProfileUI.h"
#include "screens/RatePopup.h"
#include "services/GameLinks.h"
#include "services/Utils.h"
#include "support/RunHarness.h"

namespace {

using engine::Vec2;

class HomeSceneTest : public testing_support::RunHarness {
protected:
    void SetUp() override { RunHarness::SetUp(); }

    // The run set up on a short test level, with the home screen loaded over it.
    Gameplay& SetUpRun() {
        Gameplay& game = StartRun(testing_support::LevelText({{200.0f, 10.0f}}));
        Step();
        if (!Home()) throw std::runtime_error("the home screen did not open");
        return game;
    }

    static HomeScene* Home() { return engine::FindObjectOfType<HomeScene>(); }

    // The middle of an interface object, in screen pixels.
    static Vec2 Middle(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::RectTransform>();
        const Vec2 c = rect->Rect().Center();
        const engine::Vec3 p = object.GetTransform().TransformPoint({c.x, c.y, 0.0f});
        return {p.x, p.y};
    }

    static engine::GameObject& NoAdsControl() {
        engine::GameObject* canvas = Home()->GetGameObject();
        engine::GameObject* control = canvas->FindChild("NoAds");
        if (!control) throw std::runtime_error("no no-ads control");
        return *control;
    }

    // Open road: the lower middle of the screen.
    static constexpr Vec2 ROAD{270.0f, 250.0f};

    void Touch(Vec2 at, engine::TouchPhase phase) { backend->SetTouches({{0, at, phase}}); }
    void Lift() { backend->SetTouches({}); }

    int PlayStarts() const {
        int count = 0;
        for (const engine::LogLine& line : log->Lines()) count += line.text == "Change state to: Play";
        return count;
    }
};

TEST_F(HomeSceneTest, AFingerHeldOnTheNoAdsControlDoesNotStartTheRunButTheOpenRoadDoes) {
    Gameplay& game = SetUpRun();
    const Vec2 control = Middle(NoAdsControl());
    ASSERT_TRUE(engine::Input::State().IsOverControl(control));
    Touch(control, engine::TouchPhase::Began);
    Step();
    Touch(control, engine::TouchPhase::Stationary);
    Step(10);
    EXPECT_FALSE(game.IsPlaying());
    EXPECT_FALSE(Home()->Clicked());
    Lift();
    Step();
    // The release over the control is its click: adverts off, and the control goes away.
    EXPECT_TRUE(TheProfile().NoAds());
    EXPECT_FALSE(game.IsPlaying());
    Touch(ROAD, engine::TouchPhase::Began);
    Step();
    EXPECT_TRUE(game.IsPlaying());
}

TEST_F(HomeSceneTest, TheSameFingerSlidOffTheControlStartsTheRun) {
    Gameplay& game = SetUpRun();
    const Vec2 control = Middle(NoAdsControl());
    Touch(control, engine::TouchPhase::Began);
    Step(3);
    EXPECT_FALSE(game.IsPlaying());
    Touch(ROAD, engine::TouchPhase::Moved);
    Step();
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_FALSE(TheProfile().NoAds());
}

TEST_F(HomeSceneTest, ALongTouchOrHeldButtonStartsTheRunOnce) {
    struct Case {
        const char* name;
        bool touch;
    };
    for (const Case& c : {Case{"touch", true}, Case{"mouse button", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Gameplay& game = SetUpRun();
        if (c.touch)
            Touch(ROAD, engine::TouchPhase::Began);
        else
            backend->SetPointer(true, ROAD);
        Step(30);
        EXPECT_TRUE(game.IsPlaying());
        EXPECT_EQ(PlayStarts(), 1);
        EXPECT_FALSE(SceneLoaded("Home"));
    }
}

TEST_F(HomeSceneTest, NothingHeldStartsNothing) {
    Gameplay& game = SetUpRun();
    backend->SetPointer(false, ROAD);
    Step(30);
    EXPECT_FALSE(game.IsPlaying());
    EXPECT_TRUE(SceneLoaded("Home"));
}

TEST_F(HomeSceneTest, ShowsTheLevelAndTheGemTotalAndFollowsCoinChanges) {
    TheProfile().SetCoins(1234);
    TheProfile().SetLevel(12);
    SetUpRun();
    HomeScene& home = *Home();
    EXPECT_EQ(home.levelText->text, "LEVEL 12");
    EXPECT_EQ(home.globalGemText->text, "1234");
    TheProfile().SetCoins(1240);
    EXPECT_EQ(home.globalGemText->text, "1240");
}

TEST_F(HomeSceneTest, HiddenItStopsListeningAndAMissingGemTotalIsSkipped) {
    Gameplay& game = SetUpRun();
    HomeScene& home = *Home();
    home.globalGemText = {};
    TheProfile().SetCoins(7);
    const size_t listening = EventManager::Instance()->ListenerCount(GameEvent::OnCoinChange);
    backend->SetPointer(true, ROAD);
    Step(3);
    ASSERT_TRUE(game.IsPlaying());
    EXPECT_EQ(EventManager::Instance()->ListenerCount(GameEvent::OnCoinChange), listening - 1);
    EXPECT_EQ(Errors(), "Cannot load game data!\n");
}

// --- the gem counter widget ---

class ProfileUITest : public HomeSceneTest {
protected:
    ProfileUI& MakeCounter() {
        engine::GameObject* canvas = engine::UiFactory::CreateCanvas("Screen")->GetGameObject();
        engine::UiText* label = engine::UiFactory::CreateText("Coins", canvas, "", 40.0f, {0, 0}, {200, 60});
        // Wired while hidden, as a screen's builder does, then shown.
        engine::GameObject* object = label->GetGameObject();
        object->SetActive(false);
        auto* counter = object->AddComponent<ProfileUI>();
        counter->coinText = label;
        object->SetActive(true);
        return *counter;
    }
};

TEST_F(ProfileUITest, ShownItRefreshesEveryGemTotalAndHiddenItSilencesThemAll) {
    SetUpRun();
    HomeScene& home = *Home();
    TheProfile().SetCoins(30);
    ProfileUI& counter = MakeCounter();
    Step();
    EXPECT_EQ(counter.coinText->text, "30");
    TheProfile().SetCoins(31);
    EXPECT_EQ(counter.coinText->text, "31");
    EXPECT_EQ(home.globalGemText->text, "31");
    // Hiding the widget drops the whole coin-change list, the home screen's listener with it.
    counter.GetGameObject()->SetActive(false);
    TheProfile().SetCoins(32);
    EXPECT_EQ(home.globalGemText->text, "31");
    EXPECT_EQ(counter.coinText->text, "31");
}

// --- the rating prompt ---

class RatePopupTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* canvas = engine::UiFactory::CreateCanvas("Rate")->GetGameObject();
        for (int i = 0; i < 5; ++i) {
            engine::UiImage* star =
                engine::UiFactory::CreateIcon("Star", canvas, "star", {float(i) * 100, 0}, {90, 90});
            engine::UiFactory::CreateIcon("Filled", star->GetGameObject(), "star", {0, 0}, {80, 80})
                ->GetGameObject()
                ->SetActive(false);
            popup.stars.emplace_back(star);
        }
    }

    std::vector<bool> Filled() const {
        std::vector<bool> filled;
        for (const auto& star : popup.stars) filled.push_back(star->GetGameObject()->Child(0)->ActiveSelf());
        return filled;
    }

    std::string Toast() const {
        const auto* toast = engine->FindModule<engine::UiToast>();
        return toast && toast->Visible() ? toast->Message() : "";
    }

    RatePopup popup;
};

TEST_F(RatePopupTest, AStarFillsItselfAndTheStarsBeforeIt) {
    popup.OnStarClicked(3);
    EXPECT_EQ(popup.StarNumber(), 3);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, false}));
    popup.OnStarClicked(1);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(RatePopupTest, TheRateButtonThanksLowRatingsAndSendsHighOnesToTheStore) {
    struct Case {
        int stars;
        std::string toast;
        bool store;
    };
    const Case cases[] = {{0, "Click on the heart!", false},
                          {1, "Thank you!", false},
                          {3, "Thank you!", false},
                          {4, "", true},
                          {5, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        TearDown();
        SetUp();
        if (c.stars > 0) popup.OnStarClicked(c.stars);
        popup.OnRateClicked();
        Step();
        EXPECT_EQ(Toast(), c.toast);
        const std::vector<std::string> opened =
            c.store ? std::vector<std::string>{std::string(GameLinks::STORE_PAGE)}
                    : std::vector<std::string>{};
        EXPECT_EQ(backend->openedUrls, opened);
    }
}

} // namespace
