#pragma once
// One column of a box obstacle: a stack of boxes (the column's children, bottom first) whose
// collider grows and shrinks with the number of boxes shown.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class BoxCollider;
}

class ColumnBox : public engine::ComponentT<ColumnBox> {
public:
    // Shows the lowest `_height` boxes and fits the collider around them; at 0 the column
    // hides. A negative height counts as 0.
    void SetHeight(int _height);
    // One box more / one box less.
    void Increase() { SetHeight(Height + 1); }
    void Decrease() { SetHeight(Height - 1); }

    // Makes sure the column has at least `count` boxes: missing ones are copies of the first,
    // stacked on top (a level's heights may exceed the template's stack).
    void StackBoxes(int count);

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the column's collider
    engine::Ref<engine::BoxCollider> boxCollider;
    // Current height in boxes
    int Height = 0;
};
