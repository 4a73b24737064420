// The player's volumes: each bus scales its sources' one-shots and voices, a change reaches a
// voice that is playing, and the volumes are stored so that they outlive the program.

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Settings.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

class AudioMixerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        effects = Make("Effects")->AddComponent<AudioSource>();
        music = Make("Music")->AddComponent<AudioSource>();
        music->bus = AudioBus::Music;
        music->clip = Clip("menu_music", 4.0);
        music->loop = true;
        music->SetVolume(0.5f);
        music->Play();
    }
    RecordingAudioDevice& Audio() { return backend->audio; }
    // The voice of the music source, as the device knows it.
    float MusicVoice() const {
        for (const AudioPlay& play : backend->audio.Plays())
            if (!play.oneShot) return backend->audio.VoiceVolume(play.voice);
        return -1.0f;
    }

    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    std::shared_ptr<AudioClip> gem = Clip("gem", 0.3);
};

TEST_F(AudioMixerTest, EachBusScalesItsOwnSourcesOnly) {
    EXPECT_FLOAT_EQ(AudioMixer::Get().Volume(AudioBus::Effects), 1.0f)
        << "full volume when nothing is stored";
    AudioMixer::Get().SetVolume(AudioBus::Effects, 0.4f);
    effects->PlayOneShot(gem, 0.5f);
    ASSERT_FALSE(Audio().Plays().empty());
    EXPECT_FLOAT_EQ(Audio().Plays().back().volume, 0.2f);
    EXPECT_FLOAT_EQ(MusicVoice(), 0.5f) << "the music bus is untouched";
}

TEST_F(AudioMixerTest, AChangeReachesThePlayingVoiceAndMuteStillSilences) {
    AudioMixer::Get().SetVolume(AudioBus::Music, 0.5f);
    EXPECT_FLOAT_EQ(MusicVoice(), 0.25f);
    music->SetMute(true);
    AudioMixer::Get().SetVolume(AudioBus::Music, 1.0f);
    EXPECT_FLOAT_EQ(MusicVoice(), 0.0f);
    music->SetMute(false);
    EXPECT_FLOAT_EQ(MusicVoice(), 0.5f);
    // A hidden source is left alone, and heard at the new volume when shown again.
    music->GetGameObject()->SetActive(false);
    AudioMixer::Get().SetVolume(AudioBus::Music, 0.2f);
    music->GetGameObject()->SetActive(true);
    music->Play();
    EXPECT_FLOAT_EQ(MusicVoice(), 0.1f);
}

TEST_F(AudioMixerTest, TheVolumesAreStoredInWholePercentAndReadBackAfterARestart) {
    AudioMixer::Get().SetVolume(AudioBus::Music, 0.333f);
    AudioMixer::Get().SetVolume(AudioBus::Effects, 1.7f);
    EXPECT_EQ(Settings::GetInt(AudioMixer::MUSIC_KEY, -1), 33);
    EXPECT_EQ(Settings::GetInt(AudioMixer::EFFECTS_KEY, -1), 100) << "clamped to full";
    // The next start of the program reads them back from the file.
    ASSERT_TRUE(Settings::Save());
    Settings::Reset();
    const AudioMixer nextStart;
    EXPECT_FLOAT_EQ(nextStart.Volume(AudioBus::Music), 0.33f);
    EXPECT_FLOAT_EQ(nextStart.Volume(AudioBus::Effects), 1.0f);
}

} // namespace
