#include "elements/ElementUtils.h"

#include <cmath>
#include <vector>

#include "foundation/CoolPool.h"
#include "platform/core/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/ParticleSystem.h"
#include "profile/SoundManager.h"
#include "snake/Character.h"
#include "track/RunControl.h"

namespace {
// The tumble of a knocked-off piece.
constexpr float TUMBLE_TIME = 0.5f;
constexpr int TUMBLE_TURNS_MIN = 30; // a whole factor from 30 to 89 of the random angles
constexpr int TUMBLE_TURNS_END = 90; // upper bound, excluded
constexpr float SHRINK_TIME = 0.5f;
} // namespace

RunControl* ElementUtils::Run() { return RunControl::Current(); }

Character* ElementUtils::Snake() {
    const RunControl* run = Run();
    // The run knows its snake as the level sees it; the elements act on the whole snake.
    return run ? dynamic_cast<Character*>(run->Snake()) : nullptr;
}

engine::GameObject* ElementUtils::PoolObject() {
    CoolPool* pool = CoolPool::Instance();
    return pool ? pool->GetGameObject() : nullptr;
}

void ElementUtils::PlaySound(std::string_view key, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(key, volume);
}

void ElementUtils::DisableColliders(engine::GameObject* root) {
    if (!root) return;
    root->ForEachComponentInChildren<engine::Collider>([](engine::Collider& c) { c.SetEnabled(false); },
                                                       true);
}

void ElementUtils::ReleaseEffect(engine::GameObject* effect, engine::GameObject* parent) {
    if (!effect) return;
    if (parent) effect->SetParent(parent, true);
    // The new parent outlives the element, often the whole game: the effect must end itself.
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
        particles->stopAction = engine::ParticleSystem::StopAction::Destroy;
    effect->SetActive(true);
}

int ElementUtils::ColumnIndex(const engine::Transform& element, engine::Vec3 worldPoint, float width,
                              int count) {
    // No columns, or columns without width: nothing lies under any point.
    if (count <= 0 || !(width > 0.0f)) return -1;
    const float x = element.InverseTransformPoint(worldPoint).x;
    const float row = width * float(count);
    return int(std::floor((x + row / 2.0f) / row * float(count)));
}

void ElementUtils::Tumble(engine::GameObject* piece, float shrinkDelay) {
    if (!piece) return;
    const float turns = float(engine::Random::Range(TUMBLE_TURNS_MIN, TUMBLE_TURNS_END));
    const engine::Vec3 angles = (engine::Random::Rotation() * engine::Vec3::One()) * turns;
    engine::Tween::LocalRotate(piece, angles, TUMBLE_TIME, engine::RotateMode::FastBeyond360);
    engine::Tween::Scale(piece, 0.0f, SHRINK_TIME).SetDelay(shrinkDelay);
}
