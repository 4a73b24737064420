#pragma once
// Clips as designer fields: written as their asset name, read by loading that asset, so a
// level or screen file can say "clip": "Sounds/click" and template copies share the clip.

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"

namespace engine {

inline void to_json(nlohmann::json& j, const std::shared_ptr<AudioClip>& clip) {
    j = clip ? nlohmann::json(clip->AssetName()) : nlohmann::json(nullptr);
}

inline void from_json(const nlohmann::json& j, std::shared_ptr<AudioClip>& clip) {
    clip = j.is_string() ? AudioClip::Load(j.get<std::string>()) : nullptr;
}

} // namespace engine
