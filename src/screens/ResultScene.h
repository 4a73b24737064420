#pragma once
// The result screen, opened over the game scene when a run ends, won or lost. It shows the
// run's gems, pays them out plainly or five-fold through a rewarded advert, offers a replay and
// a level skip, and moves the skin progress on by one step. Closing it leads to the reward-skin
// screen when a skin is ready, to the chest room when three keys are held, otherwise to the
// next run.

#include <any>
#include <cstdint>
#include <memory>

#include "foundation/GameEvent.h"
#include "foundation/Scene.h"
#include "platform/core/Ref.h"

class CollectAnimation;
namespace engine {
class GameObject;
class Material;
class UiButton;
class UiText;
} // namespace engine

class ResultScene : public engine::ComponentT<ResultScene, Scene> {
public:
    // The rewarded multiplier of the run's gems.
    static constexpr int X_GEM = 5;
    // Skin progress a result adds: three results fill a skin before level 7, five from then on
    // (in 32-bit floats both sums land on exactly 1).
    static constexpr float EARLY_STEP = 1.0f / 3.0f;
    static constexpr float LATE_STEP = 0.2f;
    static constexpr int LATE_LEVEL = 7;
    // The panel shows from this level on (a win of level 3 is the first to fill it).
    static constexpr int FIRST_PROGRESS_LEVEL = 4;
    // Seconds of real time between the plain collect and its payout.
    static constexpr float PAYOUT_DELAY = 0.5f;
    // The plain collect button pops in after this many seconds, to this scale.
    static constexpr float GEM_BUTTON_DELAY = 2.0f;
    static constexpr float GEM_BUTTON_TIME = 0.2f;
    static constexpr float GEM_BUTTON_SCALE = 1.5f;
    // Seconds the progress takes to fill.
    static constexpr float FILL_TIME = 1.5f;
    // "_FillAmount" of the model with no progress, and with the skin complete.
    static constexpr float FILL_EMPTY = 1.0f;
    static constexpr float FILL_FULL = -0.6f;

    // The result screen created last.
    static inline engine::Ref<ResultScene> instance;

    // Actions of the screen's controls.
    // Collects the run's gems, half a second later, then leaves.
    void OnCloseClicked();
    // Collects five times the gems after a watched rewarded advert, then leaves.
    void OnXGemClicked();
    // Collects the gems and plays the game scene again (no reward-skin screen, no chest room).
    void OnReplayClicked();
    // Skips to the next level after a watched rewarded advert, without gems.
    void OnSkipLevelClicked();

    // Leaves towards the reward-skin screen, the chest room or the next run.
    void Close();
    // Bus listener: shows the profile's coins.
    void OnCoinChange(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);

    // The skin-progress step of a result shown at profile level `level`.
    static float SkinProgressStep(int level);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the labels
    engine::Ref<engine::UiText> gemText;       // the run's gems
    engine::Ref<engine::UiText> globalGemText; // the profile's coins
    engine::Ref<engine::UiText> xGemText;      // five times the run's gems
    engine::Ref<engine::UiText> percentText;   // skin progress, or "NEW SKIN"
    // Designer-set: what shows after a win and after a loss
    engine::Ref<engine::GameObject> winGroup;
    engine::Ref<engine::GameObject> loseGroup;
    // Designer-set: the two collect buttons
    engine::Ref<engine::UiButton> gemButton;
    engine::Ref<engine::UiButton> xGemButton;
    // Designer-set: the skin-progress panel; the model goes under its child 0's child 0
    engine::Ref<engine::GameObject> skinProgress;
    // Designer-set: effects of the payout
    engine::Ref<engine::GameObject> gemFX;
    engine::Ref<CollectAnimation> collectAnimation;

private:
    // The gems the current run earned (0 without a run).
    static int32_t EarnedGem();
    // Shows the skin in progress in the panel and fills it by one step.
    void AdvanceSkinProgress(int level);
    // The fill material of a skin model's copy, after putting it on the interface layer and
    // stopping its animation; null when the model lacks the parts (the rest is then skipped).
    static std::shared_ptr<engine::Material> PrepareModel(engine::GameObject& copy);
    // Shows progress v on the model and the label.
    void ShowProgress(engine::Material& fill, float v) const;
    // Asks for a rewarded advert; `reward` runs only when it was watched to the end.
    void AfterRewardedAd(void (ResultScene::*reward)());
    // The five-fold payout once the advert was watched.
    void CollectFiveFold();
    // The level skip once the advert was watched: the next level, no gems.
    void SkipLevel();
    void SetCollectButtonsInteractable(bool interactable) const;
};
