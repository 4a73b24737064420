#include "run/Gameplay.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "elements/BabyElement.h"
#include "elements/BonusCoinElement.h"
#include "elements/ElementUtils.h"
#include "foundation/SceneMaster.h"
#include "levelgen/ElementAnalysis.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/core/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "profile/SoundManager.h"
#include "rules/GameConstanst.h"
#include "run/CameraController.h"
#include "run/FinishStage.h"
#include "run/InitState.h"
#include "run/LoseState.h"
#include "run/PlayState.h"
#include "run/WinState.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "skins/AssetManager.h"
#include "snake/Character.h"
#include "track/Level.h"
#include "track/LevelPart.h"

Gameplay* Gameplay::Instance = nullptr;

namespace {
// Speed factors and how long they last, in seconds of game time.
constexpr float SPEED_UP_FACTOR = 1.7f;
constexpr float SPEED_UP_TIME = 5.0f;
constexpr float SPEED_DOWN_FACTOR = 0.8f;
constexpr float SPEED_DOWN_TIME = 1.0f;
// The level every run can fall back to.
constexpr int FIRST_LEVEL = 1;
// Exit status of the app when not even the first level can be set up.
constexpr int NO_LEVEL_EXIT_CODE = 2;
// Tweens a run may have going at once: a few on each baby (its weight, its bounce, the drift
// of one let go), and the road's, the finish's and the interface's.
constexpr size_t TWEENS_PER_BABY = 4;
constexpr size_t TWEENS_BESIDE_BABIES = 256;
// Routines likewise: a bounce on each baby, and the pop-ups' and the run's own.
constexpr size_t ROUTINES_BESIDE_BABIES = 64;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

engine::GameObject* ParentOf(engine::Component* component) {
    return component ? component->GetGameObject()->Parent() : nullptr;
}

engine::GameObject* GrandparentOf(engine::Component* component) {
    engine::GameObject* parent = ParentOf(component);
    return parent ? parent->Parent() : nullptr;
}

// The profile outlives every run; a missing one (app shutting down) reads as a new profile.
int ProfileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 1;
}
} // namespace

int32_t Gameplay::GemTotal() const {
    const Profile* profile = Profile::Instance();
    return engine::SaturatingAdd(profile ? profile->Coins() : 0, EarnedGem);
}

const char* EnumName(Gameplay::GameState state) {
    switch (state) {
        case Gameplay::GameState::Init:
            return "Init";
        case Gameplay::GameState::Play:
            return "Play";
        case Gameplay::GameState::Lose:
            return "Lose";
        case Gameplay::GameState::Win:
            return "Win";
        case Gameplay::GameState::Pause:
            return "Pause";
        case Gameplay::GameState::Resume:
            return "Resume";
        case Gameplay::GameState::Revive:
            return "Revive";
    }
    return "?";
}

Gameplay::Gameplay() = default;
Gameplay::~Gameplay() = default;

// --- designer-set objects ---

engine::Camera* Gameplay::Camera() const { return mainCamera.Get(); }
::Character* Gameplay::Character() const { return character.Get(); }

TrackSnake* Gameplay::Snake() const { return character.Get(); }
::Level* Gameplay::Level() const { return level.Get(); }
::FinishStage* Gameplay::FinishStage() const { return finishStage.Get(); }
engine::GameObject* Gameplay::FlyElementGroup() const { return flyElementGroup.Get(); }

bool Gameplay::IsPlaying() const {
    const auto& key = stateManager.CurrentStateKey();
    return key && *key == GameState::Play;
}

bool Gameplay::IsWon() const {
    const auto& key = stateManager.CurrentStateKey();
    return key && *key == GameState::Win;
}

float Gameplay::RoadWidth() const {
    const ::Level* current = Level();
    return current ? current->Width() : LevelPart::WIDTH;
}

// --- lifecycle ---

void Gameplay::Awake() {
    Instance = this;
    Register(this);
    if (Analytics* analytics = Analytics::Instance()) analytics->Init();
    if (Ads* ads = Ads::Instance()) ads->Init();
}

void Gameplay::Start() {
    stateManager.Configure(this);
    stateManager.AddState(GameState::Init, std::make_unique<InitState>());
    stateManager.AddState(GameState::Play, std::make_unique<PlayState>());
    stateManager.AddState(GameState::Win, std::make_unique<WinState>());
    stateManager.AddState(GameState::Lose, std::make_unique<LoseState>());
    ChangeState(GameState::Init);
}

void Gameplay::Update() { stateManager.UpdateExecute(); }

void Gameplay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // A run left in play (its scene unloaded, the app quitting) lets the saves go again.
    if (stateManager.CurrentStateKey() == GameState::Play && !Profile::ShuttingDown())
        if (Profile* profile = Profile::Instance()) profile->HoldSaves(false);
    Unregister(this);
}

void Gameplay::ChangeState(GameState state) { stateManager.ChangeState(state); }

// --- the run's phases ---

void Gameplay::Init() {
    engine::RenderSettings& render = engine::RenderSettings::Get();
    render.fogStartDistance = GameConstanst::FogStartDistanceFar;
    render.fogEndDistance = GameConstanst::FogEndDistanceFar;

    Finished = false;
    if (cameraController) cameraController->ChaseEnable = true;
    ::Character* snake = Character();
    if (snake) snake->SetSnakeEnable(true);

    if (!SetUpLevel()) return;
    ::Level* current = Level();
    current->Init();
    LevelPart* first = current->CurrentPart();
    PrepareGemFlights();
    // A run's first gem or jump plays its sound from memory, not from the disk.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Preload();
    std::vector<BabyElement*> pickups;
    current->GetGameObject()->GetComponentsInChildren(pickups, true);
    if (snake) {
        snake->Init(current->SnakeLength());
        // Every baby on the road may join: its follower is made now, not when it is reached.
        snake->PrepareForPlay(int(pickups.size()));
        if (first) snake->MoveTo(first->GetPointAtTime(GameConstanst::StartPosition / first->Length()));
        if (cameraController && snake->FlowCamera())
            cameraController->ChaseImmediate(snake->FlowCamera()->GetTransform());
    }
    // From here on the run shows what was made so far: room for the tweens and routines it
    // can start (a few on every baby at once, and the road's own), and for every renderer,
    // label, effect and animator of the scene to be shown.
    const size_t babies = pickups.size() + size_t(std::max(current->SnakeLength(), 0)) + 1;
    engine::Tweens::Reserve(TWEENS_BESIDE_BABIES + TWEENS_PER_BABY * babies);
    engine::Routines::Reserve(ROUTINES_BESIDE_BABIES + babies);
    engine::RenderWorld::Get().PrepareForPlay();
    // The pick-ups' effects stay behind under the run's object or the pool's when their
    // element is gone: room for one from each element of the level.
    std::vector<Element*> elements;
    current->GetGameObject()->GetComponentsInChildren(elements, true);
    for (engine::GameObject* keeper : {GetGameObject(), ElementUtils::PoolObject()})
        if (keeper) keeper->ReserveChildren(keeper->ChildCount() + elements.size());
    Speed = PartSpeed();
    // The finish multiplier is shared by every balloon of the level.
    BonusCoinElement::XCount = 1;

    if (levelProgressText) levelProgressText->text = std::to_string(ProfileLevel());
    SetActive(ParentOf(progressArrow.Get()), false);
    if (finishStage) {
        engine::GameObject* podium = finishStage->GetGameObject();
        // The landing moves the snake and the babies let go at the finish onto the podium.
        podium->ReserveChildren(podium->ChildCount() + finishStage->BabyPoints().size() + 1);
        podium->SetActive(false);
    }
    OpenStartScreen();
    if (globalGemText) globalGemText->text = std::to_string(GemTotal());
}

void Gameplay::OpenStartScreen() {
    if (RunScreens* own = screens.Get()) return own->OnRunReady();
    if (SceneMaster* master = SceneMaster::Instance()) master->OpenScene(SceneID::Home);
}

void Gameplay::OpenEndScreen(bool won) {
    if (RunScreens* own = screens.Get()) return own->OnRunOver(won);
    if (SceneMaster* master = SceneMaster::Instance()) master->OpenScene(SceneID::Result);
}

void Gameplay::Play() {
    if (::Character* snake = Character()) snake->SwitchAnimation(BabyTrigger::Running);
    SetActive(ParentOf(progressArrow.Get()), true);
    ChangeState(GameState::Play);
}

void Gameplay::Win() {
    SetActive(GrandparentOf(globalGemText.Get()), false);
    SetActive(ParentOf(progressArrow.Get()), false);
    ChangeState(GameState::Win);
}

void Gameplay::Lose() { ChangeState(GameState::Lose); }

void Gameplay::DoFrame() {
    ::Level* current = Level();
    if (!Finished && current) current->DoFrame();
    if (::Character* snake = Character()) {
        snake->DoFrame();
        // The camera holds still while the snake is thrown back, so the hit reads as a jolt.
        if (!snake->HitObstacle() && cameraController && snake->FlowCamera())
            cameraController->Chase(snake->FlowCamera()->GetTransform());
    }
    UpdateProgressArrow();
}

void Gameplay::UpdateProgressArrow() {
    engine::RectTransform* arrow = progressArrow.Get();
    const ::Level* current = Level();
    if (!arrow || !current) return;
    // A level without length (a single plain finish flight) counts as not yet started.
    const float t =
        current->Length() > 0 ? engine::Clamp01(current->GlobalTravelDistance() / current->Length()) : 0.0f;
    arrow->SetAnchoredPosition({PROGRESS_BAR_LENGTH * t, arrow->AnchoredPosition().y});
}

// --- speed ---

float Gameplay::PartSpeed() const {
    const ::Level* current = Level();
    const LevelPart* part = current ? current->CurrentPart() : nullptr;
    return part ? part->Speed() : Speed;
}

engine::Routine Gameplay::SpeedRoutine(float target, float duration) {
    Speed = target;
    co_await engine::WaitForSeconds{duration};
    // Back to the speed of whatever part the snake is on by now, not the one it started on.
    Speed = PartSpeed();
}

void Gameplay::SpeedUp() {
    // Not remembered: boosts overlap, and the first to end resets the speed for all of them.
    StartRoutine(SpeedRoutine(PartSpeed() * SPEED_UP_FACTOR, SPEED_UP_TIME));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("DM-CGS-15", 1.0f);
}

void Gameplay::SpeedDown(bool autoReset) {
    const float target = PartSpeed() * SPEED_DOWN_FACTOR;
    // Already slowed (or slower): keep the running timer instead of restarting it.
    if (Speed <= target) return;
    StopRoutine(speedDownRoutine);
    speedDownRoutine = {};
    if (autoReset) {
        speedDownRoutine = StartRoutine(SpeedRoutine(target, SPEED_DOWN_TIME));
        return;
    }
    Speed = target;
}

// --- level set-up ---

int Gameplay::ChooseLevelNumber() const {
    const int n = ProfileLevel();
    if (n <= levelCount) return n;
    // Past the last designed level every set-up draws again; levelCount itself is never drawn.
    return engine::Random::Range(FIRST_LEVEL, levelCount);
}

bool Gameplay::SetUpLevel() {
    engine::GameObject* self = GetGameObject();
    engine::GameObject* copy = nullptr;
    if (const ::Level* designed = level.Get()) {
        copy = engine::Instantiate(*designed->GetGameObject(), self);
    } else {
        const int n = ChooseLevelNumber();
        std::string error;
        std::shared_ptr<const engine::GameObject> loaded = AssetManager::Instance()->GetLevel(n, error);
        if (!loaded && n != FIRST_LEVEL) {
            // A run must always be playable: a hole in the level list falls back to level 1.
            engine::Log::Error(engine::Format("Level {0} cannot be set up ({1}); playing level {2} instead",
                                              n, error.empty() ? "no such level" : error, FIRST_LEVEL));
            error.clear();
            loaded = AssetManager::Instance()->GetLevel(FIRST_LEVEL, error);
        }
        if (!loaded) {
            engine::Log::Error(engine::Format("Cannot set up a run: level {0} cannot be loaded ({1})",
                                              FIRST_LEVEL, error.empty() ? "no such level" : error));
            if (engine::Engine* running = engine::Engine::Current()) running->Quit(NO_LEVEL_EXIT_CODE);
            return false;
        }
        copy = engine::Instantiate(*loaded, self);
    }
    level = copy ? copy->GetComponent<::Level>() : nullptr;
    return static_cast<bool>(level);
}

void Gameplay::Fields(engine::FieldVisitor& v) {
    v("mainCamera", mainCamera);
    v("character", character);
    v("level", level);
    v("cameraController", cameraController);
    v("flyElementGroup", flyElementGroup);
    v("finishStage", finishStage);
    v("screens", screens);
    v("progressArrow", progressArrow);
    v("levelProgressText", levelProgressText);
    v("globalGemText", globalGemText);
    v("gemImage", gemImage);
    v("keyGroup", keyGroup);
    v("levelCount", levelCount);
    v("elementAnalysis", elementAnalysis);
}
