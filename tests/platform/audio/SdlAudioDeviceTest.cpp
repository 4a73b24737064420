// The mixer device on SDL's silent "dummy" driver: overlapping one-shots, voices on their own
// channels, and a device that cannot open staying quiet after one warning.

#include <gtest/gtest.h>

#ifdef BABYRUN_HAVE_SDL

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/LogCapture.h"
#include "platform/sdl/SdlAudioDevice.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 100) * 200 - 10000);
    return std::make_shared<AudioClip>(name, 22050, 1, std::move(samples));
}

// Chooses the SDL audio driver for the devices made while it lives.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioDeviceTest, OneShotsOverlapAndVoicesKeepTheirOwnChannel) {
    AudioDriver driver("dummy");
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    // Ten seconds of sound each, so nothing ends during the test.
    const auto gem = Tone("gem", 220500);
    const auto music = Tone("menu_music", 220500);
    device.StartVoice(7, music, 0.5f, true);
    for (int i = 0; i < 3; ++i) device.PlayOneShot(gem, 0.45f);
    EXPECT_EQ(device.ChannelsPlaying(), 4);
    EXPECT_TRUE(device.IsVoicePlaying(7));
    EXPECT_FALSE(device.IsVoicePlaying(8));

    // More one-shots than channels: the extra ones drop, the music keeps playing.
    for (int i = 0; i < SdlAudioDevice::MIXER_CHANNELS; ++i) device.PlayOneShot(gem, 0.45f);
    EXPECT_EQ(device.ChannelsPlaying(), SdlAudioDevice::MIXER_CHANNELS - SdlAudioDevice::VOICE_CHANNELS + 1);
    EXPECT_TRUE(device.IsVoicePlaying(7));

    // Restarting a voice reuses its channel; stopping frees it.
    device.StartVoice(7, music, 0.5f, true);
    device.StartVoice(9, gem, 1.0f, false);
    EXPECT_TRUE(device.IsVoicePlaying(9));
    device.StopVoice(7);
    EXPECT_FALSE(device.IsVoicePlaying(7));
    EXPECT_TRUE(device.IsVoicePlaying(9));
}

TEST(SdlAudioDeviceTest, WithoutAnAudioDeviceItWarnsOnceAndPlaysNothing) {
    AudioDriver driver("no-such-driver");
    LogCapture log(LogCapture::Stderr::Mute);
    SdlAudioDevice device;
    EXPECT_FALSE(device.IsOpen());
    const auto gem = Tone("gem", 1000);
    device.PlayOneShot(gem, 1.0f);
    device.StartVoice(1, gem, 1.0f, true);
    device.SetVoiceVolume(1, 0.5f);
    EXPECT_FALSE(device.IsVoicePlaying(1));
    EXPECT_EQ(device.ChannelsPlaying(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sound is off"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace

#endif
