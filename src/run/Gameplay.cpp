#include "run/Gameplay.h"

#include "foundation/StateManager.h"
#include "platform/render/Camera.h"
#include "run/FinishStage.h"
#include "snake/Character.h"
#include "track/Level.h"

// Headers first: the bodies follow.

Gameplay* Gameplay::Instance = nullptr;

Gameplay::Gameplay() = default;
Gameplay::~Gameplay() = default;

engine::Camera* Gameplay::Camera() const { return mainCamera.Get(); }
::Character* Gameplay::Character() const { return character.Get(); }
::Level* Gameplay::Level() const { return level.Get(); }
::FinishStage* Gameplay::FinishStage() const { return finishStage.Get(); }
engine::GameObject* Gameplay::FlyElementGroup() const { return flyElementGroup.Get(); }

bool Gameplay::IsPlaying() const { return false; }
float Gameplay::RoadWidth() const { return 3.0f; }
void Gameplay::ChangeState(GameState) {}
void Gameplay::Init() {}
void Gameplay::Play() {}
void Gameplay::Win() {}
void Gameplay::Lose() {}
void Gameplay::DoFrame() {}

void Gameplay::SpeedUp() {}
void Gameplay::SpeedDown(bool) {}


void Gameplay::Awake() { Instance = this; }
void Gameplay::Start() {}
void Gameplay::Update() {}
void Gameplay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void Gameplay::Fields(engine::FieldVisitor&) {}
engine::Routine Gameplay::SpeedRoutine(float, float) { co_return; }
int Gameplay::ChooseLevelNumber() const { return 1; }
bool Gameplay::SetUpLevel() { return false; }
void Gameplay::UpdateProgressArrow() {}
float Gameplay::PartSpeed() const { return Speed; }
