#include "screens/PausePanel.h"

#include "foundation/SceneMaster.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "run/Gameplay.h"
#include "screens/HomeScene.h"

void PausePanel::Update() {
    Gameplay* run = Gameplay::Instance;
    if (engine::GameObject* shown = button.Get())
        shown->SetActive(run && run->IsPlaying() && !run->Finished && !paused);
    if (!restartPending || !run) return;
    // The restarted run comes up on its home screen: it starts at once, as after a tap.
    if (!engine::FindObjectOfType<HomeScene>()) return;
    restartPending = false;
    if (SceneMaster* screens = SceneMaster::Instance()) screens->CloseScene(SceneID::Home);
    run->Play();
}

void PausePanel::OnDestroy() {
    // A pause that ends with its scene (a reload) gives the time back.
    if (paused) engine::Time::SetTimeScale(1.0f);
}

void PausePanel::Pause() {
    if (paused) return;
    paused = true;
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* card = panel.Get()) card->SetActive(true);
}

void PausePanel::Resume() {
    if (!paused) return;
    paused = false;
    engine::Time::SetTimeScale(1.0f);
    if (engine::GameObject* card = panel.Get()) card->SetActive(false);
}

void PausePanel::Restart() { Reload(true); }

void PausePanel::Home() { Reload(false); }

void PausePanel::Reload(bool playAtOnce) {
    Resume();
    restartPending = playAtOnce;
    if (SceneMaster* screens = SceneMaster::Instance()) screens->ReloadScene(SceneID::Gameplay);
}

void PausePanel::Fields(engine::FieldVisitor& v) {
    v("button", button);
    v("panel", panel);
}
