#pragma once
// The run controller: one object in the game scene that owns one run from its set-up to its
// end. It steps the run's state machine once per frame, makes the level from its template,
// places the snake and the camera, and carries the values the rest of the run shares.
//
// Accessors are named after what they return (Camera(), Character(), Level(), FinishStage()),
// as the rest of the game calls them; inside this class the game types those names shadow are
// spelled with a leading :: (::Character*), which keeps every caller's spelling plain.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/StateManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec3.h"
#include "run/RunScreens.h"
#include "track/RunControl.h"

class CameraController;
class Character;
class ElementAnalysis;
class FinishStage;
class Level;
namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
class UiImage;
class UiText;
} // namespace engine

// The run's shared values (Finished, EarnedGem, Speed) are RunControl's, the face of the run
// that the level, the snake and the elements see.
class Gameplay : public engine::ComponentT<Gameplay, RunControl> {
public:
    // Keys of the run's state machine; only the first four are registered.
    enum class GameState : int32_t {
        Init = 0,
        Play = 1,
        Lose = 2,
        Win = 3,
        Pause = 4,
        Resume = 5,
        Revive = 6
    };

    // The current run controller; null while no game scene is loaded.
    static Gameplay* Instance;

    Gameplay();
    ~Gameplay() override;
    Gameplay(const Gameplay&) = delete;
    Gameplay& operator=(const Gameplay&) = delete;

    // Designer-set objects of the scene.
    engine::Camera* Camera() const;
    ::Character* Character() const;
    // The snake as the level sees it: Character().
    TrackSnake* Snake() const override;
    ::Level* Level() const override;
    ::FinishStage* FinishStage() const;
    engine::GameObject* FlyElementGroup() const;

    // True when the machine's current key is Play.
    bool IsPlaying() const;
    // True when the machine's current key is Win: the run has been won, through the landing or
    // by passing the end of the last part.
    bool IsWon() const;
    // What the gem counter shows: the profile's coins and this run's gems (held at the largest
    // count rather than wrapping).
    int32_t GemTotal() const;
    // Half the road's width on the level's current part (the steering limit).
    float RoadWidth() const override;

    // Hands over to the screens: before the run (the home screen, or `screens`) and after it
    // (the result screen, or `screens`).
    void OpenStartScreen();
    void OpenEndScreen(bool won);

    // Passes the key to the state machine.
    void ChangeState(GameState state);
    // Run set-up: fog, level choice and copy, snake, camera, HUD, then the home screen.
    void Init();
    // The player tapped to start: running animation, progress bar shown, Play state.
    void Play();
    // Hides the gem counter and progress bar and enters Win.
    void Win() override;
    // Enters Lose.
    void Lose() override;
    // One step of the run while playing: level, snake, camera, progress arrow.
    void DoFrame();
    // Starts the landing on the finish podium.
    void Land() override;
    // A speed-up pickup: 1.7 x the part speed for 5 s (several may run at once).
    void SpeedUp() override;
    // A lost baby: 0.8 x the part speed, for 1 s with autoReset, else until something sets it.
    void SpeedDown(bool autoReset) override;

    // A collected gem flies from the pickup to the gem counter.
    void OnCollectCoin(engine::GameObject* coinElement) override;
    // Pops the key panel in with the profile's key count, and fades it out 3.5 s later.
    void ShowKeyAmount() override;
    // A world point as a local point of an interface rectangle, seen through cam.
    static engine::Vec3 WorldToScreenSpace(engine::Vec3 worldPos, const engine::Camera& cam,
                                           const engine::RectTransform& area);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set objects
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<::Character> character;
    engine::Ref<::Level> level; // normally none: a test level copied instead of loading one
    engine::Ref<CameraController> cameraController;
    engine::Ref<engine::GameObject> flyElementGroup;
    engine::Ref<::FinishStage> finishStage;
    // The screens before and after the run; none: the home and result screens.
    engine::Ref<RunScreens> screens;

    // Designer-set HUD
    engine::Ref<engine::RectTransform> progressArrow; // its parent is the 610-unit bar
    engine::Ref<engine::UiText> levelProgressText;
    engine::Ref<engine::UiText> globalGemText; // its grandparent is the gem counter panel
    engine::Ref<engine::UiImage> gemImage;
    engine::Ref<engine::CanvasGroup> keyGroup;

    // Number of designed levels; later profile levels draw from 1..levelCount-1.
    int32_t levelCount = 1;
    // The level generator (an authoring tool): held, never used by the run.
    engine::Ref<ElementAnalysis> elementAnalysis;

    // Length of the progress bar in interface units.
    static constexpr float PROGRESS_BAR_LENGTH = 610.0f;

private:
    // Sets Speed to target, waits duration seconds of game time, then back to the part speed.
    engine::Routine SpeedRoutine(float target, float duration);
    // The profile's level, or a random designed level past the last one.
    int ChooseLevelNumber() const;
    // Loads and copies the level template (a broken one falls back to level 1).
    bool SetUpLevel();
    // Moves the progress arrow to the share of the level travelled.
    void UpdateProgressArrow();
    // The level's current part speed (Speed when there is no level).
    float PartSpeed() const;
    // The gem icons that fly to the counter, made at the run's set-up and used in turn.
    void PrepareGemFlights();
    engine::GameObject* NextGemFlight();

    // The run's state machine, owned here.
    StateManager<GameState> stateManager;
    // The slow-down routine, kept so a new slow-down can stop it.
    engine::RoutineHandle speedDownRoutine;
    std::vector<engine::Ref<engine::GameObject>> gemFlights;
    size_t nextGemFlight = 0;
};

// The key's name as the state machine prints it ("Play").
const char* EnumName(Gameplay::GameState state);
