#pragma once
// A placeholder obstacle kind with no behaviour yet: its calls report that they are not
// implemented and change nothing.

#include "track/Element.h"

class Obstacle : public engine::ComponentT<Obstacle, Element> {
public:
    // Logs "Obstacle.Init is not implemented".
    void Init() override;
    // Logs "Obstacle.OnHit is not implemented" (every frame of contact).
    void OnHit(engine::GameObject* collider) override;
};
