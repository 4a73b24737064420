#pragma once

#include <string>

#include "track/Element.h"

// The finish multiplier balloon. What the finish stretch needs of it is here: a label and an
// opacity. Catching its gem on contact belongs to the pickups and is added with them.
class BonusCoinElement : public engine::ComponentT<BonusCoinElement, Element> {
public:
    void Init() override {}
    void OnHit(engine::GameObject* /*collider*/) override {}

    // Shows the text on the balloon ("X1", "X2", ...).
    void SetText(const std::string& value) { text = value; }
    // Sets the opacity of the balloon's visuals: 0 transparent, 1 opaque.
    void SetAlpha(float value) { alpha = value; }

    // What the balloon shows now.
    const std::string& Text() const { return text; }
    float Alpha() const { return alpha; }

private:
    // Shown state
    std::string text;
    float alpha = 1.0f;
};
