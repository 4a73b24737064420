#pragma once
// UiToast: a short message shown near the bottom of the screen over everything else, which
// fades in, stays a moment and fades out. A new message replaces the one on screen. It runs on
// real time, so it also shows while the game is paused, and lets taps through.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class CanvasGroup;
class GameObject;
class RectTransform;
class UiText;

class UiToast : public EngineModule {
public:
    // Timing in seconds of real time.
    static constexpr float FADE_IN = 0.15f;
    static constexpr float HOLD = 2.0f;
    static constexpr float FADE_OUT = 0.35f;
    // Draws above every screen.
    static constexpr int SORT_ORDER = 1000;

    // Shows `message` on the running engine.
    static void Show(std::string message);
    void ShowMessage(std::string message);

    // Module step: the fade.
    void OnFrameStep() override;

    // Whether a message is on screen, and which one (the last shown).
    bool Visible() const;
    const std::string& Message() const { return message_; }

private:
    bool EnsureObjects();
    void Fit();
    float AlphaAt(float age) const;

    std::string message_;
    float age_ = -1.0f; // seconds since shown; negative when nothing shows

    // The overlay, built on first use among the objects that survive scene loads.
    Ref<GameObject> root_;
    Ref<CanvasGroup> group_;
    Ref<RectTransform> panel_;
    Ref<UiText> label_;
};

} // namespace engine
