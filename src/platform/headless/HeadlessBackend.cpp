/*
 * Holds scripted input between frames and hands it over when PollEvents runs: pointer and touches
 * persist until changed, while key changes, taps and typed text are queued and used up by one
 * call.
 */
#include "platform/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::SetPointer(bool held, Vec2 pixels) {
    pointerHeld_ = held;
    pointer_ = pixels;
}

void HeadlessBackend::ReleasePointer() { pointerHeld_ = false; }

void HeadlessBackend::SetKeyHeld(Key key, bool held) { keyChanges_.push_back({key, held}); }

void HeadlessBackend::TapKey(Key key) { taps_.push_back(key); }

void HeadlessBackend::PollEvents(Engine& /*engine*/, InputState& input) {
    // Releases come first, so that a key tapped again for this frame ends up pressed.
    for (Key k : releaseNext_) input.SetKey(k, false);
    releaseNext_.clear();
    for (auto [key, held] : keyChanges_) input.SetKey(key, held);
    keyChanges_.clear();
    for (Key k : taps_) {
        input.SetKey(k, true);
        releaseNext_.push_back(k);
    }
    taps_.clear();
    input.SetMousePosition(pointer_);
    input.SetMouseButton(0, pointerHeld_);
    input.SetTouches(touches_);
    if (input.TextInputWanted())
        for (const TextEvent& e : typed_) {
            if (e.kind == TextEvent::Kind::Insert)
                input.AddText(e.text);
            else
                input.AddTextEdit(e.kind);
        }
    // Text is dropped even when no field wanted it.
    typed_.clear();
    if (script_) script_(input);
}

} // namespace engine
