/*
 * Shows a smoothed frame time on a panel toggled with F3, and offers shortcuts for testing: keys
 * that grow or shrink the snake, and steps to the next or previous level. Update smooths the time
 * even while the panel is hidden, so the reading is current when it opens.
 */
#include "run/GameDebug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Character.h"

std::string GameDebug::FrameText(float seconds) {
    // Guards the division below; 0.02 s reads "20.0 ms (50 fps)".
    if (seconds <= 0.0f) return "0.0 ms (0 fps)";
    char text[48];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", double(seconds) * 1000.0, 1.0 / double(seconds));
    return text;
}

void GameDebug::Update() {
    // Moves a tenth of the way to the newest frame time, so one frame 100 ms longer than the
    // average shifts it by only 10 ms. Unscaled time keeps slow motion out of it.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    if (engine::Input::GetKeyDown(engine::Key::F3) && panel) panel->SetActive(!panel->ActiveSelf());
    if (label && label->IsActiveAndEnabled()) label->text = FrameText(deltaTime);
    if (panel && panel->ActiveInHierarchy()) DevelopmentKeys();
}

// Reached only while the panel is visible; the keys also need a run in play with a snake.
void GameDebug::DevelopmentKeys() {
    Gameplay* run = Gameplay::Instance;
    Character* snake = run && run->IsPlaying() ? run->Character() : nullptr;
    if (!snake) return;
    if (engine::Input::GetKeyDown(engine::Key::A)) snake->Increase(true);
    if (engine::Input::GetKeyDown(engine::Key::R)) snake->Decrease(true);
}

void GameDebug::Next() { ChangeLevel(+1); }

void GameDebug::Prev() { ChangeLevel(-1); }

// Stores the new level before reloading the gameplay scene. Stepping back from level 1 stays at 1
// but still reloads, and the saturating add keeps the highest int from wrapping.
void GameDebug::ChangeLevel(int by) {
    Profile* profile = Profile::Instance();
    if (!profile) return;
    // There is no level 0 to go back to.
    profile->SetLevel(std::max(1, engine::SaturatingAdd(profile->Level(), by)));
    if (SceneMaster* screens = SceneMaster::Instance()) screens->ReloadScene(SceneID::Gameplay);
}

void GameDebug::Fields(engine::FieldVisitor& v) {
    v("panel", panel);
    v("label", label);
}
