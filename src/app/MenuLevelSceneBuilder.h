#pragma once
// The menu front-end's level scene ("MenuLevel"): a run of the game's designed level that
// "Level Number" names, by the game's rules, with the chosen character leading the snake, on
// a stand-in profile record that is never saved, and the front-end's level panels
// (Game_Manager_Qim_Games) in place of the home and result screens.

namespace engine {
class Scene;
}

class MenuLevelSceneBuilder {
public:
    static void Build(engine::Scene& scene);
};
