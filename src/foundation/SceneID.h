#pragma once
// The game's five scenes. Each value is the scene's position in the build's scene list and
// each name the scene's name there.

#include <cstdint>

enum class SceneID : std::int32_t {
    // The game scene with the run; the first scene the app starts.
    Gameplay = 0,
    // Screens loaded on top of the game scene.
    Home = 1,
    Result = 2,
    RewardSkin = 3,
    ChestRoom = 4,
};

// The enumerator's name, which is also the scene's name in the build list.
const char* EnumName(SceneID id);
