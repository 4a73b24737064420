/*
 * Lays out the finish flight's balloons once, then fades them while the part is current. Init
 * finds the balloons, places them by GetPointAtTime and stores them in bonusElements, the list
 * that Activate and FadeBonusElements later walk. Enter raises the active flag through Activate,
 * and Update does nothing until then. Positions come from FlyPoint, along a line whose end follows
 * from the object's forward axis and length.
 */
#include "track/FinishLine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "profile/SoundManager.h"
#include "track/FinishBalloon.h"
#include "track/FlyPoint.h"
#include "track/TrackSnake.h"

using engine::Quat;
using engine::Vec3;

void FinishLine::Init() {
    active = false;
    bonusElements.clear();
    engine::Transform& own = GetTransform();
    // Inactive balloons are included, so ones already hidden in the level are laid out too.
    const std::vector<FinishBalloon*> balloons =
        GetGameObject()->GetComponentsInChildren<FinishBalloon>(true);
    for (size_t i = 0; i < balloons.size(); ++i) {
        FinishBalloon* balloon = balloons[i];
        bonusElements.emplace_back(balloon);
        balloon->PrepareFade();
        const float index = static_cast<float>(i);
        // Converts a track distance to part time: with start 25, spacing 5 and length 100, the
        // third balloon gets (25 + 10) / 100 = 0.35. The result is in this object's space and is
        // used as the balloon's local position, so a balloon is expected directly below this
        // object.
        const Vec3 p = own.InverseTransformPoint(GetPointAtTime((start + spacing * index) / length));
        engine::Transform& t = balloon->GetTransform();
        // Scattered sideways 2 m to the left and 1 m to the right of the fly line, on purpose
        // not symmetric.
        t.SetLocalPosition({engine::Random::Range(-2.0f, 1.0f), p.y, p.z});
        // Each balloon is 1% of the base size larger than the one before: X1 has scale 1.0, X11
        // has 1.1.
        t.SetLocalScale(Vec3::One() * (1.0f + 0.01f * index));
        balloon->SetText(engine::Format("X{0}", i + 1));
        if (!colors.empty()) balloon->GetGameObject()->SetActive(false);
    }
}

Vec3 FinishLine::GetPointAtTime(float t) const {
    return FlyPoint(GetTransform().Position(), EndPoint(), flyCurve, flyHeight, t);
}

Quat FinishLine::GetDirectionAtTime(float /*t*/) const {
    return Quat::LookRotation(OutDirection(), Vec3::Up());
}

Vec3 FinishLine::EndPoint() const { return GetTransform().Position() + OutDirection() * length; }

Vec3 FinishLine::OutDirection() const { return engine::Normalize(GetTransform().Forward()); }

void FinishLine::Enter() {
    Activate();
    if (TrackSnake* snake = RunSnake()) snake->OpenWings();
}

void FinishLine::Update() {
    if (!active) return;
    const TrackSnake* snake = RunSnake();
    const engine::GameObject* head = snake ? snake->Head() : nullptr;
    if (head) FadeBonusElements(head->GetTransform().Position());
}

void FinishLine::FadeBonusElements(Vec3 head) {
    // With distances 20 and 25, a balloon 22 m from the head is 2 m into a 5 m fade and gets
    // opacity 0.6.
    const float fade = maxFogDistance - minFogDistance;
    for (const engine::Ref<FinishBalloon>& b : bonusElements) {
        FinishBalloon* balloon = b.Get();
        if (!balloon) continue;
        const float beyond = engine::Distance(balloon->GetTransform().Position(), head) - minFogDistance;
        // Equal fog distances would divide by zero: the balloon then switches at that distance.
        const float opacity =
            fade > 0.0f ? 1.0f - engine::Clamp01(beyond / fade) : (beyond <= 0.0f ? 1.0f : 0.0f);
        balloon->SetAlpha(opacity);
    }
}

// Level enters its last part a second time when the run is won, so this must bear being repeated.
void FinishLine::Activate() {
    active = true;
    for (const engine::Ref<FinishBalloon>& b : bonusElements)
        if (FinishBalloon* balloon = b.Get()) balloon->GetGameObject()->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(TAKE_OFF_SOUND, 1.0f);
}

void FinishLine::Fields(engine::FieldVisitor& v) {
    LevelPart::Fields(v);
    v("flyCurve", flyCurve);
    v("flyHeight", flyHeight);
    v("length", length);
    v("colors", colors);
    v("start", start);
    v("spacing", spacing);
    v("minFogDistance", minFogDistance);
    v("maxFogDistance", maxFogDistance);
}
