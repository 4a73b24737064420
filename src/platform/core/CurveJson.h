#pragma once
// Curves in level files: a number is a constant curve; an array lists keys as
// [time, value] (tangents 0) or [time, value, inTangent, outTangent].

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Curve.h"

namespace engine {

template <class BasicJson>
void to_json(BasicJson& j, const Curve& c) {
    j = BasicJson::array();
    for (const Keyframe& k : c.Keys()) j.push_back({k.time, k.value, k.inTangent, k.outTangent});
}

template <class BasicJson>
void from_json(const BasicJson& j, Curve& c) {
    if (j.is_number()) {
        c = Curve::Constant(j.template get<float>());
        return;
    }
    if (!j.is_array()) throw std::invalid_argument("a number or an array of [time, value(, in, out)] keys");
    std::vector<Keyframe> keys;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            throw std::invalid_argument("each curve key as [time, value] or [time, value, in, out]");
        Keyframe key{k[0].template get<float>(), k[1].template get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].template get<float>();
            key.outTangent = k[3].template get<float>();
        }
        keys.push_back(key);
    }
    c = Curve(keys);
}

} // namespace engine
