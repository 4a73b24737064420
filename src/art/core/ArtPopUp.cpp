/*
 * Animates two texts from one clock: OnEnable resets the age and shows the first pose, Update
 * advances it, and both go through Show. Each pose is worked out from the stored rest values and
 * not from the last pose, so nothing drifts over repeated showings.
 */
#include "art/core/ArtPopUp.h"

#include <algorithm>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
// Share of the life over which it fades out, at the end.
constexpr float FADE_SHARE = 0.45f;
} // namespace

void ArtPopUp::Remember() {
    // A pop-up built in a live scene is shown before its labels are set: wait for them.
    if (remembered || !label) return;
    // Read once only: a later showing would find the position and alpha the animation left behind.
    remembered = true;
    if (const engine::TextMesh* l = label.Get()) labelRest = {l->GetTransform().LocalPosition(), l->color};
    if (const engine::TextMesh* s = shadow.Get()) shadowRest = {s->GetTransform().LocalPosition(), s->color};
}

void ArtPopUp::OnEnable() {
    Remember();
    age = 0.0f;
    Show(label.Get(), labelRest, 0.0f, 0.0f, 1.0f);
    Show(shadow.Get(), shadowRest, 0.0f, 0.0f, 1.0f);
}

void ArtPopUp::Update() {
    age += engine::Time::DeltaTime();
    const float scale = engine::EaseValue(engine::Ease::OutBack, age / popTime);
    const float fadeStart = lifetime * (1.0f - FADE_SHARE);
    // With a lifetime of 1 the fade starts at 0.55, and an age of 0.775 gives alpha 0.5.
    const float alpha = 1.0f - std::clamp((age - fadeStart) / (lifetime - fadeStart), 0.0f, 1.0f);
    Show(label.Get(), labelRest, scale, rise * age, alpha);
    Show(shadow.Get(), shadowRest, scale, rise * age, alpha);
}

void ArtPopUp::Show(engine::TextMesh* text, const Rest& rest, float scale, float lift, float alpha) {
    if (!text) return;
    engine::Transform& t = text->GetTransform();
    // Scaling the rest offset too makes the text grow out of its parent's origin.
    t.SetLocalPosition(rest.position * std::max(scale, 0.0f) + engine::Vec3{0.0f, lift, 0.0f});
    t.SetLocalScale(engine::Vec3::One() * std::max(scale, 0.0f));
    text->color = rest.color.WithAlpha(rest.color.a * alpha);
}

void ArtPopUp::Fields(engine::FieldVisitor& v) {
    v("label", label);
    v("shadow", shadow);
    v("rise", rise);
    v("popTime", popTime);
    v("lifetime", lifetime);
}
