#pragma once
// The test backend: no window, a manual clock, scripted input. Tests, bots and the level
// checker run the whole game on it with a fixed time step.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/RecordingHapticsDevice.h"
#include "platform/core/Backend.h"
#include "platform/core/Input.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    double NowSeconds() override { return clock_; }
    void PollEvents(Engine& engine, InputState& input) override;
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    AudioDevice* Audio() override { return &audio; }
    HapticsDevice* Haptics() override { return &haptics; }
    bool OpenUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    bool ShareText(const std::string& title, const std::string& text) override {
        if (!shareSheet) return false;
        sharedTexts.push_back(title + "\n" + text);
        return true;
    }

    // Moves the manual clock (only used when the engine is not in fixed-step mode).
    void AdvanceClock(double seconds) { clock_ += seconds; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // Scripted input, applied at the next frame's input step and kept until changed.
    void SetPointer(bool held, Vec2 pixels);
    void ReleasePointer();
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void SetKeyHeld(Key key, bool held);
    // Presses a key for exactly the next frame (held for one frame, then released).
    void TapKey(Key key);
    // Text typed into a field with the keyboard at the next frame's input step (delivered
    // only while the game wants text input, as a real keyboard's), and editing keys.
    void Type(std::string utf8) { typed_.push_back({TextEvent::Kind::Insert, std::move(utf8)}); }
    void TypeEdit(TextEvent::Kind kind) { typed_.push_back({kind, {}}); }
    // Called at every input step after the scripted state is applied (bots drive input here).
    bool SetInputScript(std::function<void(InputState&)> script) override {
        script_ = std::move(script);
        return true;
    }

    // What the game asked of the platform.
    std::vector<std::string> openedUrls;
    std::string clipboard;
    // Whether the platform has a share sheet (off, as on a desktop), and what went to it.
    bool shareSheet = false;
    std::vector<std::string> sharedTexts;
    // Records every sound and haptic feedback from now on, or none: a headless game that no
    // test inspects keeps nothing, so a series of any length stays flat in memory.
    void KeepRecords(bool keep) {
        audio.SetRecording(keep);
        haptics.SetRecording(keep);
    }

    // Every sound and haptic feedback the game played.
    RecordingAudioDevice audio;
    RecordingHapticsDevice haptics;

private:
    int width_;
    int height_;
    double clock_ = 0;
    bool pointerHeld_ = false;
    Vec2 pointer_;
    std::vector<Touch> touches_;
    std::vector<std::pair<Key, bool>> keyChanges_;
    std::vector<Key> taps_;
    std::vector<Key> releaseNext_;
    std::vector<TextEvent> typed_;
    std::function<void(InputState&)> script_;
};

} // namespace engine
