#pragma once
// The pieces the screens are built from (result, reward skin, chest room, the menu
// front-end), so that they share one look: a dimmed backdrop over the game, big outlined
// titles, the gem counter at the top right, pill buttons coloured by what they do, round icon
// buttons, cards for dialogs, and slots where 3D models stand inside a screen.

#include <functional>
#include <string>

#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
} // namespace engine

// What a button does, which decides its colour.
enum class ScreenAction {
    Collect, // green: collect, claim for free, go on
    Advert,  // violet with a play icon: anything that shows an advert
    Skip,    // grey: skip, no thanks
    Choose,  // blue: open a list, change a setting, go somewhere
};

// The gem counter's parts.
struct ScreenGemCounter {
    engine::UiText* count = nullptr;
    engine::UiImage* icon = nullptr;
};

struct ScreenWidgets {
    // Sort order of the end-of-run screens: over the game's HUD and the home screen.
    static constexpr int SORT_ORDER = 20;

    // A screen's canvas with a full-screen backdrop that takes the taps meant for the game.
    static engine::GameObject* Canvas(const char* name, engine::Rgba backdrop);
    // A full-screen group (for the parts shown after a win or after a loss).
    static engine::GameObject* Group(const char* name, engine::GameObject* parent);
    // Canvas units at the top of every screen kept for the HUD's row (the level bar and the gem
    // counter with the keys under it); a screen's own content starts below.
    static constexpr float TOP_ROW = 350.0f;
    // Where a screen's title stands, from the canvas's centre: below the top row on the
    // shortest phone shape (a canvas 1860 units tall), and no wider than the narrowest (942).
    static constexpr float TITLE_Y = 480.0f;
    static constexpr engine::Vec2 TITLE_BOX{900.0f, 170.0f};

    // White, bold, outlined text (placed from `anchor` of the parent, its centre by default).
    static engine::UiText* Label(const char* name, engine::GameObject* parent, std::string text, float size,
                                 engine::Vec2 at, engine::Vec2 box, engine::Vec2 anchor = {0.5f, 0.5f});
    // The gem counter at the top right of a canvas, where the run's HUD has its own.
    static ScreenGemCounter GemCounter(engine::GameObject* canvas);
    // A pill button in the colour of its action; advert buttons carry a play icon on the left.
    static engine::UiButton* Button(const char* name, engine::GameObject* parent, std::string label,
                                    ScreenAction action, engine::Vec2 at, engine::Vec2 size,
                                    std::function<void()> onClick);
    // A round button with a white icon on a coloured disc (pause, settings, close).
    static engine::UiButton* IconButton(const char* name, engine::GameObject* parent, const char* icon,
                                        ScreenAction action, engine::Vec2 at, float size,
                                        std::function<void()> onClick, engine::Vec2 anchor = {0.5f, 0.5f});
    // A dialog: a full-screen dimmed backdrop that takes the taps, and on it a white card of
    // `size` with `title` in a coloured band at its top. Returns the card; its parent, the
    // backdrop, is what to show and hide.
    static engine::GameObject* Dialog(const char* name, engine::GameObject* parent, const std::string& title,
                                      engine::Vec2 size, engine::Vec2 at = {0.0f, 0.0f});
    // Dark text on a card, wrapped to its box.
    static engine::UiText* CardText(const char* name, engine::GameObject* card, std::string text, float size,
                                    engine::Vec2 at, engine::Vec2 box);
    // An interface object where a 3D model stands: `metre` canvas units per metre, turned to
    // face the viewer, its origin (the model's feet) at `at`.
    static engine::GameObject* ModelSlot(const char* name, engine::GameObject* parent, engine::Vec2 at,
                                         float metre);
    // The camera of the screen's models (interface layer, over the interface, in pixels).
    static void ModelCamera();
    // "TAP TO PLAY" pulsing in the lower part of the screen, below the snake, with a hand
    // swiping left and right under it; neither takes taps.
    static void TapHint(engine::GameObject* parent);
    // Scales an object in from nothing with an overshoot after `delay` seconds.
    static void PopIn(engine::GameObject* object, float delay);
};
