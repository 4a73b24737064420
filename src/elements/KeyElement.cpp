/*
 * The effect stays hidden from Init until contact, which adds a key to the profile, shows the
 * count, releases the effect and hides the key.
 */
#include "elements/KeyElement.h"

#include "elements/ElementUtils.h"
#include "platform/audio/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "profile/Profile.h"
#include "track/RunControl.h"

namespace {
constexpr const char* KEY_SOUND = "DM-CGS-45";
constexpr float KEY_VOLUME = 0.5f;
} // namespace

void KeyElement::Init() {
    if (engine::GameObject* effect = fx.Get()) effect->SetActive(false);
}

void KeyElement::OnHit(engine::GameObject* /*collider*/) {
    // The add saturates: a count at its type's maximum stays there instead of overflowing.
    if (Profile* profile = Profile::Instance())
        profile->SetKeyAmount(engine::SaturatingAdd(profile->KeyAmount(), 1));
    if (RunControl* run = ElementUtils::Run()) run->ShowKeyAmount();
    // The pool's object outlives the level, so the effect plays on after the key is gone.
    ElementUtils::ReleaseEffect(fx.Get(), ElementUtils::PoolObject());
    // Hidden only after the effect is handed over; an effect still parented to the key would
    // vanish with it.
    GetGameObject()->SetActive(false);
    ElementUtils::PlaySound(KEY_SOUND, KEY_VOLUME);
    engine::Haptics::Selection();
}

void KeyElement::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("fx", fx);
}
