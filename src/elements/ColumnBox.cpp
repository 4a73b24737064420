/*
 * Keeps a stack of child boxes and its collider in step with one height. SetHeight only toggles
 * the boxes that exist but sizes the collider from the height alone, so StackBoxes has to run
 * first when the height exceeds the child count. Both take the box size from the first child's
 * local x scale.
 */
#include "elements/ColumnBox.h"

#include <algorithm>

#include "platform/core/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ColumnBox::SetHeight(int _height) {
    // A stack cannot hold fewer than no boxes; a negative count would turn the collider inside out.
    Height = std::max(_height, 0);
    engine::GameObject* column = GetGameObject();
    if (Height == 0) {
        column->SetActive(false);
        return;
    }
    for (size_t i = 0; i < column->ChildCount(); ++i) column->Child(i)->SetActive(int(i) < Height);
    const engine::GameObject* first = column->Child(0);
    engine::BoxCollider* collider = boxCollider.Get();
    if (!first || !collider) return;
    const float a = first->GetTransform().LocalScale().x;
    // Boxes of scale 0.5 at height 3 give a collider 1.5 tall centred at y 0.75, so its bottom
    // stays at the column's origin.
    const float tall = a * float(Height);
    collider->SetCenter({0.0f, tall / 2.0f, 0.0f});
    collider->SetSize({a, tall, a});
}

void ColumnBox::StackBoxes(int count) {
    engine::GameObject* column = GetGameObject();
    const engine::GameObject* first = column->Child(0);
    if (!first) return;
    const float a = first->GetTransform().LocalScale().x;
    while (int(column->ChildCount()) < count) {
        const float level = float(column->ChildCount());
        engine::GameObject* box = engine::Instantiate(*first, column);
        engine::Vec3 p = first->GetTransform().LocalPosition();
        // With 2 boxes present, the copy sits two box sizes above the first.
        p.y += a * level;
        box->GetTransform().SetLocalPosition(p);
    }
}

void ColumnBox::Fields(engine::FieldVisitor& v) {
    v("boxCollider", boxCollider);
    v("Height", Height);
}
