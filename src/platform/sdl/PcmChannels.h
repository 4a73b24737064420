#pragma once
// The mixing channels of the sound device: each plays one block of sound already in the
// device's own format (16-bit samples at its rate and channel count) from start to end, once
// or looping, at a volume of 0..MAX_VOLUME. Fill adds every playing channel into one buffer
// the way the device asks for it, a buffer at a time. The first `reserved` channels are
// started only by number (the voices of audio sources); Play(-1) takes the first free one of
// the others.
//
// Not thread-safe: the device calls Fill from its own thread and everything else from the
// game's, holding the device's lock around both. This header names no SDL type.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PcmChannels {
public:
    static constexpr int MAX_VOLUME = 128;
    // Adds `bytes` of `source` into `target` at `volume` (0..MAX_VOLUME), clamping at the
    // sample range: the device's own mixing for its format.
    using MixFunction = void (*)(uint8_t* target, const uint8_t* source, uint32_t bytes, int volume);

    PcmChannels(int channels, int reserved, MixFunction mix);

    // Starts `sound` on `channel` (what it played stops), or with -1 on the first free
    // channel that is not reserved. The channel starts at full volume. Returns the channel,
    // or -1 when none is free or `channel` is out of range.
    int Play(int channel, std::shared_ptr<const std::vector<uint8_t>> sound, bool loop);
    // Stops `channel`, or every channel with -1.
    void Halt(int channel);
    void SetVolume(int channel, int volume);
    bool Playing(int channel) const;
    // Channels playing now.
    int PlayingCount() const;

    // Writes `bytes` of the mix into `stream`: silence (zero) with every playing channel
    // added from where it stands. A channel that reaches its end stops there, or starts over
    // at once when it loops.
    void Fill(uint8_t* stream, uint32_t bytes);

private:
    struct Channel {
        std::shared_ptr<const std::vector<uint8_t>> sound;
        size_t at = 0; // bytes of the sound played
        bool loop = false;
        int volume = MAX_VOLUME;
    };
    std::vector<Channel> channels_;
    int reserved_;
    MixFunction mix_;
};

} // namespace engine
