#pragma once
// An object that always faces the camera (labels and sprites over the 3D world).

#include "platform/core/Component.h"

class BillboardObject : public engine::ComponentT<BillboardObject> {
public:
    // Turns the object like the main camera, every frame.
    void Update() override;
};
