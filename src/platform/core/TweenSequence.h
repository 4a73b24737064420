#pragma once
// TweenSequence: a tween made of other tweens laid out on one timeline. It loops, eases and
// completes as a whole; the tweens put into it are stepped only through it.
//
//   auto s = Tween::Sequence();
//   s.AppendInterval(delay);
//   s.Append(Tween::LocalMove(move, to, time).SetEase(ease));
//   s.SetLoops(-1, LoopType::Restart);
//
// A tween's own delay counts as a pause before it. Its infinite loops are played once.

#include "platform/core/TweenHandle.h"

namespace engine {

class TweenSequence : public TweenHandle {
public:
    // An empty sequence handle (never active).
    TweenSequence() = default;

    // Adds a tween after everything added so far.
    TweenSequence Append(TweenHandle tween) const;
    // Adds a pause after everything added so far.
    TweenSequence AppendInterval(float seconds) const;
    // Adds a tween that starts `atTime` seconds into the sequence, alongside what is there.
    TweenSequence Insert(float atTime, TweenHandle tween) const;

private:
    friend class Tween;
    explicit TweenSequence(TweenHandle handle) : TweenHandle(handle) {}
};

} // namespace engine
