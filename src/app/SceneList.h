#pragma once
// The build list: the game's scenes at the positions their SceneID names.

#include <string>

// Registers every scene of the game in the engine's build list.
void RegisterScenes();
// Name of the scene at a build position.
std::string SceneName(int buildIndex);
