#pragma once
// The finish multiplier balloon. The finish stretch lays the balloons out, labels them "X1",
// "X2", ... and fades them in; a baby that reaches one close enough to its gem catches it
// and leaves the chain with the gem, and the first balloon passed too far off lands the snake.

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "track/FinishBalloon.h"

class Baby;
namespace engine {
class Renderer;
class TextMesh;
} // namespace engine

class BonusCoinElement : public engine::ComponentT<BonusCoinElement, FinishBalloon> {
public:
    // Gems added to the run per caught balloon.
    static constexpr int32_t BONUS_GEM_VALUE = 10;
    // 1 + the balloons caught in this run; reset to 1 by the run set-up, shown at the landing.
    static inline int32_t XCount = 1;

    // Hides the burst and the gem. Only the editor runs it: the finish stretch does not, so
    // the template starts with both hidden.
    void Init() override;
    // Catches the balloon (the baby leaves the chain with the gem) or lands the snake. Each
    // balloon acts once: its colliders go off at the first contact.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    // Shows the text on the balloon ("X1", "X2", ...).
    void SetText(const std::string& value) override;
    // Sets the opacity of the balloon and its label: 0 transparent, 1 opaque; colours stay.
    void SetAlpha(float value) override;
    void PrepareFade() override;

    // What the balloon shows now (also without visuals).
    const std::string& Text() const { return text; }
    float Alpha() const { return alpha; }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    engine::Ref<engine::GameObject> model;       // the gem handed to the catching baby
    engine::Ref<engine::GameObject> earnCoinFx;  // burst shown on a catch; where the gem is
    engine::Ref<engine::TextMesh> textMesh;      // the label
    engine::Ref<engine::Renderer> balloonRender; // the balloon, with at least two materials
    engine::Ref<engine::Renderer> textRender;    // the label's renderer
    float radius = 1.5f;                         // catch distance, metres

private:
    // The head came within `radius` of the gem: gems, burst, the gem to the baby, the baby off
    // the chain. Returns whether the snake should land now (the catcher was the last body).
    bool Catch(Baby& baby);
    // The released baby drifts off to a random side and sinks, on its own tweens.
    static void DriftAway(engine::GameObject& baby, engine::GameObject& snakeRoot);

    // Shown state
    std::string text;
    float alpha = 1.0f;
};
