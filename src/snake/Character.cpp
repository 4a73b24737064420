#include "snake/Character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/CoolPool.h"
#include "platform/audio/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "profile/SoundManager.h"
#include "rules/GameConstanst.h"
#include "skins/SkinModel.h"
#include "snake/Baby.h"
#include "track/Level.h"
#include "track/LevelPart.h"
#include "track/RunControl.h"

using engine::GameObject;

namespace {
// Pop-ups sit a little above the head and vanish after a while; the explosion lasts longer.
constexpr engine::Vec3 POP_UP_OFFSET{0, 0.2f, 0};
constexpr float POP_UP_TIME = 1.5f;
// Colliders one frame's hit test can find, with room to spare.
constexpr size_t HITS_KEPT = 64;
constexpr float EXPLODE_TIME = 2.0f;
// The bounce wave: each follower's pulse, and the pause before the next one starts.
constexpr float BOUNCE_PULSE_TIME = 0.065f;
constexpr float BOUNCE_STEP_TIME = 0.04f;
// Sounds of a gain and a loss.
constexpr const char* INCREASE_SOUND = "DM-CGS-21";
constexpr float INCREASE_VOLUME = 0.3f;
constexpr const char* DECREASE_SOUND = "DM-CGS-01";
constexpr float DECREASE_VOLUME = 0.5f;

engine::Vec3 WorldPosition(const engine::GameObject* go) { return go->GetTransform().Position(); }
engine::Vec3 WorldPosition(const Baby* baby) { return baby->GetTransform().Position(); }

void TintEffect(engine::GameObject* effect, engine::Rgba color) {
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->startColor = color;
}
} // namespace

// --- set-up -----------------------------------------------------------------------------

void Character::Init(int StartLength) {
    roadWith = RoadWidth() - RADIUS;
    Baby* leader = body.Get();
    if (leader) leader->RefreshModel();
    TintExplosion();
    FillPools(POOLED_COPIES, POOLED_COPIES);
    if (GameObject* h = head.Get()) positions.push_back(WorldPosition(h));
    for (int i = 0; i < StartLength; ++i) Increase(false);
    UpdateAmountText(Length());
    SwitchAnimation(BabyTrigger::Idle);
    jumping = false;
}

void Character::PrepareForPlay(int pickups) {
    const Baby* leader = body.Get();
    if (!leader) return;
    spareBodies.reserve(spareBodies.size() + size_t(std::max(pickups, 0)));
    for (int i = 0; i < pickups; ++i) {
        Baby* spare = engine::Instantiate(*leader, GetGameObject()->Parent());
        if (!spare) break;
        spare->Init();
        spare->GetGameObject()->SetActive(false);
        spareBodies.emplace_back(spare);
    }
    // The chain and its trail grow to their longest without asking for more room.
    const size_t longest = bodyParts.size() + spareBodies.size();
    // A wall can take the whole chain in a second or two, faster than the explosions (2 s)
    // and pop-ups (1.5 s) go back to the pools, and a break obstacle's explosion does not go
    // back at all: one explosion and one loss pop-up for every baby the chain can lose (and a
    // pop-up for the loss that ends the run), one gain pop-up for every pick-up.
    const int losses = std::max(POOLED_COPIES, int(longest) + 1);
    const int gains = std::max(POOLED_COPIES, int(spareBodies.size()));
    FillPools(losses, gains);
    bodyParts.reserve(longest);
    freeBabies.reserve(longest);
    positions.reserve(longest + 1);
    hitElement.reserve(HITS_KEPT);
    // Any baby may catch a gem at the finish and then drift off beside the snake, and every
    // pop-up ends up over the head: room for all of that under their new parents.
    if (Baby* first = body.Get()) first->MakeRoomForGem();
    for (const auto& follower : bodyParts)
        if (Baby* baby = follower.Get()) baby->MakeRoomForGem();
    for (const auto& spare : spareBodies)
        if (Baby* baby = spare.Get()) baby->MakeRoomForGem();
    GameObject& root = *GetGameObject();
    root.ReserveChildren(root.ChildCount() + longest + 1);
    // Every pop-up shows over the head.
    if (GameObject* h = head.Get()) h->ReserveChildren(h->ChildCount() + size_t(losses + gains));
}

void Character::FillPools(int losses, int gains) {
    CoolPool* pool = CoolPool::Instance();
    if (!pool) return;
    pool->Init(EXPLODE_BABY_TAG, explodeFX.Get(), losses);
    pool->Init(DECREASE_ANIMATION_TAG, decreaseAnimation.Get(), losses);
    pool->Init(INCREASE_ANIMATION_TAG, increaseAnimation.Get(), gains);
}

void Character::TintExplosion() {
    const Baby* leader = body.Get();
    const SkinModel* model = leader ? leader->Model() : nullptr;
    engine::GameObject* effect = explodeFX.Get();
    if (!model) return;
    explosionColor = model->mainColor;
    if (!effect) return;
    TintEffect(effect, *explosionColor);
    TintEffect(effect->Child(0), *explosionColor);
}

// --- per frame ----------------------------------------------------------------------------

void Character::DoFrame() {
    if (!snakeEnable) return;
    Move();
    HitTest();
}

void Character::Move() {
    GameObject* h = head.Get();
    if (positions.empty() || !h) return;
    const LevelPart* part = CurrentPart();
    inAirLine = part && part->IsAirLine();

    const float d = bodyDistance;
    const engine::Vec3 headPosition = WorldPosition(h);
    float m = engine::Distance(headPosition, positions[0]);
    // At most one new trail point per frame: a head that outruns the trail pulls every
    // follower onto its front point until it slows down.
    if (m > d) {
        runDirection = engine::Normalize(headPosition - positions[0]);
        const engine::Vec3 next = positions[0] + runDirection * d;
        // One point in at the front, the oldest out at the back, in place.
        std::rotate(positions.rbegin(), positions.rbegin() + 1, positions.rend());
        positions[0] = next;
        m -= d;
    }
    LookAlongChain();

    const float fraction = m / d;
    for (size_t i = 0; i < bodyParts.size(); ++i) PlaceFollower(i, fraction);

    if (Baby* leader = body.Get())
        leader->UpdateGroundDistance(inAirLine ? GameConstanst::FlyHeight
                                               : h->GetTransform().LocalPosition().y);
    FaceLabelToCamera();
}

void Character::PlaceFollower(size_t i, float fraction) {
    Baby* baby = bodyParts[i].Get();
    if (!baby || i + 1 >= positions.size()) return;
    engine::Transform& t = baby->GetTransform();
    const engine::Vec3 position = engine::Lerp(positions[i + 1], positions[i], fraction);
    t.SetPosition(position);
    if (const auto ground = FollowerGroundDistance(i, position)) baby->UpdateGroundDistance(*ground);

    // Each follower looks at the one in front from the one behind; the one behind has not
    // been moved yet this frame, which is what gives the chain its lag in the bends.
    if (i + 1 == bodyParts.size()) {
        t.SetRotation(head->GetTransform().Rotation());
        return;
    }
    if (const Baby* behind = bodyParts[i + 1].Get())
        t.SetRotation(engine::Quat::LookRotation(engine::Normalize(position - WorldPosition(behind)),
                                                 engine::Vec3::Up()));
}

std::optional<float> Character::FollowerGroundDistance(size_t i, engine::Vec3 position) const {
    if (inAirLine) return GameConstanst::FlyHeight;
    const Level* level = CurrentLevel();
    const LevelPart* part = level ? level->CurrentPart() : nullptr;
    if (!part) return std::nullopt;
    // Measured on the current part even for a follower still on the previous one: it is then
    // compared with the current part's start, as the clamp puts it there.
    const float t = engine::Clamp01((level->TravelDistance() - bodyDistance * float(i + 1)) / part->Length());
    const engine::Vec3 ground = part->GetPointAtTime(t);
    const engine::Vec3 up = part->GetDirectionAtTime(t) * engine::Vec3::Up();
    return std::abs(engine::Dot(position - ground, up));
}

void Character::LookAlongChain() {
    GameObject* h = head.Get();
    if (!h) return;
    const Baby* front = bodyParts.empty() ? nullptr : bodyParts[0].Get();
    if (!front) {
        h->GetTransform().SetLocalRotation(engine::Quat::Identity());
        return;
    }
    const engine::Vec3 along = engine::Normalize(WorldPosition(h) - WorldPosition(front));
    h->GetTransform().SetRotation(engine::Quat::LookRotation(along, engine::Vec3::Up()));
}

void Character::FaceLabelToCamera() {
    engine::TextMesh* label = amountText.Get();
    // The camera that shows the snake: the chase camera on the road, the podium's once the
    // landing has switched to it (it reads mirrored from any other side).
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) camera = mainCamera.Get();
    if (label && camera) label->GetTransform().SetRotation(camera->GetTransform().Rotation());
}

// --- growing and shrinking ------------------------------------------------------------------

void Character::Increase(bool bounce) {
    const Baby* leader = body.Get();
    GameObject* h = head.Get();
    if (!leader || !h) return;
    // A follower made ahead, or a copy of the leader now: either brings the leader's model
    // and skin, and its run-time state starts fresh.
    Baby* baby = nullptr;
    while (!baby && !spareBodies.empty()) {
        baby = spareBodies.back().Get();
        spareBodies.pop_back();
    }
    if (baby) {
        baby->GetGameObject()->SetActive(true);
    } else {
        baby = engine::Instantiate(*leader, GetGameObject()->Parent());
        if (!baby) return;
        baby->Init();
    }
    bodyParts.emplace_back(baby);

    const engine::Vec3 position =
        h->GetTransform().TransformPoint({0, 0, -bodyDistance * float(bodyParts.size())});
    baby->GetTransform().SetPosition(position);
    positions.push_back(position);
    baby->GetGameObject()->SetName("Body " + std::to_string(Length()));
    UpdateAmountText(Length());
    if (!bounce) return;
    StartRoutine(CRScaleAllBodies());
    IncreaseAnimation();
}

GameObject* Character::Decrease(bool autoResetSpeed) {
    DecreaseAnimation();
    if (RunControl* run = RunControl::Current()) run->SpeedDown(autoResetSpeed);
    if (bodyParts.size() >= 2) return DecreaseSecond();
    if (bodyParts.size() == 1) return DecreaseOnly();
    if (RunControl* run = RunControl::Current()) run->Lose();
    return nullptr;
}

GameObject* Character::DecreaseSecond() {
    GameObject* h = head.Get();
    if (!h) return nullptr;
    const engine::Vec3 front = WorldPosition(bodyParts[0].Get());
    Baby* lost = bodyParts[1].Get();
    if (lost) {
        lost->GetTransform().SetPosition(WorldPosition(h));
        lost->Explode();
    }
    ThrowBack();
    positions[0] = positions[1];
    h->GetTransform().SetPosition(front);

    GameObject* effect = SpawnExplosion(AheadOfHead());
    bodyParts.erase(bodyParts.begin() + 1);
    positions.erase(positions.begin() + 1);
    Move();
    LookAlongChain();
    hitObstacleTime = engine::Time::RealtimeSinceStartup();
    UpdateAmountText(Length());
    if (CoolPool* pool = CoolPool::Instance()) pool->Despawn(EXPLODE_BABY_TAG, effect, EXPLODE_TIME);
    return lost ? lost->GetGameObject() : nullptr;
}

GameObject* Character::DecreaseOnly() {
    GameObject* h = head.Get();
    if (!h) return nullptr;
    Baby* lost = bodyParts[0].Get();
    if (lost) {
        lost->GetTransform().SetPosition(WorldPosition(h));
        lost->Explode();
    }
    ThrowBack();
    bodyParts.erase(bodyParts.begin());
    positions.pop_back();
    Move();
    hitObstacleTime = engine::Time::RealtimeSinceStartup();
    UpdateAmountText(1);
    // Left to the pool's reuse rules: the next spawn takes it once it is hidden.
    SpawnExplosion(WorldPosition(h));
    return lost ? lost->GetGameObject() : nullptr;
}

GameObject* Character::DecreaseLast() {
    DecreaseAnimation();
    if (bodyParts.empty()) {
        if (RunControl* run = RunControl::Current()) run->Lose();
        return nullptr;
    }
    Baby* lost = bodyParts.back().Get();
    bodyParts.pop_back();
    positions.pop_back();
    UpdateAmountText(Length());
    SpawnExplosion(AheadOfHead());
    if (!lost) return nullptr;
    lost->GetTransform().SetPosition(positions[0]);
    return lost->GetGameObject();
}

void Character::FreeFirst() {
    if (!bodyParts.empty()) {
        freeBabies.push_back(bodyParts.front());
        bodyParts.erase(bodyParts.begin());
    }
    // A point goes even without a follower: the last balloon empties the trail, which stops
    // Move for the landing.
    if (positions.empty()) return;
    positions.pop_back();
    UpdateAmountText(Length());
}

void Character::ForceFlow() {
    hitObstacleTime = 0;
    hitObstacle = false;
}

void Character::ThrowBack() {
    RunControl* run = RunControl::Current();
    Level* level = run ? run->Level() : nullptr;
    if (level) level->ThrowBack(bodyDistance);
}

engine::Vec3 Character::AheadOfHead() const {
    const GameObject* h = head.Get();
    if (!h) return engine::Vec3::Zero();
    const engine::Transform& t = h->GetTransform();
    // About where the head was before the throw-back, one metre up.
    return t.Position() + forward * bodyDistance + t.Up();
}

GameObject* Character::SpawnExplosion(engine::Vec3 position) {
    CoolPool* pool = CoolPool::Instance();
    GameObject* effect = pool ? pool->Spawn(EXPLODE_BABY_TAG) : nullptr;
    if (!effect) return nullptr;
    effect->GetTransform().SetPosition(position);
    // The pool outlives the run: a copy made in an earlier run was tinted for the skin worn
    // then. Its particles start on its next update, so the colour set here is the one shown.
    if (explosionColor) {
        TintEffect(effect, *explosionColor);
        TintEffect(effect->Child(0), *explosionColor);
    }
    return effect;
}

// --- effects and labels ---------------------------------------------------------------------

engine::Routine Character::CRScaleAllBodies() {
    // The count is read at every step: a follower removed meanwhile shortens the wave.
    for (size_t i = 0; i < bodyParts.size(); ++i) {
        if (Baby* baby = bodyParts[i].Get()) baby->Scale(bodyPartScaleFactor, BOUNCE_PULSE_TIME);
        co_await engine::WaitForSeconds{BOUNCE_STEP_TIME};
    }
}

void Character::IncreaseAnimation() { PopUp(INCREASE_ANIMATION_TAG, INCREASE_SOUND, INCREASE_VOLUME); }

void Character::DecreaseAnimation() {
    ++losses;
    PopUp(DECREASE_ANIMATION_TAG, DECREASE_SOUND, DECREASE_VOLUME);
}

void Character::PopUp(const char* tag, const char* sound, float volume) {
    CoolPool* pool = CoolPool::Instance();
    GameObject* popUp = pool ? pool->Spawn(tag) : nullptr;
    if (popUp) {
        popUp->SetActive(true);
        popUp->SetParent(head.Get(), false);
        popUp->GetTransform().SetLocalPosition(POP_UP_OFFSET);
        pool->Despawn(tag, popUp, POP_UP_TIME);
    }
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySFX(sound, volume);
    engine::Haptics::Light();
}

void Character::UpdateAmountText(int amount) {
    engine::TextMesh* label = amountText.Get();
    if (!label) return;
    GameObject* own = label->GetGameObject();
    GameObject* shown = own->Parent() ? own->Parent() : own;
    shown->SetActive(amount > 1);
    label->text = std::to_string(amount);
}

void Character::SwitchAnimation(BabyTrigger trigger) {
    if (Baby* leader = body.Get()) leader->SwitchAnimation(trigger);
    for (const auto& follower : bodyParts)
        if (Baby* baby = follower.Get()) baby->SwitchAnimation(trigger);
}

void Character::MoveTo(engine::Vec3 target) { GetTransform().SetPosition(target); }

// --- lookups --------------------------------------------------------------------------------

Baby* Character::LeaderBaby() const { return body.Get(); }

Level* Character::CurrentLevel() {
    const RunControl* run = RunControl::Current();
    return run ? run->Level() : nullptr;
}

LevelPart* Character::CurrentPart() {
    const Level* level = CurrentLevel();
    return level ? level->CurrentPart() : nullptr;
}

float Character::RoadWidth() {
    const RunControl* run = RunControl::Current();
    return run ? run->RoadWidth() : LevelPart::WIDTH;
}

void Character::Fields(engine::FieldVisitor& v) {
    v("head", head);
    v("body", body);
    v("flowCamera", flowCamera);
    v("amountText", amountText);
    v("bodyDistance", bodyDistance);
    v("swipeSpeed", swipeSpeed);
    v("radius", radius);
    v("explodeFX", explodeFX);
    v("increaseAnimation", increaseAnimation);
    v("decreaseAnimation", decreaseAnimation);
    v("mainCamera", mainCamera);
}
