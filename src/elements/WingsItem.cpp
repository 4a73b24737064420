/*
 * Contact hides the wings model, if one is set; the element itself stays active.
 */
#include "elements/WingsItem.h"

#include "platform/core/GameObject.h"

void WingsItem::OnHit(engine::GameObject* /*collider*/) {
    if (engine::GameObject* model = wings.Get()) model->SetActive(false);
}

void WingsItem::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("wings", wings);
}
