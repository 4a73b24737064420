/*
 * Keeps two lists of timed records, delays and value tweens, and walks both once per Update,
 * delays first. Each walk calls the callbacks and copies the finished records to a second list,
 * which is used to remove them once the walk is over.
 */
#include "foundation/Tweener.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"

namespace {

// Removes the first record equal to `record`.
template <class List, class Record>
void RemoveFirst(List& list, const Record& record) {
    const auto it = std::find(list.begin(), list.end(), record);
    if (it != list.end()) list.erase(it);
}

} // namespace

float Tweener::Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

void Tweener::DelayCall(float duration, std::function<void()> onComplete) {
    delayTwenners.push_back({nextId++, Now(), duration, std::move(onComplete)});
}

void Tweener::Float(float from, float to, float duration, std::function<void(float)> update,
                    std::function<void()> onComplete) {
    floatTwenners.push_back({nextId++, Now(), from, to, duration, std::move(update), std::move(onComplete)});
}

void Tweener::Update() {
    StepDelays();
    StepFloats();
}

void Tweener::StepDelays() {
    doneDelayTwenners.clear();
    // The length is read at every step: a callback may add records.
    for (std::size_t i = 0; i < delayTwenners.size(); ++i) {
        const DelayTwenner& record = delayTwenners[i];
        // Strictly more than the duration must have passed; a record exactly at its duration waits
        // for a later step.
        if (Now() - record.startTime <= record.duration) continue;
        doneDelayTwenners.push_back(record);
        if (record.complete) record.complete();
    }
    // Removal waits until here because erasing inside the loop would shift the indices and
    // invalidate the reference to the record being called.
    for (const DelayTwenner& done : doneDelayTwenners) RemoveFirst(delayTwenners, done);
}

void Tweener::StepFloats() {
    doneFloatTwenners.clear();
    for (std::size_t i = 0; i < floatTwenners.size(); ++i) {
        const FloatTwenner& record = floatTwenners[i];
        const float elapsed = Now() - record.startTime;
        if (elapsed > record.duration) {
            doneFloatTwenners.push_back(record);
            if (record.complete) record.complete();
            continue;
        }
        // Linear in elapsed time: from 10 to 20 over 2 seconds, 0.5 seconds in, gives 10 + 10 *
        // 0.5 / 2 = 12.5.
        if (record.update) record.update(record.from + (record.to - record.from) * elapsed / record.duration);
    }
    for (const FloatTwenner& done : doneFloatTwenners) RemoveFirst(floatTwenners, done);
}
