#include "platform/core/Routines.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

Routines::Routines() {
    entries_.Reserve(64);
    order_.reserve(64);
}

Routines::~Routines() {
    for (const uint32_t slot : order_)
        if (entries_[slot].handle) entries_[slot].handle.destroy();
}

namespace {
// The largest routine frame Reserve makes room for: the game's routines take about a hundred
// bytes (a few parameters and a wait).
constexpr size_t RESERVED_FRAME_BYTES = 256;
} // namespace

void Routines::Reserve(size_t count) {
    if (Routines* self = Current()) {
        self->entries_.Reserve(count);
        self->order_.reserve(count);
    }
    routine_frames::Reserve(RESERVED_FRAME_BYTES, count);
}

Routines* Routines::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->RoutineScheduler() : nullptr;
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint32_t slot = entries_.Acquire();
    entries_[slot] = {h, owner};
    const RoutineHandle handle{slot, entries_.Generation(slot)};
    order_.push_back(slot);
    // Run at once up to the first wait. Starting a routine from inside another one nests.
    const Routine::Handle outer = resuming_;
    const bool outerStopped = resumingStopped_;
    ResumeOne(slot);
    resuming_ = outer;
    resumingStopped_ = outerStopped;
    return handle;
}

void Routines::Stop(RoutineHandle handle) {
    Entry* e = entries_.Find(handle.index, handle.generation);
    if (!e || !e->handle) return;
    Routine::Handle h = e->handle;
    e->handle = {};
    e->owner.Reset();
    entries_.Retire(handle.index);
    // The slot is released when the order list drops it (OnFrameStep). A routine may be
    // stopped from inside itself (directly or by destroying its owner); its frame can only be
    // destroyed once it has suspended again.
    if (h == resuming_) {
        resumingStopped_ = true;
        return;
    }
    h.destroy();
}

void Routines::StopAllOf(const Component* owner) {
    // Index loop: a frame destroyed here may start a routine, which lengthens the list.
    for (size_t k = 0; k < order_.size(); ++k) {
        const uint32_t slot = order_[k];
        const Entry& e = entries_[slot];
        if (e.handle && e.owner.Id() == owner->Id()) Stop({slot, entries_.Generation(slot)});
    }
}

void Routines::ResumeOne(uint32_t slot) {
    const uint32_t generation = entries_.Generation(slot);
    Routine::Handle h = entries_[slot].handle;
    resuming_ = h;
    resumingStopped_ = false;
    h.resume();
    resuming_ = {};
    if (resumingStopped_) {
        h.destroy();
        return;
    }
    if (h.done()) Stop({slot, generation});
}

bool Routines::Due(const RoutineWait& w, const TimeState& time) {
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::NextFrame:
            return time.frameCount > w.frame;
        case RoutineWait::Kind::ScaledTime:
            return time.time >= w.until - 1e-7;
        case RoutineWait::Kind::RealTime:
            return time.realtime >= w.until - 1e-7;
    }
    return false;
}

void Routines::OnFrameStep() {
    const TimeState& time = Engine::Get().TimeData();
    // Routines started during this pass are in the order list already but wait for their own
    // next frame or time.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t slot = order_[k];
        const Entry& e = entries_[slot];
        if (!e.handle || !Due(e.handle.promise().wait, time)) continue;
        const Component* owner = e.owner.Get();
        if (!owner || !owner->GetGameObject()->ActiveInHierarchy()) {
            Stop({slot, entries_.Generation(slot)});
            continue;
        }
        ResumeOne(slot);
    }
    // Only now are the slots of stopped routines free for reuse, so that no slot stands twice
    // in the order list.
    entries_.ReleaseRetired(order_, [](Entry&) {});
}

} // namespace engine
