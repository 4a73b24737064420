#pragma once
// The front-end's click step, played by its buttons on their component's click source: while
// "SoundOn" is 1 the source's mute is switched off without playing it, so nothing is heard;
// otherwise the source plays its clip once.

namespace engine {
class AudioSource;
}

struct ClickStep {
    static void On(engine::AudioSource* source);
};
