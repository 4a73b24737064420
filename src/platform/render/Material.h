#pragma once
// Material: how a surface is shaded. A plain value held through std::shared_ptr, so many
// renderers can share one; a renderer's GetMaterial() gives it a private copy to change.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Rgba.h"

namespace engine {

class Material {
public:
    Material() = default;
    // A material of one colour (alpha below 1 makes it transparent).
    explicit Material(Rgba color, std::string name = {}) : name(std::move(name)), color(color) {}

    // Named float properties ("_FillAmount", ...); GetFloat answers 0 for an unknown name.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }

    // Named colours: "_Color" is `color`, "_EmissionColor" is `emission`; others are kept by
    // name. GetColor answers opaque black for an unknown name.
    void SetColor(std::string_view property, Rgba value);
    Rgba GetColor(std::string_view property) const;

    // Drawn in the transparent pass (after the opaque objects, back to front).
    bool IsTransparent() const { return transparent || color.a < 1.0f; }

    // Same look: every field and property equal (renderers batch equal materials).
    bool operator==(const Material& other) const;

    // Label for logs and the developer overlay.
    std::string name;

    // Colour: the surface's base colour with alpha, and light it gives off by itself (added
    // after lighting, so a pickup glows even in shade).
    Rgba color = Rgba::White();
    Rgba emission = Rgba::Black();

    // Shading switches.
    bool unlit = false;       // the colour as is, no light and no fog falloff of shading
    bool doubleSided = false; // back faces drawn too
    bool transparent = false; // blended even at full alpha (fading objects)

private:
    // Extra properties by name, in the order first set.
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Rgba>> colors_;
};

} // namespace engine
