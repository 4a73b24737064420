#pragma once
// The in-run HUD of the game scene: the level progress bar along the top with the level
// numbers at both ends and the arrow that moves along it, the gem counter at the top right
// with the icon collected gems fly to, the key slots under it, the count label over the snake,
// and the developer overlay. Everything sits at the screen's edges, clear of the road ahead.

#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"

class Gameplay;
namespace engine {
class GameObject;
class UiImage;
class UiText;
} // namespace engine

// Places shared by the HUD and the screens laid over it (their colours are UiPalette's).
struct HudStyle {
    // Gem counter at the top right, below the progress bar: anchored position and size.
    static constexpr engine::Vec2 GEM_PANEL_AT{-36.0f, -230.0f};
    static constexpr engine::Vec2 GEM_PANEL_SIZE{310.0f, 100.0f};
};

// The parts of a gem counter.
struct GemCounter {
    engine::GameObject* panel = nullptr; // grandparent of `count`
    engine::UiText* count = nullptr;
    engine::UiImage* icon = nullptr;
};

// Builds the HUD and the developer overlay and hands their objects to the run controller.
void BuildHud(Gameplay& game);
// A gem counter at the top right of `canvas`: panel > count box > count label, and the icon.
GemCounter BuildGemCounter(engine::GameObject* canvas, engine::Rgba back);
// The key slots under the gem counter at the top right of `canvas`: child 0 the back, children
// 1 to 3 the slots, each with its key icon (hidden) first and a faint socket under it.
engine::GameObject* BuildKeySlots(engine::GameObject* canvas, engine::Rgba back);
// White, bold, outlined text for anything over the 3D view.
void StyleOverScene(engine::UiText& text);
