// The screens' sounds: every button clicks (one with a click of its own does not), and the
// music plays on the home screen, sinks under the run and comes back after it, on the music bus.

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiLayer.h"
#include "screens/ScreenMusic.h"
#include "screens/ScreenSounds.h"
#include "support/RunHarness.h"

namespace {

using testing_support::RoadLevel;

class ScreenSoundsTest : public testing_support::RunHarness {
protected:
    Gameplay& Start(const std::string& level) {
        Gameplay& game = StartRun(level);
        ScreenSounds::Install();
        return game;
    }
    static ScreenMusic& Music() { return *engine::SceneManager::FindFirst<ScreenMusic>(false); }
    // What the music's voice sounds at now.
    float MusicVolume() const {
        for (const engine::AudioPlay& play : backend->audio.Plays())
            if (!play.oneShot && play.clip.ends_with(ScreenMusic::CLIP))
                return backend->audio.VoiceVolume(play.voice);
        return -1.0f;
    }
};

TEST_F(ScreenSoundsTest, EveryButtonClicksButOneWithItsOwnClick) {
    Start(RoadLevel(2));
    engine::GameObject* canvas = engine::UiFactory::CreateCanvas("Test", 50)->GetGameObject();
    engine::UiButton* plain = engine::UiFactory::CreateButton("Plain", canvas, "A", engine::Rgba::White(),
                                                              {0, 0}, {200, 100}, [] {});
    engine::UiButton* own = engine::UiFactory::CreateButton("Own", canvas, "B", engine::Rgba::White(),
                                                            {0, 300}, {200, 100}, [] {});
    own->sharedClick = false;
    for (engine::UiButton* button : {plain, own}) {
        const engine::Vec3 at = button->GetTransform().Position();
        backend->SetPointer(true, {at.x, at.y});
        Step();
        backend->ReleasePointer();
        Step();
    }
    EXPECT_EQ(Sounds(ScreenSounds::CLICK_SOUND, ScreenSounds::CLICK_VOLUME), 1);
}

TEST_F(ScreenSoundsTest, TheMusicPlaysOnTheScreensAndSinksUnderTheRun) {
    Gameplay& game = Start(RoadLevel(0, R"({ "kind": "SimpleObstacle", "fields": { "position": 20 } })"));
    RunSeconds(3.0f);
    const ScreenMusic& music = Music();
    EXPECT_FLOAT_EQ(MusicVolume(), music.volume) << "the home screen has the music at full strength";
    Tap();
    RunSeconds(1.0f);
    ASSERT_TRUE(game.IsPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), music.volume * music.runLevel);
    // Lost on the block: the result screen, its fanfare, then the music again.
    ASSERT_TRUE(StepUntil([&] { return Lost(); }, 5.0f));
    RunSeconds(music.returnDelay * 0.5f);
    EXPECT_LT(MusicVolume(), music.volume * 0.5f) << "the fanfare first";
    RunSeconds(music.returnDelay + music.fadeTime);
    EXPECT_FLOAT_EQ(MusicVolume(), music.volume);
    // The player's music volume governs it.
    engine::AudioMixer::Get().SetVolume(engine::AudioBus::Music, 0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), music.volume * 0.5f);
}

} // namespace
