#pragma once
// The developer overlay: the smoothed frame time and frame rate across the top of the screen,
// and two buttons that jump to the next or previous level. Hidden until F3 is pressed (or
// --debug-overlay); while it shows, A adds a baby to the running snake and R takes one.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class UiText;
} // namespace engine

class GameDebug : public engine::ComponentT<GameDebug> {
public:
    // "16.7 ms (60 fps)" for a smoothed frame time of 1/60 s.
    static std::string FrameText(float seconds);

    // The level buttons: the profile's level up or down by one (never below 1), then a new run.
    void Next();
    void Prev();

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the overlay's root (shown and hidden) and its frame-time label.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::UiText> label;

private:
    void ChangeLevel(int by);
    // A and R grow and shrink the chain of the run being played.
    void DevelopmentKeys();

    // Unscaled frame time, smoothed over about ten frames.
    float deltaTime = 0.0f;
};
