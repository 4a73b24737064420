#pragma once
// Tweens: the engine module that owns and steps every tween, once per frame at step 7, with
// the frame's scaled or unscaled time. Records live in a pool with generations: a steady run
// allocates nothing, and a handle to a finished tween reads as inactive.
//
// Rules the game relies on:
// - a tween starts stepping in the frame after the one it was made in (so one made inside a
//   callback waits for the next frame), and captures its start values when its delay is over;
// - a tween whose object or target is destroyed is killed silently; so is a sequence when the
//   object of any tween inside it is (a patrol dies with its level);
// - completion callbacks run after the final value is applied, with the handle already
//   inactive; killing or creating tweens inside any callback is safe.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SlotMap.h"
#include "platform/core/TweenRecord.h"

namespace engine {

class GameObject;

class Tweens final : public EngineModule {
public:
    Tweens();

    // Kills every tween on `target` (its object or its SetTarget; a sequence is on every object
    // its tweens drive); with complete, each is brought to its end first. Returns how many.
    static int Kill(GameObject* target, bool complete = false);
    // Kills every tween without completing it.
    static void KillAll();
    // Number of running tweens (sequences and the tweens inside them each count).
    static int ActiveCount();
    // The running engine's tween module.
    static Tweens& Get();
    // Room for `count` tweens running at once: up to that many, making one asks for no
    // memory (a run's set-up reserves for what it can start).
    static void Reserve(size_t count);

    // --- used by Tween, TweenHandle and TweenSequence ---
    // A fresh record of `kind`; it steps from the next frame on.
    TweenHandle Create(TweenKind kind);
    // The live record a handle names, or nullptr.
    TweenRecord* Find(TweenHandle handle);
    // Kills one tween (see TweenHandle::Kill).
    void KillTween(TweenHandle handle, bool complete);
    // Puts an entry on a sequence's timeline; false when the tween cannot join it.
    bool AddToSequence(TweenHandle sequence, SequenceItem item);

    // Steps every tween made before this frame, in creation order, then frees dead records.
    void OnFrameStep() override;
    // Drops every tween without a call: the engine is going away.
    void OnShutdown() override;

private:
    // Steps one top-level tween by the frame's time.
    void StepTween(uint32_t slot, float scaledDelta, float unscaledDelta);
    // Puts a tween at `time` seconds after its start (delay included); true at its end.
    bool Seek(uint32_t slot, double time);
    bool SeekLeaf(TweenRecord& r, double time);
    bool SeekSequence(uint32_t slot, double time);
    // Puts every tween of a sequence at its place for the sequence's eased time.
    void SeekItems(uint32_t slot, double sequenceTime);
    // Puts the tweens of a sequence back to their start values, last first.
    void Rewind(uint32_t slot);
    // Works out where each entry of a sequence begins and how long one loop lasts.
    void Layout(uint32_t slot);
    // Brings a tween to its end: final values, OnUpdate.
    void Finish(uint32_t slot);
    // Marks a tween (and what is inside it) dead; its slot is reused after the next step.
    void Retire(uint32_t slot);
    // Runs the completion calls of a tween that has just been retired.
    void RunCompletion(uint32_t slot);
    // True when the tween or any tween inside it lost its object or target.
    bool LostTarget(uint32_t slot) const;
    // True when the tween or any tween inside it drives or targets `go`.
    bool Involves(uint32_t slot, const GameObject* go) const;
    bool Alive(uint32_t slot, uint32_t generation) const;
    // Frees the slots of dead records, keeping the creation order of the others.
    void Compact();

    // The pool: on a deque, so that records stay put while a callback creates more.
    SlotMap<TweenRecord, std::deque> records_;
    // Every record not yet released, in creation order (the stepping order).
    std::vector<uint32_t> order_;
    bool retiredSinceCompact_ = false;
};

} // namespace engine
