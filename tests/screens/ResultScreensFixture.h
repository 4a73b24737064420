#pragma once
// The end-of-run screens on the headless engine: the real screen builders in the build list,
// with a quiet stand-in for the game scene (a run controller that never sets a run up), so a
// test says what the run earned and opens the screens through SceneMaster as the game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ChestRoomBuilder.h"
#include "app/ResultSceneBuilder.h"
#include "app/RewardSkinBuilder.h"
#include "app/SkinModels.h"
#include "foundation/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayer.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/FakeAdsProvider.h"
#include "support/RunHarness.h"

namespace screens_testing {

class ResultScreensFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SceneManager::ClearBuildList();
        SkinModels::Register();
        engine::SceneManager::AddToBuildList("Gameplay", [](engine::Scene&) { testing_support::QuietRun(); });
        engine::SceneManager::AddToBuildList("Home", [](engine::Scene&) {});
        engine::SceneManager::AddToBuildList("Result", ResultSceneBuilder::Build);
        engine::SceneManager::AddToBuildList("RewardSkin", RewardSkinBuilder::Build);
        engine::SceneManager::AddToBuildList("ChestRoom", ChestRoomBuilder::Build);
    }

    // The game scene, as a run that ended with `earned` gems, won or lost.
    Gameplay& EndedRun(int earned, bool won) {
        engine::SceneManager::LoadScene("Gameplay");
        Gameplay* run = Gameplay::Instance;
        if (!run) throw std::runtime_error("the stand-in game scene has no run controller");
        run->EarnedGem = earned;
        run->Finished = won;
        return *run;
    }

    // Opens a screen the way the game does and lets its scene load.
    void Open(SceneID id) {
        Get<SceneMaster>().OpenScene(id);
        Step();
    }

    // Joins the advert facade to a network whose adverts the test closes.
    static services_testing::FakeAdsProvider& JoinNetwork() {
        auto network = std::make_unique<services_testing::FakeAdsProvider>();
        services_testing::FakeAdsProvider& joined = *network;
        Get<Ads>().SetProvider(std::move(network));
        return joined;
    }

    // Presses and releases the pointer on a button, where it is drawn.
    void Press(const engine::UiButton* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec3 at = button->GetTransform().Position();
        backend->SetPointer(true, {at.x, at.y});
        Step();
        backend->ReleasePointer();
        Step();
    }

    template <class T>
    static T& Get() {
        T* instance = T::Instance();
        if (!instance) throw std::runtime_error("no instance");
        return *instance;
    }

    // How many scenes of that name are loaded now.
    static int Loaded(const std::string& name) {
        int count = 0;
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            count += engine::SceneManager::GetSceneAt(i)->Name() == name ? 1 : 0;
        return count;
    }

    // How many analytics events of that name were sent.
    static long Sent(const std::string& name) {
        const auto& events = Get<Analytics>().RecentEvents();
        return std::count_if(events.begin(), events.end(),
                             [&](const AnalyticsEvent& e) { return e.name == name; });
    }

    // Every active object whose component T is found in the loaded scenes.
    template <class T>
    static T* Find() {
        return engine::SceneManager::FindFirst<T>(false);
    }
};

} // namespace screens_testing
