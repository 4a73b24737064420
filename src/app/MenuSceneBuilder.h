#pragma once
// The menu front-end's main menu scene ("MenuManger"): the sky, the music, and one canvas with
// MenuManager and its panels (privacy notice, main menu, settings, exit question, mode, level
// selection, character selection, shop, loading) and the name entry.

namespace engine {
class GameObject;
class Scene;
} // namespace engine
class MenuManager;

class MenuSceneBuilder {
public:
    // The scene builder of "MenuManger".
    static void Build(engine::Scene& scene);
};

// The two lists of the main menu, built into its canvas and handed to the menu.
struct MenuListsBuilder {
    // The level selection (LevelManager), one button per designed level.
    static void LevelSelection(engine::GameObject* canvas, MenuManager& menu, int levelCount);
    // The character selection (Character_Selection) and its not-enough-cash dialog.
    static void CharacterSelection(engine::GameObject* canvas, MenuManager& menu);
};
