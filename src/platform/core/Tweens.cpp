#include "platform/core/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

constexpr uint32_t NO_PARENT = TweenRecord::NO_PARENT;

// Frame times summed in floats fall a hair short of round numbers; a microsecond of slack lets
// a 0.3 s tween end on the 15th frame of 0.02 s, as the designer counted it.
constexpr double TIME_SLACK = 1e-6;

// Whether loop number `loop` of a yoyo tween plays backwards.
bool Backwards(const TweenRecord& r, int64_t loop) { return r.loopType == LoopType::Yoyo && loop % 2 == 1; }

} // namespace

Tweens::Tweens() { order_.reserve(256); }

Tweens& Tweens::Get() { return Engine::Get().Module<Tweens>(); }

void Tweens::Reserve(size_t count) {
    Tweens& self = Get();
    self.records_.Reserve(count);
    self.order_.reserve(count);
}

int Tweens::Kill(GameObject* target, bool complete) {
    Engine* engine = Engine::Current();
    Tweens* self = engine ? engine->FindModule<Tweens>() : nullptr;
    if (!self || !target) return 0;
    int killed = 0;
    // Index loop: completion callbacks may create tweens, which are not this call's business.
    const size_t n = self->order_.size();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t slot = self->order_[k];
        if (!self->records_.Live(slot) || self->records_[slot].parent != NO_PARENT ||
            !self->Involves(slot, target))
            continue;
        self->KillTween({slot, self->records_.Generation(slot)}, complete);
        ++killed;
    }
    return killed;
}

void Tweens::KillAll() {
    Engine* engine = Engine::Current();
    Tweens* self = engine ? engine->FindModule<Tweens>() : nullptr;
    if (!self) return;
    for (const uint32_t slot : self->order_)
        if (self->records_.Live(slot)) self->Retire(slot);
}

int Tweens::ActiveCount() {
    Engine* engine = Engine::Current();
    Tweens* self = engine ? engine->FindModule<Tweens>() : nullptr;
    return self ? int(self->records_.LiveCount()) : 0;
}

// --- records ---------------------------------------------------------------------------------

TweenHandle Tweens::Create(TweenKind kind) {
    const uint32_t slot = records_.Acquire();
    TweenRecord& r = records_[slot];
    r.Reset(kind);
    r.createdFrame = Engine::Get().TimeData().frameCount;
    order_.push_back(slot);
    return {slot, records_.Generation(slot)};
}

TweenRecord* Tweens::Find(TweenHandle handle) { return records_.Find(handle.slot_, handle.generation_); }

bool Tweens::Alive(uint32_t slot, uint32_t generation) const { return records_.Alive(slot, generation); }

void Tweens::Retire(uint32_t slot) {
    if (!records_.Retire(slot)) return;
    retiredSinceCompact_ = true;
    const TweenRecord& r = records_[slot];
    if (r.kind != TweenKind::Sequence) return;
    for (const SequenceItem& item : r.items)
        if (Find(item.tween)) Retire(item.tween.slot_);
}

void Tweens::RunCompletion(uint32_t slot) {
    // The record stays untouched until the next compaction, so its callbacks may kill or
    // create tweens while they run.
    TweenRecord& r = records_[slot];
    if (r.call) r.call();
    if (r.onComplete) r.onComplete();
}

void Tweens::KillTween(TweenHandle handle, bool complete) {
    if (!Find(handle)) return;
    const uint32_t slot = handle.slot_;
    if (!complete || LostTarget(slot)) {
        Retire(slot);
        return;
    }
    Finish(slot);
    if (!Alive(slot, handle.generation_)) return; // its own OnUpdate killed it
    Retire(slot);
    RunCompletion(slot);
}

bool Tweens::AddToSequence(TweenHandle sequence, SequenceItem item) {
    TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence) return false;
    if (item.place != SequenceItem::Place::Interval) {
        TweenRecord* child = Find(item.tween);
        if (!child || child->parent != NO_PARENT || item.tween == sequence) return false;
        // A sequence cannot hold one of the sequences it is inside.
        for (uint32_t p = s->parent; p != NO_PARENT; p = records_[p].parent)
            if (p == item.tween.slot_) return false;
        child->parent = sequence.slot_;
    }
    s->items.push_back(item);
    s->laidOut = false;
    return true;
}

bool Tweens::LostTarget(uint32_t slot) const {
    const TweenRecord& r = records_[slot];
    if (r.LostTarget()) return true;
    if (r.kind != TweenKind::Sequence) return false;
    for (const SequenceItem& item : r.items) {
        const uint32_t child = item.tween.slot_;
        if (item.place != SequenceItem::Place::Interval && Alive(child, item.tween.generation_) &&
            LostTarget(child))
            return true;
    }
    return false;
}

bool Tweens::Involves(uint32_t slot, const GameObject* go) const {
    const TweenRecord& r = records_[slot];
    if (r.object.Id() == go->Id() || r.target.Id() == go->Id()) return true;
    if (r.kind != TweenKind::Sequence) return false;
    for (const SequenceItem& item : r.items) {
        const uint32_t child = item.tween.slot_;
        if (item.place != SequenceItem::Place::Interval && Alive(child, item.tween.generation_) &&
            Involves(child, go))
            return true;
    }
    return false;
}

// --- stepping --------------------------------------------------------------------------------

void Tweens::OnFrameStep() {
    const TimeState& time = Engine::Get().TimeData();
    // Tweens created during this pass stand beyond n, and those created earlier in this frame
    // are skipped by their frame number: both begin next frame.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t slot = order_[k];
        const TweenRecord& r = records_[slot];
        if (!records_.Live(slot) || r.parent != NO_PARENT || r.createdFrame >= time.frameCount) continue;
        StepTween(slot, time.deltaTime, time.unscaledDeltaTime);
    }
    Compact();
}

void Tweens::OnShutdown() {
    records_.Clear();
    order_.clear();
    retiredSinceCompact_ = false;
}

void Tweens::Compact() {
    // Most frames end no tween: nothing to free then.
    if (!retiredSinceCompact_) return;
    retiredSinceCompact_ = false;
    // Resetting lets go of the callbacks and what they captured.
    records_.ReleaseRetired(order_, [](TweenRecord& r) { r.Reset(TweenKind::Call); });
}

void Tweens::StepTween(uint32_t slot, float scaledDelta, float unscaledDelta) {
    if (LostTarget(slot)) {
        Retire(slot);
        return;
    }
    TweenRecord& r = records_[slot];
    const uint32_t generation = records_.Generation(slot);
    r.elapsed += r.realTime ? unscaledDelta : scaledDelta;
    const bool ended = Seek(slot, r.elapsed);
    if (!ended || !Alive(slot, generation)) return;
    Retire(slot);
    RunCompletion(slot);
}

bool Tweens::Seek(uint32_t slot, double time) {
    TweenRecord& r = records_[slot];
    return r.kind == TweenKind::Sequence ? SeekSequence(slot, time) : SeekLeaf(r, time);
}

bool Tweens::SeekLeaf(TweenRecord& r, double time) {
    if (time < r.delay - TIME_SLACK) {
        // Only a sequence playing backwards brings a started tween back before its delay.
        if (r.started) r.ApplyEnd(true);
        return false;
    }
    if (!r.started) {
        if (!r.CaptureStart()) return false;
        r.started = true;
    }
    const double t = std::max(time - r.delay, 0.0);
    const bool endless = r.loops < 0 && r.parent == NO_PARENT;
    const int loops = std::max(r.loops, 1);
    if (r.duration <= 0 || (!endless && t >= double(r.duration) * loops - TIME_SLACK)) {
        r.ApplyEnd(Backwards(r, loops - 1));
        if (r.onUpdate) r.onUpdate();
        return true;
    }
    const double loop = std::floor(t / r.duration);
    const float p = float((t - loop * r.duration) / r.duration);
    r.ApplyProgress(EaseValue(r.ease, Backwards(r, int64_t(loop)) ? 1.0f - p : p));
    if (r.onUpdate) r.onUpdate();
    return false;
}

bool Tweens::SeekSequence(uint32_t slot, double time) {
    TweenRecord& s = records_[slot];
    const uint32_t generation = records_.Generation(slot);
    if (time < s.delay - TIME_SLACK) {
        if (s.started) SeekItems(slot, 0);
        return false;
    }
    if (!s.laidOut) Layout(slot);
    s.started = true;
    const double t = std::max(time - s.delay, 0.0);
    const double length = s.sequenceDuration;
    const bool endless = s.loops < 0 && s.parent == NO_PARENT;
    const int loops = std::max(s.loops, 1);
    // An empty timeline ends at once, even when asked to loop forever.
    if (length <= 0 || (!endless && t >= length * loops - TIME_SLACK)) {
        const int64_t last = length <= 0 ? 0 : loops - 1;
        if (s.currentLoop < last) {
            SeekItems(slot, Backwards(s, s.currentLoop) ? 0 : length);
            if (!Alive(slot, generation)) return false;
            if (s.loopType == LoopType::Restart) Rewind(slot);
            s.currentLoop = last;
        }
        SeekItems(slot, Backwards(s, last) ? 0 : length);
        if (Alive(slot, generation) && s.onUpdate) s.onUpdate();
        return true;
    }
    const auto loop = int64_t(std::floor(t / length));
    if (s.currentLoop < loop) {
        // Close the loop in progress, then start the new one (several short loops passed in
        // one frame count as one).
        SeekItems(slot, Backwards(s, s.currentLoop) ? 0 : length);
        if (!Alive(slot, generation)) return false;
        if (s.loopType == LoopType::Restart) Rewind(slot);
        s.currentLoop = loop;
    }
    const float p = float((t - double(loop) * length) / length);
    SeekItems(slot, length * EaseValue(s.ease, Backwards(s, loop) ? 1.0f - p : p));
    if (Alive(slot, generation) && s.onUpdate) s.onUpdate();
    return false;
}

void Tweens::SeekItems(uint32_t slot, double sequenceTime) {
    const uint32_t generation = records_.Generation(slot);
    // Index loop over copies: a callback may add entries to this very sequence.
    for (size_t i = 0; i < records_[slot].items.size(); ++i) {
        const SequenceItem item = records_[slot].items[i];
        if (item.place == SequenceItem::Place::Interval) continue;
        TweenRecord* child = Find(item.tween);
        if (!child) continue;
        const double raw = sequenceTime - item.start;
        if (raw < -TIME_SLACK && child->lastTime < 0) continue; // not reached yet
        const double t = std::clamp(raw, 0.0, child->Span());
        // A tween that stands still on the timeline (done, or not moved) is left alone, so a
        // finished leg does not overwrite the one after it.
        if (t == child->lastTime) continue;
        child->lastTime = t;
        const bool ended = Seek(item.tween.slot_, t);
        if (!Alive(slot, generation)) return;
        if (!ended || child->completed || !Find(item.tween)) continue;
        child->completed = true;
        RunCompletion(item.tween.slot_);
        if (!Alive(slot, generation)) return;
    }
}

void Tweens::Rewind(uint32_t slot) {
    auto& items = records_[slot].items;
    for (size_t i = items.size(); i-- > 0;) {
        TweenRecord* child = Find(items[i].tween);
        if (!child) continue;
        if (child->kind == TweenKind::Sequence) {
            Rewind(items[i].tween.slot_);
            child->currentLoop = 0;
        } else if (child->started) {
            child->ApplyEnd(true);
        }
        child->lastTime = -1;
        child->completed = false;
    }
}

void Tweens::Layout(uint32_t slot) {
    TweenRecord& s = records_[slot];
    double length = 0;
    for (SequenceItem& item : s.items) {
        if (item.place == SequenceItem::Place::Interval) {
            length += item.seconds;
            continue;
        }
        TweenRecord* child = Find(item.tween);
        if (!child) continue;
        if (child->kind == TweenKind::Sequence && !child->laidOut) Layout(item.tween.slot_);
        item.start = item.place == SequenceItem::Place::Append ? length : double(item.seconds);
        length = std::max(length, item.start + child->Span());
    }
    s.sequenceDuration = length;
    s.laidOut = true;
}

void Tweens::Finish(uint32_t slot) {
    TweenRecord& r = records_[slot];
    if (r.kind == TweenKind::Sequence) {
        if (!r.laidOut) Layout(slot);
        r.started = true;
        SeekItems(slot, r.sequenceDuration);
    } else {
        if (!r.started && !r.CaptureStart()) return;
        r.started = true;
        r.ApplyEnd(r.loops > 0 && Backwards(r, r.loops - 1));
    }
    if (records_.Live(slot) && r.onUpdate) r.onUpdate();
}

} // namespace engine
