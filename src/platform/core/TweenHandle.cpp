/*
 * Every setter finds the record through the generation check and writes straight into it, and the
 * stepping code reads the fields from there. On an inactive handle the write is skipped and the
 * same handle comes back, so chains need no checks.
 */
#include "platform/core/TweenHandle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"

namespace engine {

namespace {

// The live record behind a handle, or nullptr (no engine, no tweens yet, or gone).
TweenRecord* RecordOf(TweenHandle handle) {
    Engine* engine = Engine::Current();
    Tweens* tweens = engine ? engine->FindModule<Tweens>() : nullptr;
    return tweens ? tweens->Find(handle) : nullptr;
}

} // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* r = RecordOf(*this)) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // A sequence reads this when it is laid out, so set it before the sequence starts.
    if (TweenRecord* r = RecordOf(*this)) r->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
    // Inside a sequence this has no effect: only the outermost sequence adds up frame time, by its
    // own flag.
    if (TweenRecord* r = RecordOf(*this)) r->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenRecord* r = RecordOf(*this)) r->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = RecordOf(*this)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = RecordOf(*this)) {
        // Any negative count means forever; zero plays once, like one.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        // A Yoyo tween with an even count ends on its start values: of 2 loops, the last has index
        // 1 and plays backwards.
        r->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(GameObject* target) const {
    if (TweenRecord* r = RecordOf(*this)) r->target = target;
    return *this;
}

// A finished tween inside a sequence stays active until the sequence is retired, as a new loop may
// rewind it.
bool TweenHandle::IsActive() const { return RecordOf(*this) != nullptr; }

void TweenHandle::Kill(bool complete) const {
    if (!RecordOf(*this)) return;
    Tweens::Get().KillTween(*this, complete);
}

} // namespace engine
