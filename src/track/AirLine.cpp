/*
 * Shapes a flight from the air line's own position to the next part's start, with a height curve
 * added on top. Init turns the line to the previous part's out direction and then lays its
 * elements along that path, so both neighbours must be linked and placed beforehand. Enter and
 * Exit only play the sound and drive the wings of the run's snake.
 */
#include "track/AirLine.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "profile/SoundManager.h"
#include "track/Element.h"
#include "track/FlyPoint.h"
#include "track/TrackSnake.h"

using engine::Quat;
using engine::Vec3;

void AirLine::Init() {
    const LevelPart* backward = Backward.Get();
    if (!backward || !Next) return;
    engine::Transform& own = GetTransform();
    // Must come before the loop, because the elements' local points are measured in this rotation.
    own.SetRotation(Quat::LookRotation(backward->OutDirection(), Vec3::Up()));
    const std::vector<Element*> elements = GetGameObject()->GetComponentsInChildren<Element>();
    const float count = static_cast<float>(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        // Dividing by the count keeps the last element short of 0.8: four elements get 0.2, 0.35,
        // 0.5 and 0.65.
        const float t = engine::Lerp(0.2f, 0.8f, static_cast<float>(i) / count);
        const Vec3 p = own.InverseTransformPoint(GetPointAtTime(t));
        engine::Transform& e = elements[i]->GetTransform();
        // Keeps the designed sideways offset; only height and forward distance follow the flight.
        e.SetLocalPosition({e.LocalPosition().x, p.y, p.z});
    }
}

Vec3 AirLine::GetPointAtTime(float t) const {
    return FlyPoint(GetTransform().Position(), LandingPoint(), flyCurve, flyHeight, t);
}

Quat AirLine::GetDirectionAtTime(float /*t*/) const {
    return Quat::LookRotation(engine::Normalize(LandingPoint() - GetTransform().Position()), Vec3::Up());
}

Vec3 AirLine::EndPoint() const { return GetTransform().Position() + OutDirection() * length; }

Vec3 AirLine::OutDirection() const {
    const LevelPart* backward = Backward.Get();
    return backward ? backward->OutDirection() : GetTransform().Forward();
}

void AirLine::Enter() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(TAKE_OFF_SOUND, 1.0f);
    if (TrackSnake* snake = RunSnake()) snake->OpenWings();
}

void AirLine::Exit() {
    if (TrackSnake* snake = RunSnake()) snake->CloseWings();
}

Vec3 AirLine::LandingPoint() const {
    const LevelPart* next = Next.Get();
    return next ? next->GetTransform().Position() : EndPoint();
}

void AirLine::Fields(engine::FieldVisitor& v) {
    LevelPart::Fields(v);
    v("length", length);
    v("flyCurve", flyCurve);
    v("flyHeight", flyHeight);
}
