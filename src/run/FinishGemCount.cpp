/*
 * Watches the balloon count each frame and, when it grows, starts a timed count from the number on
 * screen to the run's gem total. One age value drives both the text and the icon's scale, and a
 * negative age means idle.
 */
#include "run/FinishGemCount.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "elements/BonusCoinElement.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/Gameplay.h"

namespace {

// The number a counter shows, or `fallback` when its text is not one.
int Shown(const engine::UiText& text, int fallback) {
    int value = fallback;
    const char* end = text.text.data() + text.text.size();
    const auto [ptr, ec] = std::from_chars(text.text.data(), end, value);
    // The whole text must be a number: "12a" gives the fallback, as does an empty text.
    return ec == std::errc() && ptr == end ? value : fallback;
}

} // namespace

// Balloons already counted at this point start no count; an XCount of 1 means none caught.
void FinishGemCount::Start() { takenIn = std::max(0, BonusCoinElement::XCount - 1); }

void FinishGemCount::Update() {
    const Gameplay* game = run.Get();
    engine::UiText* text = counter.Get();
    if (!game || !text) return;
    const int caught = std::max(0, BonusCoinElement::XCount - 1);
    if (caught > takenIn) {
        takenIn = caught;
        // Starting from the shown number keeps a catch in mid-count smooth: at 15 on the way from
        // 10 to 20, a new total of 25 counts 15 to 25.
        from = Shown(*text, game->GemTotal());
        to = game->GemTotal();
        age = 0.0f;
    }
    if (age < 0.0f) return;
    age += engine::Time::UnscaledDeltaTime();
    // A countTime of zero or less jumps straight to the end.
    const float t = countTime > 0.0f ? std::clamp(age / countTime, 0.0f, 1.0f) : 1.0f;
    text->text = std::to_string(from + int(std::lround(float(to - from) * t)));
    if (engine::UiImage* image = icon.Get()) {
        // Shrinks from pulse back to 1: with 1.3, halfway gives 1.15.
        const float scale = 1.0f + (pulse - 1.0f) * (1.0f - t);
        image->GetGameObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    // Stops only after t = 1 has been drawn, so the exact total and the normal scale stay on
    // screen.
    if (t >= 1.0f) age = -1.0f;
}

void FinishGemCount::Fields(engine::FieldVisitor& v) {
    v("countTime", countTime);
    v("pulse", pulse);
    v("run", run);
    v("counter", counter);
    v("icon", icon);
}
