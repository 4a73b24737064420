#pragma once
// CanvasGroup: a group of interface objects faded, disabled or made click-through together.
// Its alpha multiplies the alpha of everything below it (nested groups multiply); a group
// that does not block raycasts lets the pointer through its whole subtree, whatever its alpha.

#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    // Designer fields.
    float alpha = 1.0f;         // 0..1, multiplied into every graphic below
    bool interactable = true;   // false disables every button below
    bool blocksRaycasts = true; // false makes the subtree invisible to the pointer

    void Fields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

} // namespace engine
