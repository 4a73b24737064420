// The result screen: what it shows for a run, the plain and five-fold payouts, the skin
// progress, and where it leads when it closes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiText.h"
#include "rules/GameConstanst.h"
#include "run/CollectAnimation.h"
#include "screens/ResultScene.h"
#include "screens/ResultScreensFixture.h"
#include "screens/ScreenModelCamera.h"
#include "services/Andriod_Sharing.h"
#include "services/FakeAdsProvider.h"
#include "services/HouseAdvert.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

namespace {

using services_testing::FakeAdsProvider;

// Builds each case from a profile, an ended run and the opened result screen, then looks at
// labels, coins and loaded scenes. Tests that need a rewarded advert join a fake network first and
// decide themselves how the advert closes.
class ResultSceneTest : public screens_testing::ResultScreensFixture {
protected:
    // The result screen of a run that earned `earned` gems, opened on profile level `level`.
    ResultScene& Show(int earned, bool won = true, int level = 1) {
        // The level has to be in the profile before the screen opens, since the progress panel and
        // the size of its step depend on it.
        Get<Profile>().SetLevel(level);
        run = &EndedRun(earned, won);
        Open(SceneID::Result);
        ResultScene* screen = ResultScene::instance.Get();
        // Throws because the fatal gtest assertions return without a value and cannot be used in a
        // function that returns a reference.
        if (!screen) throw std::runtime_error("no result screen");
        return *screen;
    }
    // Waits until the plain collect, the last control to come in, has popped in.
    void WaitForCollectButton() {
        // The extra tenth of a second carries the wait past the end of the pop-in, so a press
        // lands on a button at its final size.
        RunSeconds(ResultScene::GEM_BUTTON_DELAY + ResultScene::GEM_BUTTON_TIME + 0.1f);
    }

    static float LocalScaleX(const engine::UiButton& button) { return button.GetTransform().LocalScale().x; }
    static bool Interactable(const engine::Ref<engine::UiButton>& button) { return button->interactable; }
    // The fill material of the model in the screen's progress panel.
    static engine::Material* Fill(const ResultScene& screen) {
        // Walks by child index: three first children down from the panel to the model, then the
        // third child of the model's first child, which carries the renderer. Reordering either
        // hierarchy breaks this path. A panel without a model gives null.
        engine::GameObject* model = screen.skinProgress->Child(0)->Child(0)->Child(0);
        return model ? model->Child(0)->Child(2)->GetComponent<engine::Renderer>()->GetMaterial().get()
                     : nullptr;
    }

    // The run behind the screen opened last, set by Show. It does not keep the run alive, so a
    // test that outlasts the game scene takes an engine::Ref instead.
    Gameplay* run = nullptr;
};

TEST_F(ResultSceneTest, AWonRunShowsItsGemsAndFiveTimesThemAndPaysPlainlyHalfASecondAfterTheTap) {
    ResultScene& screen = Show(30);
    // A Ref turns false once its object is destroyed, which a plain pointer could not tell; the
    // last check uses this to show that the game scene was replaced.
    const engine::Ref<Gameplay> before = run;
    EXPECT_EQ(screen.gemText->text, "30");
    EXPECT_EQ(screen.xGemText->text, "150");
    EXPECT_EQ(screen.globalGemText->text, "0");
    EXPECT_TRUE(screen.winGroup->ActiveSelf());
    EXPECT_FALSE(screen.loseGroup->ActiveSelf());
    EXPECT_FALSE(screen.gemFX->ActiveSelf());
    EXPECT_EQ(backend->audio.Count("DM-CGS-15"), 1);

    // The plain collect comes in after two seconds, overshooting to 1.5.
    EXPECT_EQ(LocalScaleX(*screen.gemButton), 0.0f);
    // The two waits lie on either side of the two-second delay: at 1.9 s the scale is still 0, at
    // 2.3 s the pop-in has finished at 1.5.
    RunSeconds(1.9f);
    EXPECT_EQ(LocalScaleX(*screen.gemButton), 0.0f);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(LocalScaleX(*screen.gemButton), 1.5f);

    Press(screen.gemButton.Get());
    EXPECT_TRUE(screen.gemFX->ActiveSelf());
    EXPECT_FALSE(Interactable(screen.gemButton));
    EXPECT_FALSE(Interactable(screen.xGemButton));
    // These waits close in on the half second: after 0.44 s nothing is stored and the screen is
    // still loaded, and 0.06 s more brings it to 0.50 s and the 30 gems.
    RunSeconds(0.44f);
    EXPECT_EQ(Get<Profile>().Coins(), 0);
    EXPECT_EQ(Loaded("Result"), 1);
    RunSeconds(0.06f);
    EXPECT_EQ(Get<Profile>().Coins(), 30);
    EXPECT_EQ(screen.globalGemText->text, "30");
    // No skin ready and no keys: the next run, and the screen goes.
    Step();
    EXPECT_EQ(Loaded("Result"), 0);
    EXPECT_EQ(Loaded("Gameplay"), 1);
    EXPECT_FALSE(before) << "a fresh game scene";
}

// Three presses are made before the payout is due, and the one-second wait outlasts it. A second
// plain payout would show as 60 coins, a five-fold one on top as 180.
TEST_F(ResultSceneTest, TheCollectButtonsPayOnlyOnce) {
    ResultScene& screen = Show(30);
    WaitForCollectButton();
    Press(screen.gemButton.Get());
    Press(screen.gemButton.Get());
    Press(screen.xGemButton.Get());
    RunSeconds(1.0f);
    EXPECT_EQ(Get<Profile>().Coins(), 30);
    EXPECT_EQ(Sent("request_reward"), 0) << "the five-fold offer was switched off by the first collect";
}

TEST_F(ResultSceneTest, ALostRunShowsTheLoseGroupAndNoRunShowsThePlaceholders) {
    ResultScene& lost = Show(7, false);
    EXPECT_FALSE(lost.winGroup->ActiveSelf());
    EXPECT_TRUE(lost.loseGroup->ActiveSelf());
    EXPECT_EQ(lost.gemText->text, "7");
    Get<SceneMaster>().CloseScene(SceneID::Result);
    engine::SceneManager::LoadScene("Home"); // no game scene: the screen opened on its own
    Step();
    ASSERT_EQ(Gameplay::Instance, nullptr);
    Open(SceneID::Result);
    const ResultScene& alone = *ResultScene::instance.Get();
    // Without a run there is no amount to multiply, so the label reads "150x5" as text, whereas a
    // run of 30 gems shows the product, 150.
    EXPECT_EQ(alone.gemText->text, "150");
    EXPECT_EQ(alone.xGemText->text, "150x5");
    EXPECT_TRUE(alone.winGroup->ActiveSelf());
}

// Nothing earned, nothing offered: no advert for zero gems and no collect of zero, while a run
// that earned something keeps both; retrying a lost run stays possible either way.
struct OfferCase {
    int earned;
    bool won;
    bool offers;
};

// Deriving from ResultSceneTest gives the cases its Show and waiting helpers; the second base
// supplies the parameter.
class ResultOfferTest : public ResultSceneTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ResultOfferTest, OffersOnlyWhatPaysSomething) {
    const OfferCase c = GetParam();
    ResultScene& screen = Show(c.earned, c.won);
    WaitForCollectButton();
    // Asks for the state in the hierarchy, so a button counts as hidden also when one of its
    // parents is switched off.
    EXPECT_EQ(screen.xGemButton->GetGameObject()->ActiveInHierarchy(), c.offers);
    EXPECT_EQ(screen.gemButton->GetGameObject()->ActiveInHierarchy(), c.offers);
    if (c.won) return;
    const engine::GameObject* retry = screen.loseGroup->FindChild("Replay");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->ActiveInHierarchy());
    Press(retry->GetComponent<engine::UiButton>());
    Step();
    EXPECT_EQ(Loaded("Result"), 0) << "retry left the screen";
}

// A won level can be shared from its result screen: the invitation to the game goes out
// through the share sheet (the clipboard on a desktop); a lost one has no share.
TEST_F(ResultSceneTest, AWonLevelCanBeShared) {
    ResultScene& won = Show(30, true);
    WaitForCollectButton();
    const engine::GameObject* share = won.winGroup->FindChild("Share");
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->ActiveInHierarchy());
    Press(share->GetComponent<engine::UiButton>());
    Step();
    const auto* sharing = won.winGroup->GetComponent<Andriod_Sharing>();
    ASSERT_NE(sharing, nullptr);
    // On this backend the shared text ends up on the clipboard: the subject, a line break, then
    // the body, both read from the component on the win group.
    EXPECT_EQ(backend->clipboard, sharing->subject + "\n" + sharing->body);
    EXPECT_EQ(Loaded("Result"), 1) << "sharing leaves the screen as it was";
    Get<SceneMaster>().CloseScene(SceneID::Result);
    ResultScene& lost = Show(30, false);
    // The button still exists in a lost run, because FindChild finds it under the win group. It is
    // hidden through that inactive parent, which ActiveSelf on the button alone would not reveal.
    EXPECT_FALSE(lost.winGroup->FindChild("Share")->ActiveInHierarchy());
}

// A lost run with nothing earned hides both offers; 12 gems bring them back even though the run
// was lost, so it is the amount and not the outcome that decides.
INSTANTIATE_TEST_SUITE_P(Runs, ResultOfferTest,
                         ::testing::Values(OfferCase{0, false, false}, OfferCase{12, false, true},
                                           OfferCase{5, true, true}));

TEST_F(ResultSceneTest, FiveFoldCountsTheTotalUpWhileTheGemsFlyAndStoresTheCoinsOnlyAtTheEnd) {
    FakeAdsProvider& network = JoinNetwork();
    Get<Profile>().SetCoins(1000);
    ResultScene& screen = Show(30);
    WaitForCollectButton();
    Press(screen.xGemButton.Get());
    EXPECT_EQ(Sent("request_reward"), 1);
    EXPECT_EQ(network.rewardedShows, 1);
    // True reports the advert as watched to the end, and only this starts the payout of 5 x 30 =
    // 150 on top of the 1000 coins.
    network.CloseRewarded(true);
    EXPECT_FALSE(Interactable(screen.gemButton));
    EXPECT_FALSE(Interactable(screen.xGemButton));

    std::vector<int> shown;
    // Runs frame by frame until the stored coins change, with 500 frames as a limit so that a
    // payout that never comes fails instead of hanging. The label is read only while the screen
    // exists, as the payout also leads to its closing.
    for (int frame = 0; frame < 500 && Get<Profile>().Coins() == 1000; ++frame) {
        Step();
        if (ResultScene::instance) shown.push_back(std::stoi(screen.globalGemText->text));
    }
    ASSERT_EQ(Get<Profile>().Coins(), 1150);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GE(shown.front(), 1000);
    // The last entry is from the frame that stored the coins, so the one before it is the final
    // value of the count-up alone. It must lie between 1100 and 1150, and the jump to 1150 comes
    // with the coin change.
    EXPECT_GT(shown[shown.size() - 2], 1100) << "the label counted up before the coins were stored";
    EXPECT_LT(shown[shown.size() - 2], 1150) << "the count-up never shows the final value by itself";
    EXPECT_EQ(shown.back(), 1150);
    // Ten gems, 20 units of flight per second... the whole payout well within a few seconds.
    EXPECT_LT(float(shown.size()) * STEP, 3.0f);
}

TEST_F(ResultSceneTest, AnAdvertThatIsNotWatchedPaysNothingAndLeavesTheOffersUsable) {
    struct Case {
        const char* name;
        bool network; // a network that reports the advert closed early; else the bare facade
    };
    for (const Case c : {Case{"closed early", true}, Case{"no network", false}}) {
        SCOPED_TRACE(c.name);
        FakeAdsProvider* network = c.network ? &JoinNetwork() : nullptr;
        ResultScene& screen = Show(30, false, 2);
        // The count of sent events runs on across both cases, so each case compares with its own
        // starting value. The two new requests are the five-fold offer and the level skip.
        const long requests = Sent("request_reward");
        WaitForCollectButton();
        Press(screen.xGemButton.Get());
        if (network) network->CloseRewarded(false);
        screen.OnSkipLevelClicked();
        if (network) network->CloseRewarded(false);
        // Longer than the three seconds a five-fold payout may take, so a payment that was merely
        // late would still be caught by the checks below.
        RunSeconds(4.0f);
        EXPECT_EQ(Sent("request_reward"), requests + 2);
        EXPECT_EQ(Get<Profile>().Coins(), 0);
        EXPECT_EQ(Get<Profile>().Level(), 2);
        EXPECT_TRUE(Interactable(screen.gemButton));
        EXPECT_TRUE(Interactable(screen.xGemButton));
        EXPECT_EQ(Loaded("Result"), 1);
        Get<SceneMaster>().CloseScene(SceneID::Result);
        Step();
    }
}

TEST_F(ResultSceneTest, AWatchedSkipRaisesTheLevelWithoutGemsAndCloses) {
    FakeAdsProvider& network = JoinNetwork();
    ResultScene& screen = Show(30, false, 5);
    // Calls the handler directly, so there is no need to wait for any button to pop in. The 30
    // gems of the run are given up for the step from level 5 to 6.
    screen.OnSkipLevelClicked();
    network.CloseRewarded(true);
    EXPECT_EQ(Get<Profile>().Level(), 6);
    EXPECT_EQ(Get<Profile>().Coins(), 0);
    Step();
    EXPECT_EQ(Loaded("Result"), 0);
}

TEST_F(ResultSceneTest, ReplayPaysTheGemsAndStartsTheGameAgainEvenWithASkinReadyAndKeys) {
    // A full skin and three keys would each send a normal close to another screen; they are set
    // here to show that replay passes over both.
    Get<Profile>().SetSkinProgress(1.0f);
    Get<Profile>().SetKeyAmount(3);
    ResultScene& screen = Show(12, false);
    const engine::Ref<Gameplay> before = Gameplay::Instance;
    screen.OnReplayClicked();
    // No time passes between the click and this check: replay stores the gems at once, unlike the
    // plain collect with its half-second delay.
    EXPECT_EQ(Get<Profile>().Coins(), 12);
    Step();
    EXPECT_EQ(Loaded("Result"), 0);
    EXPECT_EQ(Loaded("RewardSkin"), 0);
    EXPECT_EQ(Loaded("ChestRoom"), 0);
    EXPECT_FALSE(before) << "the old game scene is gone";
    EXPECT_NE(Gameplay::Instance, nullptr);
}

struct CloseCase {
    // One or more means a skin is ready, and this is decided before the keys are looked at.
    float skinProgress;
    int keys;
    const char* opens; // the scene loaded next; "Gameplay" is a fresh game scene
};

class ResultCloseTest : public ResultSceneTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ResultCloseTest, LeadsToTheRewardSkinTheChestRoomOrTheNextRun) {
    const CloseCase c = GetParam();
    Get<Profile>().SetSkinProgress(c.skinProgress);
    Get<Profile>().SetKeyAmount(c.keys);
    // Level 2 lies below the level where results add progress, so the value set above reaches
    // Close unchanged. From level 4 on, a third more would turn 0.99 into a full skin and the
    // chest room case into a skin case.
    ResultScene& screen = Show(0, true, 2);
    const engine::Ref<Gameplay> before = Gameplay::Instance;
    screen.Close();
    Step();
    EXPECT_EQ(Loaded("Result"), 0);
    EXPECT_EQ(Loaded("RewardSkin"), std::string(c.opens) == "RewardSkin" ? 1 : 0);
    EXPECT_EQ(Loaded("ChestRoom"), std::string(c.opens) == "ChestRoom" ? 1 : 0);
    // The old run survives beneath the reward skin and the chest room. Only the way to the next
    // run destroys it, which the emptied Ref shows.
    EXPECT_EQ(!before, std::string(c.opens) == "Gameplay") << "the game scene reloaded";
}

INSTANTIATE_TEST_SUITE_P(Destinations, ResultCloseTest,
                         ::testing::Values(CloseCase{1.0f, 3,
                                                     "RewardSkin"}, // the skin first, the chests wait
                                           CloseCase{1.2f, 0, "RewardSkin"}, // past full still counts
                                           CloseCase{0.99f, 3, "ChestRoom"}, // three keys and no skin
                                           CloseCase{0.0f, 5, "ChestRoom"},  // more than three keys
                                           CloseCase{0.0f, 2, "Gameplay"})); // two keys: the next run

TEST_F(ResultSceneTest, TheProgressPanelShowsFromLevelFourAndItsSkinStandsStillOnTheInterfaceLayer) {
    // One level below the threshold: the panel is hidden, and after two seconds, longer than the
    // fill takes, the stored progress is still zero.
    const ResultScene& early = Show(0, false, 3);
    EXPECT_FALSE(early.skinProgress->ActiveSelf());
    RunSeconds(2.0f);
    EXPECT_EQ(Get<Profile>().SkinProgress(), 0.0f);
    Get<SceneMaster>().CloseScene(SceneID::Result);
    Step();

    const ResultScene& screen = Show(0, false, 4);
    EXPECT_TRUE(screen.skinProgress->ActiveSelf());
    EXPECT_EQ(Get<Profile>().SkinProgress(), 1.0f / 3.0f) << "stored at once, shown over 1.5 s";
    engine::GameObject* model = screen.skinProgress->Child(0)->Child(0)->Child(0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Dress2Model") << "a new profile works towards Dress2";
    // The model is drawn by a camera that sees only the interface layer, so the parts beneath the
    // root need the layer as well; the check on the fill part covers that.
    EXPECT_EQ(model->Layer(), GameConstanst::UILayer);
    EXPECT_EQ(model->Child(0)->Child(2)->Layer(), GameConstanst::UILayer);
    EXPECT_FALSE(model->GetComponent<SkinModel>()->animator->Enabled());

    // Half a second is a third of the way through the fill, so the label must not yet show its
    // final value. The next wait brings the total to 1.6 s, just past the end.
    RunSeconds(0.5f);
    const std::string midway = screen.percentText->text;
    EXPECT_NE(midway, "33%");
    RunSeconds(1.1f);
    EXPECT_EQ(screen.percentText->text, "33%");
    // At rest with a progress of 1/3 the material holds 1 - 1.6/3, about 0.467, and not the plain
    // remainder of 0.667. The value falls as the progress grows.
    EXPECT_NEAR(Fill(screen)->GetFloat("_FillAmount"), 1.0f - 1.6f / 3.0f, 1e-5f);
}

TEST_F(ResultSceneTest, ThreeResultsFillASkinBeforeLevelSevenAndFiveFromThenOn) {
    struct Case {
        int firstLevel;
        std::vector<std::string> labels;
    };
    for (const Case& c :
         {Case{4, {"33%", "67%", "NEW SKIN"}}, Case{7, {"20%", "40%", "60%", "80%", "NEW SKIN"}},
          Case{30, {"20%", "40%", "60%", "80%", "NEW SKIN"}}}) {
        SCOPED_TRACE(c.firstLevel);
        // The case before ends with a full skin, so each one starts again from zero.
        Get<Profile>().SetSkinProgress(0.0f);
        for (size_t i = 0; i < c.labels.size(); ++i) {
            // The level rises for the first three results and then stays. Starting at 4 this gives
            // 4, 5 and 6, all below seven, so every step is a third; starting at 7 it gives 7, 8,
            // 9, 9, 9 with steps of a fifth.
            const ResultScene& screen = Show(0, false, c.firstLevel + int(i < 3 ? i : 2));
            RunSeconds(ResultScene::FILL_TIME + 0.1f);
            EXPECT_EQ(screen.percentText->text, c.labels[i]) << "result " << i + 1;
            Get<SceneMaster>().CloseScene(SceneID::Result);
            Step();
        }
        // Exactness matters because closing leads to the reward skin only from 1.0 on: thirds or
        // fifths adding up to slightly less would show "NEW SKIN" and then not open it.
        EXPECT_EQ(Get<Profile>().SkinProgress(), 1.0f) << "exactly full in 32-bit floats";
    }
}

TEST_F(ResultSceneTest, ASkinModelWithoutItsFillRendererNeitherShowsNorGrowsTheProgress) {
    // A template without the figure's parts under it.
    engine::Prefabs::Register(AssetManager::SkinModelName(PlayerSkin::Dress2), [] {
        // Registered under the name of the skin a new profile works towards, and before the screen
        // opens, so that the panel picks up this bare root, which has no child to carry a fill
        // renderer.
        auto root = engine::GameObject::CreateTemplate("Dress2Model");
        root->AddComponent<SkinModel>();
        return root;
    });
    // At level 8 a result normally adds a fifth, which would make this 0.6. Staying at 0.4 with an
    // empty label shows that the step was skipped, not just its display.
    Get<Profile>().SetSkinProgress(0.4f);
    const ResultScene& screen = Show(0, true, 8);
    RunSeconds(2.0f);
    EXPECT_EQ(Get<Profile>().SkinProgress(), 0.4f);
    EXPECT_EQ(screen.percentText->text, "");
    EXPECT_TRUE(screen.skinProgress->ActiveSelf());
}

TEST_F(ResultSceneTest, TheGemTotalFollowsCoinChangesWhileShownAndTheListenerGoesWithTheScreen) {
    EventManager& bus = Get<EventManager>();
    // Taken before the screen opens, so listeners registered by others do not matter: the count
    // must go up by one and return to this value.
    const size_t listeners = bus.ListenerCount(GameEvent::OnCoinChange);
    const ResultScene& screen = Show(3);
    EXPECT_EQ(bus.ListenerCount(GameEvent::OnCoinChange), listeners + 1);
    Get<Profile>().SetCoins(1234);
    EXPECT_EQ(screen.globalGemText->text, "1234");
    Get<SceneMaster>().CloseScene(SceneID::Result);
    // The count is read one frame after the close, giving the screen time to go and take its
    // listener along.
    Step();
    EXPECT_EQ(bus.ListenerCount(GameEvent::OnCoinChange), listeners);
}

TEST_F(ResultSceneTest, TheModelCameraStepsAsideWhileAHouseAdvertCoversTheScreen) {
    Get<Ads>().SetProvider(std::make_unique<HouseAdvert>());
    ResultScene& screen = Show(30);
    Step();
    const auto* camera = Find<ScreenModelCamera>()->GetComponent<engine::Camera>();
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(camera->drawOverInterface);
    // The mask holds just the one bit of the interface layer, so this camera adds the model and
    // nothing of the road. As it draws over the interface, it would also put the model on top of
    // an advert if it stayed on.
    EXPECT_EQ(camera->cullingMask, 1u << GameConstanst::UILayer);
    screen.OnXGemClicked();
    Step();
    EXPECT_FALSE(camera->Enabled());
    // The house advert ends by itself after its duration, with no close reported by the test; the
    // extra tenth of a second leaves the camera time to come back on.
    RunSeconds(HouseAdvert::DURATION + 0.1f);
    EXPECT_TRUE(camera->Enabled());
}

} // namespace
