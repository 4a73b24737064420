// The home screen over a run being set up: the starting tap outside its controls, the no-ads
// control, the level and the gem total; the gem counter widget; the rating prompt.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Settings.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToast.h"
#include "screens/HomeScene.h"
#include "screens/KeySlots.h"
#include "screens/ProfileUI.h"
#include "screens/RatePopup.h"
#include "screens/SettingsPanel.h"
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

    // A dialog of the home screen by name (shown or not).
    static engine::GameObject& Dialog(const char* name) {
        engine::GameObject* dialog = Home()->GetGameObject()->FindChild(name);
        if (!dialog) throw std::runtime_error(std::string("no dialog ") + name);
        return *dialog;
    }
    // Pixels per local unit of an interface object.
    static float Scale(const engine::GameObject& object) {
        return engine::UiFrame::Of(object.GetTransform()).ScaleX();
    }
    // A tap of the pointer on the middle of an object.
    void TapOn(const engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        backend->SetPointer(true, Middle(*object));
        Step();
        backend->ReleasePointer();
        Step();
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
    // The release over the control is its click: it asks first; turned off, the adverts go for
    // good and the control goes away.
    EXPECT_FALSE(TheProfile().NoAds());
    ASSERT_TRUE(Dialog("NoAdsQuestion").ActiveSelf());
    TapOn(Dialog("NoAdsQuestion").FindChild("TurnOff"));
    EXPECT_TRUE(TheProfile().NoAds());
    EXPECT_FALSE(NoAdsControl().ActiveSelf());
    EXPECT_FALSE(Dialog("NoAdsQuestion").ActiveSelf());
    EXPECT_FALSE(game.IsPlaying());
    Touch(ROAD, engine::TouchPhase::Began);
    Step();
    EXPECT_TRUE(game.IsPlaying());
}

// The question can be turned down: the adverts stay, the control too, and a tap on the open
// card never starts the run.
TEST_F(HomeSceneTest, KeepingTheAdvertsChangesNothing) {
    Gameplay& game = SetUpRun();
    TapOn(&NoAdsControl());
    ASSERT_TRUE(Dialog("NoAdsQuestion").ActiveSelf());
    TapOn(Dialog("NoAdsQuestion").FindChild("Question"));
    EXPECT_FALSE(game.IsPlaying());
    TapOn(Dialog("NoAdsQuestion").FindChild("Keep"));
    EXPECT_FALSE(TheProfile().NoAds());
    EXPECT_TRUE(NoAdsControl().ActiveSelf());
    EXPECT_FALSE(Dialog("NoAdsQuestion").ActiveSelf());
    EXPECT_FALSE(game.IsPlaying());
}

// The gear opens the sound settings: the sliders stand at the player's volumes, dragging one
// sets its volume (kept in the settings store), letting go of the effects plays a sample.
TEST_F(HomeSceneTest, TheSettingsSetTheEffectsAndTheMusicVolume) {
    Gameplay& game = SetUpRun();
    engine::AudioMixer::Get().SetVolume(engine::AudioBus::Music, 0.6f);
    TapOn(Home()->GetGameObject()->FindChild("SettingsButton"));
    ASSERT_TRUE(Dialog("Settings").ActiveSelf());
    const auto* music = Dialog("Settings").FindChild("MusicSlider")->GetComponent<engine::UiSlider>();
    EXPECT_FLOAT_EQ(music->Value(), 0.6f);
    // Drag the effects slider to its left quarter.
    engine::GameObject* effects = Dialog("Settings").FindChild("EffectsSlider");
    const auto* rect = effects->GetComponent<engine::RectTransform>();
    const Vec2 left = Middle(*effects) - Vec2{rect->Rect().size.x * 0.25f * Scale(*effects), 0.0f};
    backend->SetPointer(true, Middle(*effects));
    Step();
    backend->SetPointer(true, left);
    Step();
    backend->ReleasePointer();
    Step();
    EXPECT_NEAR(engine::AudioMixer::Get().Volume(engine::AudioBus::Effects), 0.25f, 0.02f);
    EXPECT_EQ(engine::Settings::GetInt(engine::AudioMixer::EFFECTS_KEY, -1),
              int(std::lround(engine::AudioMixer::Get().Volume(engine::AudioBus::Effects) * 100.0f)));
    EXPECT_EQ(backend->audio.Count(SettingsPanel::SAMPLE_SOUND), 1);
    EXPECT_FALSE(game.IsPlaying()) << "dragging on the settings does not start the run";
    TapOn(Dialog("Settings").FindChild("Done"));
    EXPECT_FALSE(Dialog("Settings").ActiveSelf());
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

// A click whose press and release both come before one frame (a quick click while a frame is
// slow) starts the run like any other.
TEST_F(HomeSceneTest, AClickQuickerThanAFrameStartsTheRun) {
    Gameplay& game = SetUpRun();
    bool clicked = false;
    backend->SetInputScript([&clicked](engine::InputState& input) {
        if (clicked) return;
        clicked = true;
        input.SetMousePosition(ROAD);
        input.SetMouseButton(0, true);
        input.SetMouseButton(0, false);
    });
    Step(3);
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_FALSE(SceneLoaded("Home"));
}

// The keys held show in the slots under the gem total, and follow the profile.
TEST_F(HomeSceneTest, ShowsTheKeysHeld) {
    TheProfile().SetKeyAmount(2);
    SetUpRun();
    const KeySlots* slots = Home()->GetGameObject()->GetComponentInChildren<KeySlots>();
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->keys.size(), 3u);
    const auto shown = [&] {
        int n = 0;
        for (const auto& key : slots->keys) n += key->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(slots->keys[0]->ActiveSelf());
    EXPECT_FALSE(slots->keys[2]->ActiveSelf());
    TheProfile().SetKeyAmount(5);
    Step();
    EXPECT_EQ(shown(), 3);
}

// The gem total and the key slots only show what the player holds: a tap on them, a held key
// or an empty socket, starts the run like a tap on the road.
TEST_F(HomeSceneTest, ATapOnTheGemTotalOrTheKeysStartsTheRun) {
    const struct {
        const char* what;
        int keys;
    } taps[] = {{"GemPanel", 0}, {"Slot1", 0}, {"Slot1", 2}, {"Slot3", 2}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(std::string(tap.what) + " with keys " + std::to_string(tap.keys));
        TheProfile().SetKeyAmount(tap.keys);
        Gameplay& game = SetUpRun();
        const engine::GameObject* target = Home()->GetGameObject()->FindChild(tap.what);
        ASSERT_NE(target, nullptr);
        EXPECT_FALSE(engine::Input::State().IsOverControl(Middle(*target)));
        TapOn(target);
        EXPECT_TRUE(game.IsPlaying());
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
