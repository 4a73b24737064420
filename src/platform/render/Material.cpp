/*
 * Stores a material's properties by name and compares whole materials. Two colour names are routed
 * to the public fields color and emission; other names go into vectors of name and value pairs,
 * searched from the front. SetColor and GetColor must agree on that routing, so that a colour
 * written straight to a field is also read back by name.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view COLOR = "_Color";
constexpr std::string_view EMISSION = "_EmissionColor";

template <class T>
auto FindNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.first == name; });
}

template <class T>
auto FindNamed(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.first == name; });
}

template <class T>
void SetNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    // Overwriting in place keeps each name unique, which SameProperties relies on.
    auto it = FindNamed(list, name);
    if (it != list.end()) {
        it->second = value;
        return;
    }
    list.emplace_back(std::string(name), value);
}

// Order-independent comparison of two property lists.
template <class T>
bool SameProperties(const std::vector<std::pair<std::string, T>>& a,
                    const std::vector<std::pair<std::string, T>>& b) {
    // As names are unique, equal sizes plus a match for each entry of a leave nothing extra in b:
    // {x=1, y=2} equals {y=2, x=1}, but {x=1} differs from {x=1, y=0}.
    if (a.size() != b.size()) return false;
    for (const auto& [name, value] : a) {
        auto it = FindNamed(b, name);
        if (it == b.end() || !(it->second == value)) return false;
    }
    return true;
}

} // namespace

void Material::SetFloat(std::string_view property, float value) { SetNamed(floats_, property, value); }

float Material::GetFloat(std::string_view property) const {
    auto it = FindNamed(floats_, property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view property) const {
    // Tells a stored 0 from an absent name, which GetFloat cannot.
    return FindNamed(floats_, property) != floats_.end();
}

void Material::SetColor(std::string_view property, Rgba value) {
    if (property == COLOR) {
        color = value;
        return;
    }
    if (property == EMISSION) {
        emission = value;
        return;
    }
    SetNamed(colors_, property, value);
}

Rgba Material::GetColor(std::string_view property) const {
    if (property == COLOR) return color;
    if (property == EMISSION) return emission;
    auto it = FindNamed(colors_, property);
    return it == colors_.end() ? Rgba::Black() : it->second;
}

bool Material::operator==(const Material& other) const {
    // The label counts too, so materials that look alike under different names are unequal. Floats
    // compare exactly, and a NaN property makes a material unequal even to itself.
    return name == other.name && color == other.color && emission == other.emission && unlit == other.unlit &&
           doubleSided == other.doubleSided && transparent == other.transparent &&
           SameProperties(floats_, other.floats_) && SameProperties(colors_, other.colors_);
}

} // namespace engine
