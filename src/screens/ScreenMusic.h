#pragma once
// ScreenMusic: the light loop behind the game's own screens (home, result, reward skin, chest
// room), which gives way to the run: it sinks to a soft bed (runLevel) when a run starts, comes
// back in full a moment after the run is over (the result's fanfare first) or the game starts,
// and stays out while no game scene is loaded or a run hands over to screens of its own (the
// menu front-end plays its own music). One object for the whole program, playing on the music
// bus, so the player's music volume governs it; the loop keeps running while faded out, so it
// comes back where it was.

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
}

class ScreenMusic : public engine::ComponentT<ScreenMusic> {
public:
    // The loop, by its key in the resource store's "Sounds" folder.
    static constexpr const char* CLIP = "menu_music";

    // Designer fields.
    float volume = 0.5f;      // of the loop at full strength, before the player's music volume
    float runLevel = 0.3f;    // share of it left under a run
    float fadeTime = 0.8f;    // seconds of a fade either way
    float returnDelay = 1.5f; // seconds after a run is over before the music comes back

    // Makes the program's music object (once) and gives it back.
    static ScreenMusic& Install();

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    // How strong the screens want the music now: 1 on a screen, runLevel under a run, 0 with
    // no game scene or another music; and how strong it is (it fades towards that).
    float Wanted() const;
    float Level() const { return level; }

private:
    float level = 0.0f;
    float waited = 0.0f; // seconds the music has been wanted back
};
