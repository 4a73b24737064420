/*
 * Plays byte buffers on a fixed set of channels and mixes them into an output block through the
 * supplied mix function. A channel is busy exactly while it holds a sound: Play sets one, Halt
 * drops it, and Fill drops it when a sound that does not loop runs out.
 */
#include "platform/sdl/PcmChannels.h"

#include <algorithm>
#include <cstring>

namespace engine {

// With 8 channels, asking for 12 reserved gives 8, and automatic choice then finds none.
PcmChannels::PcmChannels(int channels, int reserved, MixFunction mix)
    : channels_(size_t(std::max(channels, 0))),
      reserved_(std::clamp(reserved, 0, std::max(channels, 0))),
      mix_(mix) {}

int PcmChannels::Play(int channel, std::shared_ptr<const std::vector<uint8_t>> sound, bool loop) {
    if (channel < 0) {
        // A negative channel means the first free one past the reserved ones; if all are busy the
        // result is -1. A channel named outright is taken over even while playing.
        for (int c = reserved_; c < int(channels_.size()); ++c) {
            if (!Playing(c)) {
                channel = c;
                break;
            }
        }
    }
    if (channel < 0 || channel >= int(channels_.size())) return -1;
    Channel& target = channels_[size_t(channel)];
    // An empty sound has nothing to play: the channel is free at once.
    target.sound = sound && !sound->empty() ? std::move(sound) : nullptr;
    target.at = 0;
    target.loop = loop;
    target.volume = MAX_VOLUME;
    return channel;
}

// A negative channel stops them all.
void PcmChannels::Halt(int channel) {
    for (int c = 0; c < int(channels_.size()); ++c)
        if (channel < 0 || c == channel) channels_[size_t(c)].sound = nullptr;
}

void PcmChannels::SetVolume(int channel, int volume) {
    if (channel >= 0 && channel < int(channels_.size()))
        channels_[size_t(channel)].volume = std::clamp(volume, 0, MAX_VOLUME);
}

bool PcmChannels::Playing(int channel) const {
    return channel >= 0 && channel < int(channels_.size()) && channels_[size_t(channel)].sound != nullptr;
}

int PcmChannels::PlayingCount() const {
    return int(std::count_if(channels_.begin(), channels_.end(),
                             [](const Channel& c) { return c.sound != nullptr; }));
}

void PcmChannels::Fill(uint8_t* stream, uint32_t bytes) {
    std::memset(stream, 0, bytes);
    for (Channel& c : channels_) {
        uint32_t done = 0;
        // A looping sound of 400 bytes fills a 1000-byte block as 400, 400 and 200, leaving at on
        // 200 for the next block. Sounds are never empty and at stays below their size, so each
        // pass makes progress.
        while (c.sound && done < bytes) {
            const std::vector<uint8_t>& sound = *c.sound;
            const auto take = uint32_t(std::min<size_t>(bytes - done, sound.size() - c.at));
            mix_(stream + done, sound.data() + c.at, take, c.volume);
            done += take;
            c.at += take;
            if (c.at < sound.size()) continue;
            c.at = 0;
            // Never the last reference: the device keeps every sound it converted while it
            // is open, so nothing is freed on the device's thread.
            if (!c.loop) c.sound = nullptr;
        }
    }
}

} // namespace engine
