#pragma once
// The sounds of the game's screens: a click for every button of every screen (a button with a
// click of its own opts out, see UiButton::sharedClick) and the music behind them
// (ScreenMusic). Installed once when the game starts, after its first scene is loaded.

struct ScreenSounds {
    // The click: short and soft, it plays all the time.
    static constexpr const char* CLICK_SOUND = "click";
    static constexpr float CLICK_VOLUME = 0.5f;

    static void Install();
};
