#pragma once
// The front-end's scenes in the game's build list, and its moves between them. The front-end
// was laid out around a build list of its own: position 0 its menu "MenuManger", 1 the game
// that the character selection starts, n + 1 level n, and level scenes named by number, "59"
// its last and "4" the one play goes on with after the last. In this game its menu is the
// scene "MenuManger" and all its levels are one scene, "MenuLevel", which plays the level
// that "Level Number" names: the game's own designed levels (app/SceneList.cpp holds the
// list and this mapping).

#include <string_view>

struct MenuScenes {
    static constexpr std::string_view MENU = "MenuManger";
    static constexpr std::string_view LEVEL = "MenuLevel";
    // The level play goes on with after the last one (the front-end's scene "4").
    static constexpr int LOOP_LEVEL = 4;

    // Each load replaces every loaded scene once it completes (at the start of a later frame).
    static void LoadMenu();
    // The level scene, playing "Level Number".
    static void LoadLevel();
    // The active scene again, by its build position.
    static void ReloadActive();
    // Out of the front-end: the game scene, on the player's own profile.
    static void LoadGame();
};
