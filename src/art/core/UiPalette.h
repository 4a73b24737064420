#pragma once
// The interface's colours: every screen, the HUD and the cards laid over them take theirs from
// here, so that a button that does the same looks the same everywhere. Straight RGBA; an alpha
// below 1 lets the scene behind show through.

#include "platform/core/Rgba.h"

struct UiPalette {
    // Buttons, by what pressing them does
    static constexpr engine::Rgba COLLECT{0.30f, 0.82f, 0.38f, 1.0f};        // take it and go on
    static constexpr engine::Rgba ADVERT{0.62f, 0.34f, 0.95f, 1.0f};         // watch an advert for more
    static constexpr engine::Rgba SKIP{0.58f, 0.58f, 0.64f, 1.0f};           // decline, or leave
    static constexpr engine::Rgba CALL_TO_ACTION{0.30f, 0.85f, 0.40f, 1.0f}; // the house advert's offer
    static constexpr engine::Rgba CHOOSE{0.26f, 0.58f, 0.98f, 1.0f};         // open a list, change a setting

    // The HUD over the road
    // Backs of panels over the 3D view: a dark violet that lets the scene show through.
    static constexpr engine::Rgba HUD_PANEL{0.10f, 0.08f, 0.22f, 0.45f};
    // The same back fully opaque, for a panel laid exactly over a HUD panel.
    static constexpr engine::Rgba HUD_PANEL_SOLID{0.47f, 0.39f, 0.62f, 1.0f};
    static constexpr engine::Rgba HUD_FRAME{1.0f, 1.0f, 1.0f, 0.9f};
    static constexpr engine::Rgba HUD_PROGRESS{0.35f, 0.90f, 0.45f, 1.0f};
    static constexpr engine::Rgba LEVEL_BADGE{1.0f, 0.62f, 0.18f, 1.0f};
    static constexpr engine::Rgba KEY_SOCKET{1.0f, 1.0f, 1.0f, 0.18f}; // an empty key slot

    // Backdrops of the screens over the game scene, from the lightest to the most covering
    static constexpr engine::Rgba DIALOG_BACKDROP{0.05f, 0.04f, 0.12f, 0.55f};
    static constexpr engine::Rgba RESULT_BACKDROP{0.08f, 0.05f, 0.20f, 0.72f};
    static constexpr engine::Rgba REWARD_BACKDROP{0.08f, 0.05f, 0.20f, 0.78f};
    static constexpr engine::Rgba CHEST_BACKDROP{0.16f, 0.10f, 0.32f, 0.94f};
    static constexpr engine::Rgba ADVERT_BACKDROP{0.30f, 0.18f, 0.62f, 1.0f};
    static constexpr engine::Rgba MENU_DIALOG_BACKDROP{0.08f, 0.05f, 0.20f,
                                                       0.7f}; // the menu front-end's dialogs

    // Panels on a backdrop
    static constexpr engine::Rgba GLASS_PANEL{1.0f, 1.0f, 1.0f, 0.12f}; // a frosted panel
    static constexpr engine::Rgba ADVERT_POSTER{1.0f, 1.0f, 1.0f, 0.14f};
    static constexpr engine::Rgba CHEST_BACK{1.0f, 1.0f, 1.0f, 0.10f};
    static constexpr engine::Rgba CARD{1.0f, 1.0f, 1.0f, 1.0f};         // an opaque card (the quit dialog)
    static constexpr engine::Rgba CARD_BAND{0.55f, 0.36f, 0.96f, 1.0f}; // the title band of a dialog's card
    static constexpr engine::Rgba NO_ADS_BACK{1.0f, 1.0f, 1.0f, 0.95f};
    static constexpr engine::Rgba BADGE{0.10f, 0.08f, 0.22f, 0.75f}; // round corner badges of the advert
    static constexpr engine::Rgba HALO{0.85f, 0.78f, 1.0f, 0.22f};   // behind a new skin

    // Accents
    static constexpr engine::Rgba STAR{1.0f, 0.82f, 0.25f, 1.0f};
    static constexpr engine::Rgba BEST_PRIZE_GLOW{1.0f, 0.82f, 0.25f, 0.55f};
    static constexpr engine::Rgba INK{0.20f, 0.18f, 0.32f, 1.0f};     // dark text on a light card
    static constexpr engine::Rgba QUIET_TEXT{1.0f, 1.0f, 1.0f, 0.6f}; // small print on a backdrop
    static constexpr engine::Rgba WARNING{0.92f, 0.22f, 0.28f, 1.0f}; // a line that asks for a fix
    static constexpr engine::Rgba CLEAR{0.0f, 0.0f, 0.0f, 0.0f};      // takes taps, shows nothing

    // The menu front-end
    static constexpr engine::Rgba MENU_SKY_TOP{0.50f, 0.40f, 0.95f, 1.0f};
    static constexpr engine::Rgba MENU_SKY_HORIZON{1.0f, 0.82f, 0.92f, 1.0f};
    static constexpr engine::Rgba LEVEL_BUTTON{1.0f, 0.62f, 0.18f, 1.0f};
    static constexpr engine::Rgba LOCK_COVER{0.22f, 0.18f, 0.36f, 1.0f}; // hides a locked level's number
    static constexpr engine::Rgba CHARACTER_LOCK{0.22f, 0.18f, 0.36f,
                                                 0.62f}; // a locked character shows dimmed
    static constexpr engine::Rgba CHARACTER_CELL{1.0f, 1.0f, 1.0f, 0.92f};
    static constexpr engine::Rgba SELECTION_MARK{0.30f, 0.82f, 0.38f, 1.0f};
    static constexpr engine::Rgba PRICE_TAG{1.0f, 0.78f, 0.15f, 1.0f};
};
