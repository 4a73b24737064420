#pragma once
// JSON forms of the render data that components hold through shared pointers, so that they
// can be designer fields: level files may describe materials; meshes and animator
// controllers are built in code and only shown (reading one from a file is an error).

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class AnimatorController;
// The name of a controller, for the JSON view of an animator.
const std::string& AnimatorControllerName(const AnimatorController& controller);
} // namespace engine

namespace nlohmann {

// {"name", "color", "emission", "unlit", "doubleSided", "transparent", "floats": {name: value}};
// every member optional. null is no material.
template <>
struct adl_serializer<std::shared_ptr<engine::Material>> {
    static void to_json(json& j, const std::shared_ptr<engine::Material>& m) {
        if (!m) {
            j = nullptr;
            return;
        }
        j = json{{"name", m->name},
                 {"color", m->color},
                 {"emission", m->emission},
                 {"unlit", m->unlit},
                 {"doubleSided", m->doubleSided},
                 {"transparent", m->transparent}};
        json floats = json::object();
        for (const auto& [name, value] : m->Floats()) floats[name] = value;
        j["floats"] = floats;
    }

    static void from_json(const json& j, std::shared_ptr<engine::Material>& m) {
        if (j.is_null()) {
            m = nullptr;
            return;
        }
        if (!j.is_object()) engine::json_detail::WrongShape(j, "a material object");
        auto made = std::make_shared<engine::Material>();
        made->name = j.value("name", std::string());
        if (j.contains("color")) made->color = j.at("color").get<engine::Rgba>();
        if (j.contains("emission")) made->emission = j.at("emission").get<engine::Rgba>();
        made->unlit = j.value("unlit", false);
        made->doubleSided = j.value("doubleSided", false);
        made->transparent = j.value("transparent", false);
        if (j.contains("floats")) {
            for (const auto& [name, value] : j.at("floats").items()) made->SetFloat(name, value.get<float>());
        }
        m = std::move(made);
    }
};

// A mesh shows as {"name", "vertices": count}; level files cannot make one.
template <>
struct adl_serializer<std::shared_ptr<engine::Mesh>> {
    static void to_json(json& j, const std::shared_ptr<engine::Mesh>& m) {
        if (!m) {
            j = nullptr;
            return;
        }
        j = json{{"name", m->name}, {"vertices", m->VertexCount()}};
    }
    static void from_json(const json& j, std::shared_ptr<engine::Mesh>&) {
        engine::json_detail::WrongShape(j, "a mesh, which is built in code");
    }
};

// A controller shows as its name; level files cannot make one.
template <>
struct adl_serializer<std::shared_ptr<const engine::AnimatorController>> {
    static void to_json(json& j, const std::shared_ptr<const engine::AnimatorController>& c) {
        if (!c) {
            j = nullptr;
            return;
        }
        j = engine::AnimatorControllerName(*c);
    }
    static void from_json(const json& j, std::shared_ptr<const engine::AnimatorController>&) {
        engine::json_detail::WrongShape(j, "an animator controller, which is built in code");
    }
};

} // namespace nlohmann
