/*
 * Polls the profile's key count every frame and redraws the slots only when it differs from the
 * count last drawn.
 */
#include "screens/KeySlots.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "profile/Profile.h"

namespace {

int Held() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->KeyAmount() : 0;
}

} // namespace

void KeySlots::OnEnable() { Show(Held()); }

void KeySlots::Update() {
    if (const int held = Held(); held != shown) Show(held);
}

void KeySlots::Show(int held) {
    shown = held;
    // With 2 keys and three slots, icons 0 and 1 show and icon 2 hides.
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::GameObject* key = keys[i].Get()) key->SetActive(int(i) < held);
}

void KeySlots::Fields(engine::FieldVisitor& v) { v("keys", keys); }
