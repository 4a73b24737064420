#pragma once
// The menu front-end's look, shared by its two scenes: the sky and the floating shapes behind
// the menu, full-screen panels, titles, the cash counter, a character's picture, the back
// button and the loading panel. Built on ScreenWidgets, so the front-end belongs to the game.

#include <functional>
#include <string>

#include "app/ScreenWidgets.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace engine {
class AudioSource;
class GameObject;
class UiButton;
class UiText;
} // namespace engine

struct MenuWidgets {
    // Sort order of the front-end's canvases: over a level's HUD, under the quit dialog.
    static constexpr int SORT_ORDER = 15;

    // A pill or round button of the front-end: its action plays the front-end's own click
    // step (or none, where the front-end has none), so the interface's shared click leaves
    // it out.
    static engine::UiButton* Button(const char* name, engine::GameObject* parent, const char* label,
                                    ScreenAction action, engine::Vec2 at, engine::Vec2 size,
                                    std::function<void()> onClick);
    static engine::UiButton* RoundButton(const char* name, engine::GameObject* parent, const char* icon,
                                         ScreenAction action, engine::Vec2 at, float size,
                                         std::function<void()> onClick, engine::Vec2 anchor = {0.5f, 0.5f});
    // An operation of a component as a button's action, bound by reference: a component gone
    // by then runs nothing.
    template <class T>
    static std::function<void()> Bind(engine::Ref<T> target, void (T::*op)()) {
        return [target, op] {
            if (T* t = target.Get()) (t->*op)();
        };
    }

    // The sky of the menu scene, with its camera.
    static void MenuSky();
    // Soft round shapes drifting up and down.
    static void FloatingShapes(engine::GameObject* parent);
    // The menu's sky over the whole of a panel, with the shapes: it hides what is behind
    // the panel and takes the taps meant for it.
    static void SkyBackdrop(engine::GameObject* panel);
    // A full-screen panel on the sky, hidden until a panel operation shows it.
    static engine::GameObject* Panel(const char* name, engine::GameObject* canvas);
    // A big outlined title at the top of a panel.
    static engine::UiText* Title(engine::GameObject* panel, const std::string& text, float y = -190.0f);
    // The front-end's cash: a coin on a pill, anchored at `anchor` of the parent. The label.
    static engine::UiText* CashCounter(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 anchor);
    // The selected character's picture (carSprite on a sprite renderer), `size` units square,
    // hopping gently when `hop` is set.
    static engine::GameObject* CharacterPicture(const char* name, engine::GameObject* parent, engine::Vec2 at,
                                                float size, bool hop);
    // A round back arrow at the top left.
    static engine::UiButton* BackButton(engine::GameObject* panel, std::function<void()> onClick);
    // The loading panel: an opaque sky, the character hopping and "LOADING" with dots, all on
    // real time (it shows while the game may be paused). Hidden.
    static engine::GameObject* LoadingPanel(engine::GameObject* canvas);
    // A source of the interface's click ("Sounds/click"), played by the click step.
    static engine::AudioSource* ClickSource(engine::GameObject* owner);
    // A source looping the menu music ("Sounds/menu_music") at `volume` on the music bus, from
    // when it is shown.
    static engine::AudioSource* MusicSource(engine::GameObject* owner, float volume);
};
