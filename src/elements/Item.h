#pragma once
// A placeholder pickup kind with no behaviour yet: its calls report that they are not
// implemented and change nothing.

#include "track/Element.h"

class Item : public engine::ComponentT<Item, Element> {
public:
    // Logs "Item.Init is not implemented".
    void Init() override;
    // Logs "Item.OnHit is not implemented" (every frame of contact).
    void OnHit(engine::GameObject* collider) override;
};
