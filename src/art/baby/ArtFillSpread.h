#pragma once
// Spreads the result screen's fill over the whole baby. The screen sets the float
// "_FillAmount" on the material of one renderer of the model (child 0's child 2, the head,
// whose bounds reach from the feet to the top of the figure); the draw pass greys each
// renderer above a level measured over that renderer's own bounds. This component finds the
// world height of the master's fill line and gives every other renderer of the model the
// value that puts its line at the same height, so the figure fills as one.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

class ArtFillSpread : public engine::ComponentT<ArtFillSpread> {
public:
    // A model a baby wears never fills: it switches itself off there, so the babies of a
    // run pay nothing for it each frame.
    void Start() override;

    // "_FillAmount" of a figure drawn fully coloured, and of one fully grey: the range the
    // result screen tweens through.
    static constexpr float FULL = -0.6f;
    static constexpr float EMPTY = 1.0f;

    // Spreads the master's fill when it has changed since the last time.
    void Update() override;
    // Puts every other renderer's fill line at the height of the master's, now.
    void Spread();

    void Fields(engine::FieldVisitor& v) override;

    // The renderer the result screen fills.
    engine::Ref<engine::Renderer> master;

private:
    // The master's value when it was last spread (the templates start full).
    float spread = FULL;
};
