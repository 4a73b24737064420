// The sound device's mixing channels: what a buffer holds as sounds start, end, loop and
// overlap, and which channel a new sound takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/PcmChannels.h"

using namespace engine;

namespace {

// 16-bit samples added at the volume and clamped, as the device's own mixing does.
void AddScaled(uint8_t* target, const uint8_t* source, uint32_t bytes, int volume) {
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        int16_t t = 0;
        int16_t s = 0;
        std::memcpy(&t, target + i, 2);
        std::memcpy(&s, source + i, 2);
        const int sum = std::clamp(int(t) + int(s) * volume / PcmChannels::MAX_VOLUME, -32768, 32767);
        t = int16_t(sum);
        std::memcpy(target + i, &t, 2);
    }
}

std::shared_ptr<const std::vector<uint8_t>> Sound(std::vector<int16_t> samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

std::vector<int16_t> Fill(PcmChannels& channels, size_t samples) {
    std::vector<int16_t> out(samples, int16_t(12345)); // what was there before must not show
    channels.Fill(reinterpret_cast<uint8_t*>(out.data()), uint32_t(samples * 2));
    return out;
}

TEST(PcmChannelsTest, BuffersHoldEverySoundFromWhereItStandsAndSilenceAfterItsEnd) {
    PcmChannels channels(4, 1, AddScaled);
    EXPECT_EQ(Fill(channels, 3), (std::vector<int16_t>{0, 0, 0}));

    const int once = channels.Play(-1, Sound({100, 200, 300, 400, 500}), false);
    const int looped = channels.Play(-1, Sound({1, 2, 3}), true);
    EXPECT_EQ(once, 1); // channel 0 is kept for voices
    EXPECT_EQ(looped, 2);
    EXPECT_EQ(channels.PlayingCount(), 2);

    // The one-shot goes on from where the last buffer left it and ends; the loop starts over
    // within a buffer and across buffers.
    EXPECT_EQ(Fill(channels, 4), (std::vector<int16_t>{101, 202, 303, 401}));
    EXPECT_EQ(Fill(channels, 4), (std::vector<int16_t>{502, 3, 1, 2}));
    EXPECT_FALSE(channels.Playing(once));
    EXPECT_TRUE(channels.Playing(looped));

    // A loop shorter than the buffer fills all of it.
    channels.SetVolume(looped, PcmChannels::MAX_VOLUME / 2);
    channels.Play(3, Sound({1000, 1000}), true);
    channels.SetVolume(3, 0);
    EXPECT_EQ(Fill(channels, 7), (std::vector<int16_t>{1, 0, 1, 1, 0, 1, 1}));

    channels.Halt(-1);
    EXPECT_EQ(channels.PlayingCount(), 0);
    EXPECT_EQ(Fill(channels, 2), (std::vector<int16_t>{0, 0}));
}

TEST(PcmChannelsTest, LoudSoundsTogetherClampInsteadOfWrapping) {
    PcmChannels channels(3, 0, AddScaled);
    channels.Play(-1, Sound({30000, -30000}), false);
    channels.Play(-1, Sound({30000, -30000}), false);
    EXPECT_EQ(Fill(channels, 2), (std::vector<int16_t>{32767, -32768}));
}

TEST(PcmChannelsTest, ANewSoundTakesAFreeChannelOutsideTheKeptOnesOrNone) {
    PcmChannels channels(3, 1, AddScaled);
    const auto sound = Sound({1, 1, 1, 1});
    EXPECT_EQ(channels.Play(-1, sound, false), 1);
    EXPECT_EQ(channels.Play(-1, sound, false), 2);
    EXPECT_EQ(channels.Play(-1, sound, false), -1); // all taken: dropped
    EXPECT_FALSE(channels.Playing(0));

    // By number, a kept channel starts, and a busy one gives up what it played.
    EXPECT_EQ(channels.Play(0, Sound({7}), false), 0);
    EXPECT_EQ(channels.Play(2, Sound({5, 5, 5, 5}), false), 2);
    EXPECT_EQ(channels.Play(3, sound, false), -1);
    EXPECT_EQ(Fill(channels, 2), (std::vector<int16_t>{13, 6}));

    // A finished or stopped channel is free again; a silent sound never takes one.
    channels.Halt(1);
    EXPECT_EQ(channels.Play(-1, Sound({}), false), 1);
    EXPECT_FALSE(channels.Playing(1));
    EXPECT_EQ(channels.Play(-1, sound, false), 1);
}

} // namespace
