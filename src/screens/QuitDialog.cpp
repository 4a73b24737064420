#include "screens/QuitDialog.h"

#include "art/core/UiPalette.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// The card's look, in canvas units of the 1080 x 1920 reference: a white panel over a dimmed
// game, the title in the interface's dark ink, the way on in green and the way out in grey.
constexpr Vec2 PANEL_SIZE{840.0f, 600.0f};
constexpr float PANEL_RADIUS = 56.0f;
constexpr float TITLE_SIZE = 72.0f;
constexpr Vec2 TITLE_AT{0.0f, 175.0f};
constexpr Vec2 TITLE_BOX{760.0f, 120.0f};
// The way back is the bigger button, on top: it is the one a stray Esc should lead to.
constexpr Vec2 KEEP_PLAYING_AT{0.0f, -10.0f};
constexpr Vec2 KEEP_PLAYING_SIZE{600.0f, 150.0f};
constexpr Vec2 QUIT_AT{0.0f, -190.0f};
constexpr Vec2 QUIT_SIZE{600.0f, 120.0f};
// The card grows from this scale with an overshoot as it appears.
constexpr float POP_IN_FROM = 0.8f;

} // namespace

QuitDialog& QuitDialog::Install() { return engine::Engine::Get().Module<QuitDialog>(); }

void QuitDialog::OnFrameStep() {
    // The card can go without Close (every object torn down): the game gets its time back.
    if (open && !Showing()) Close();
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        if (Showing()) {
            Close();
        } else {
            Open();
        }
    }
    if (!Showing()) return;
    // Something that set the time scale meanwhile (a slow motion ending on real time) gets
    // its value when the game goes on, not before.
    if (engine::Time::TimeScale() != 0.0f) {
        resumeTimeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }
}

void QuitDialog::Open() {
    if (Showing() || !EnsureObjects()) return;
    resumeTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    open = true;
    overlay->SetActive(true);
    PopIn();
}

void QuitDialog::Close() {
    if (!open) return;
    open = false;
    engine::Time::SetTimeScale(resumeTimeScale);
    if (GameObject* root = overlay.Get()) {
        engine::Tweens::Kill(root);
        if (GameObject* card = cardObject.Get()) engine::Tweens::Kill(card);
        root->SetActive(false);
    }
}

bool QuitDialog::Showing() const { return open && overlay && overlay->ActiveInHierarchy(); }

engine::UiButton* QuitDialog::QuitButton() const { return Showing() ? quitButton.Get() : nullptr; }

engine::UiButton* QuitDialog::KeepPlayingButton() const {
    return Showing() ? keepPlayingButton.Get() : nullptr;
}

engine::UiText* QuitDialog::Title() const { return Showing() ? titleText.Get() : nullptr; }

void QuitDialog::PopIn() {
    GameObject* card = cardObject.Get();
    card->GetTransform().SetLocalScale(engine::Vec3(POP_IN_FROM, POP_IN_FROM, 1.0f));
    // On real time: the game's clock is stopped while the card shows.
    engine::Tween::Scale(card, 1.0f, POP_IN).SetEase(engine::Ease::OutBack).SetUpdate(true).SetTarget(card);
    fade->alpha = 0.0f;
    engine::Ref<engine::CanvasGroup> group = fade;
    engine::Tween::Float(0.0f, 1.0f, POP_IN * 0.6f,
                         [group](float alpha) {
                             if (group) group->alpha = alpha;
                         })
        .SetUpdate(true)
        .SetTarget(overlay.Get());
}

bool QuitDialog::EnsureObjects() {
    if (overlay && cardObject && fade && titleText && quitButton && keepPlayingButton) return true;
    if (GameObject* old = overlay.Get()) engine::Destroy(old);
    engine::Canvas* canvas = UiFactory::CreateCanvas("QuitDialog", SORT_ORDER);
    if (!canvas) return false;
    GameObject* root = canvas->GetGameObject();
    engine::DontDestroyOnLoad(root);
    // Blocks raycasts even while faded in, so no tap reaches the screens below.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    UiFactory::CreateStretched("Backdrop", root)->GetGameObject()->AddComponent<engine::UiImage>()->color =
        UiPalette::DIALOG_BACKDROP;

    engine::UiImage* panel = UiFactory::CreateImage("Card", root, engine::UiShape::RoundedRectangle,
                                                    UiPalette::CARD, {0.0f, 0.0f}, PANEL_SIZE);
    panel->cornerRadius = PANEL_RADIUS;
    panel->shadow = true;
    GameObject* card = panel->GetGameObject();
    engine::UiText* title =
        UiFactory::CreateText("Title", card, "Quit the game?", TITLE_SIZE, TITLE_AT, TITLE_BOX);
    title->color = UiPalette::INK;
    title->bold = true;
    title->shrinkToFit = true;
    engine::UiButton* keepPlaying =
        UiFactory::CreateButton("KeepPlaying", card, "Keep playing", UiPalette::COLLECT, KEEP_PLAYING_AT,
                                KEEP_PLAYING_SIZE, [this] { Close(); });
    engine::UiButton* quit = UiFactory::CreateButton("Quit", card, "Quit", UiPalette::SKIP, QUIT_AT,
                                                     QUIT_SIZE, [] { engine::Engine::Get().Quit(); });

    overlay = root;
    cardObject = card;
    fade = group;
    titleText = title;
    quitButton = quit;
    keepPlayingButton = keepPlaying;
    root->SetActive(false);
    return true;
}
