#pragma once
// AudioMixer: the player's volume for each kind of sound, sound effects and music. Every audio
// source belongs to one kind (its bus) and sounds at its own volume times its bus's volume; a
// change of a bus reaches the voices playing on it at once. The volumes are the player's, kept
// in the settings store under the engine's own keys (whole percent), so they outlive the game.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class AudioSource;

enum class AudioBus : uint8_t {
    Effects, // short sounds: the game's effects, clicks
    Music,   // the loops that play behind the screens
};

class AudioMixer : public EngineModule {
public:
    // Settings keys of the two volumes, in percent (0 to 100; 100 when unset).
    static constexpr std::string_view EFFECTS_KEY = "audio.effectsVolume";
    static constexpr std::string_view MUSIC_KEY = "audio.musicVolume";

    // The running engine's mixer, made on first use (it reads the stored volumes then).
    static AudioMixer& Get();
    // The running engine's mixer if there is one (tear-down paths).
    static AudioMixer* Find();

    // A bus's volume, 0..1.
    float Volume(AudioBus bus) const { return volumes_[size_t(bus)]; }
    // Sets it (clamped to 0..1), stores it and passes it to the voices playing on the bus.
    void SetVolume(AudioBus bus, float volume);

    // Sources take part while enabled, so that a change finds their voices.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    AudioMixer();

private:
    static std::string_view Key(AudioBus bus);

    std::array<float, 2> volumes_{1.0f, 1.0f};
    std::vector<AudioSource*> sources_;
};

} // namespace engine
