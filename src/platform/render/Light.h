#pragma once
// Light: the sun of the scene. A directional light shining along its object's forward; the
// draw pass uses the first one that is active (the ambient fill is in RenderSettings).

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"

namespace engine {

class Light : public ComponentT<Light> {
public:
    // The first active light, or nullptr.
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Colour and strength of the direct light.
    Rgba color = Rgba::White();
    float intensity = 1.0f;
};

} // namespace engine
