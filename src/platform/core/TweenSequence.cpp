/*
 * Each call packs its arguments into one SequenceItem and passes it to the Tweens module; start
 * times are worked out later, when the sequence is laid out.
 */
#include "platform/core/TweenSequence.h"

#include "platform/core/Log.h"
#include "platform/core/Tweens.h"

namespace engine {

namespace {

void Add(TweenHandle sequence, const SequenceItem& item) {
    // An inactive sequence is ignored without a log entry.
    if (!sequence.IsActive()) return;
    if (!Tweens::Get().AddToSequence(sequence, item))
        Log::Error("Tween sequence: only a running tween that is in no sequence yet can be added");
}

} // namespace

TweenSequence TweenSequence::Append(TweenHandle tween) const {
    Add(*this, {SequenceItem::Place::Append, tween, 0.0f});
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    // A negative pause would pull later tweens back, so it becomes 0.
    Add(*this, {SequenceItem::Place::Interval, {}, seconds > 0.0f ? seconds : 0.0f});
    return *this;
}

TweenSequence TweenSequence::Insert(float atTime, TweenHandle tween) const {
    Add(*this, {SequenceItem::Place::Insert, tween, atTime > 0.0f ? atTime : 0.0f});
    return *this;
}

} // namespace engine
