#pragma once
// A turning decoration: it turns like a SpinObstacle but does nothing on contact.

#include "elements/SpinElement.h"

class Spinner : public engine::ComponentT<Spinner, SpinElement> {
public:
    // Nothing happens.
    void OnHit(engine::GameObject* collider) override;
};
