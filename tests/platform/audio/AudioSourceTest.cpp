// Audio sources on the headless backend: one-shots that overlap at their volume, the looping
// voice, mute and volume, the lifecycle, and the haptics facade.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A clip of `seconds` of silence at 1000 frames a second.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        source = Make("Sound")->AddComponent<AudioSource>();
    }
    RecordingAudioDevice& Audio() { return backend->audio; }

    std::shared_ptr<AudioClip> gem = Clip("gem", 0.3);
    std::shared_ptr<AudioClip> music = Clip("menu_music", 4.0);
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsPlayAtTheSourceVolumeTimesTheScaleAndOverlap) {
    source->SetVolume(0.8f);
    source->PlayOneShot(gem, 0.5f);
    Step();
    source->PlayOneShot(gem, 0.5f);
    source->PlayOneShot(gem, 2.0f); // the result is clamped to full volume
    ASSERT_EQ(Audio().Plays().size(), 3u);
    EXPECT_EQ(Audio().Count("gem"), 3);
    EXPECT_FLOAT_EQ(Audio().Plays()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(Audio().Plays()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(Audio().Plays()[2].volume, 1.0f);
    EXPECT_GT(Audio().Plays()[1].time, Audio().Plays()[0].time);
    // All three sound together a moment later; after the clip's length only the later two.
    const double first = Audio().Plays()[0].time;
    EXPECT_EQ(Audio().OneShotsSoundingAt(first + 0.1), 3);
    EXPECT_EQ(Audio().OneShotsSoundingAt(first + 0.31), 2);
    // One-shots are not the source's voice.
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotDoesNotStopTheLoopingVoice) {
    source->clip = music;
    source->loop = true;
    source->Play();
    source->PlayOneShot(gem);
    RunSeconds(5.0f); // longer than the loop's clip
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Audio().Count("menu_music"), 1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AVoiceThatDoesNotLoopEndsWithItsClip) {
    source->clip = gem;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.4f);
    EXPECT_FALSE(source->IsPlaying());
    // Play again restarts it.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Audio().Count("gem"), 2);
}

TEST_F(AudioSourceTest, MuteSilencesOneShotsAndKeepsTheMusicRunningQuietly) {
    source->clip = music;
    source->loop = true;
    source->SetVolume(0.7f);
    source->Play();
    source->SetMute(true);
    EXPECT_TRUE(source->IsMuted());
    source->PlayOneShot(gem);
    EXPECT_EQ(Audio().Count("gem"), 0);
    EXPECT_TRUE(source->IsPlaying());
    const AudioDevice::VoiceId voice = Audio().Plays()[0].voice;
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(voice), 0.0f);

    // Unmuting picks the same voice up at the source's volume: the music is not restarted.
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(voice), 0.7f);
    EXPECT_EQ(Audio().Count("menu_music"), 1);
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(voice), 0.25f);

    // A source muted before it plays starts silent.
    AudioSource* click = Make("Click")->AddComponent<AudioSource>();
    click->clip = gem;
    click->SetMute(true);
    click->Play();
    EXPECT_FLOAT_EQ(Audio().Plays().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, PlaysOnAwakeStopsWhenHiddenAndIsSilentWhileHidden) {
    const std::unique_ptr<GameObject> menu = GameObject::CreateTemplate("Menu");
    auto* loopSource = menu->AddComponent<AudioSource>();
    loopSource->clip = music;
    loopSource->loop = true;
    GameObject* live = Instantiate(*menu);
    auto* copy = live->GetComponent<AudioSource>();
    // The copy got the designer fields, and it started when it entered the scene.
    EXPECT_EQ(copy->clip, music);
    EXPECT_TRUE(copy->loop);
    EXPECT_TRUE(copy->IsPlaying());

    live->SetActive(false);
    EXPECT_FALSE(copy->IsPlaying());
    copy->PlayOneShot(gem);
    copy->Play();
    EXPECT_EQ(Audio().Count("gem"), 0);
    EXPECT_EQ(Audio().Count("menu_music"), 1);
    live->SetActive(true);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_EQ(Audio().Count("menu_music"), 2);
}

TEST_F(AudioSourceTest, HapticsReachTheBackendInOrder) {
    Haptics::Light();
    Step();
    Haptics::Success();
    Haptics::Failure();
    Haptics::Selection();
    const auto& played = backend->haptics.Played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].kind, HapticKind::Light);
    EXPECT_EQ(played[1].kind, HapticKind::Success);
    EXPECT_EQ(played[2].kind, HapticKind::Failure);
    EXPECT_EQ(played[3].kind, HapticKind::Selection);
    EXPECT_LT(played[0].time, played[1].time);
    EXPECT_EQ(backend->haptics.Count(HapticKind::Light), 1);
}

// A headless game nobody inspects keeps no records, yet its voices still end and loop.
TEST_F(AudioSourceTest, WithoutRecordsNothingIsKeptAndVoicesStillPlay) {
    backend->KeepRecords(false);
    source->clip = gem;
    source->Play();
    source->PlayOneShot(gem);
    Haptics::Light();
    EXPECT_TRUE(Audio().Plays().empty());
    EXPECT_TRUE(backend->haptics.Played().empty());
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.4f);
    EXPECT_FALSE(source->IsPlaying()) << "the voice ends with its clip";

    AudioSource* music = Make("Music")->AddComponent<AudioSource>();
    music->clip = Clip("menu_music", 1.0);
    music->loop = true;
    music->Play();
    RunSeconds(2.0f);
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

} // namespace
