#pragma once
// SlotMap: values in slots that are reused through a free list, each slot with a generation.
// A key is a slot index and the generation the slot had when its value was made; retiring the
// value bumps the generation, so every key to it reads as absent from then on, in O(1), and a
// reused slot is never mistaken for the value that stood there before. The object registry,
// the routines and the tweens keep their entries in one.
//
// Retiring and releasing are two steps: a retired value stays readable at its index (a tween's
// completion callbacks run on it, a routine's frame is still on the stack) until its owner
// releases the slot for reuse. Storage is std::vector (packed) or std::deque (values stay put
// while the map grows, for owners that hold a reference across a call that may add values).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T, template <class...> class Storage = std::vector>
class SlotMap {
public:
    // Takes a free slot, or a new one, for a new value and makes it live; returns its index.
    // A reused slot still holds the value it was released with (its capacity kept): the owner
    // sets it up afresh.
    uint32_t Acquire() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
            // The free list can come to hold every slot: its room grows with the slots, so
            // that releasing one (an object destroyed mid-play) never allocates.
            if (free_.capacity() < slots_.size()) free_.reserve(2 * slots_.size());
        }
        slots_[index].live = true;
        ++live_;
        return index;
    }

    // The generation of a slot: a key made now for its value is (index, Generation(index)).
    uint32_t Generation(uint32_t index) const { return slots_[index].generation; }
    // Whether the slot holds a live value (whatever the key).
    bool Live(uint32_t index) const { return slots_[index].live; }
    // Whether a key names a live value.
    bool Alive(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].live && slots_[index].generation == generation;
    }
    // The value a key names, or nullptr once it has been retired.
    T* Find(uint32_t index, uint32_t generation) {
        return Alive(index, generation) ? &slots_[index].value : nullptr;
    }
    const T* Find(uint32_t index, uint32_t generation) const {
        return Alive(index, generation) ? &slots_[index].value : nullptr;
    }
    // The value at a slot, live or retired.
    T& operator[](uint32_t index) { return slots_[index].value; }
    const T& operator[](uint32_t index) const { return slots_[index].value; }

    // Makes the value at a slot dead: every key to it reads as absent from now on. False when
    // it was dead already. The value stays where it is until Release.
    bool Retire(uint32_t index) {
        Slot& s = slots_[index];
        if (!s.live) return false;
        s.live = false;
        // Skip 0 on wrap-around: generation 0 is the empty key's and never names a value.
        if (++s.generation == 0) s.generation = 1;
        --live_;
        return true;
    }
    // Hands a retired slot back to the free list, for Acquire to reuse.
    void Release(uint32_t index) { free_.push_back(index); }

    // Drops the retired slots from `order` (a list of slot indices, each once), keeping the
    // order of the others, and releases them after calling `onRelease(value)` on each.
    template <class F>
    void ReleaseRetired(std::vector<uint32_t>& order, F&& onRelease) {
        size_t kept = 0;
        for (const uint32_t index : order) {
            if (slots_[index].live) {
                order[kept++] = index;
                continue;
            }
            onRelease(slots_[index].value);
            Release(index);
        }
        order.resize(kept);
    }

    // Number of slots, live or not, and of live values.
    size_t Size() const { return slots_.size(); }
    size_t LiveCount() const { return live_; }
    // Room for `count` slots: up to that many live values, Acquire and Release ask for no
    // memory. A deque cannot reserve, so its slots are made now, free, to be taken lowest
    // first after the free slots there were.
    void Reserve(size_t count) {
        free_.reserve(count);
        if constexpr (requires { slots_.reserve(count); }) {
            slots_.reserve(count);
        } else {
            const size_t made = slots_.size();
            if (count <= made) return;
            free_.insert(free_.begin(), count - made, 0);
            for (size_t i = 0; i < count - made; ++i) free_[i] = static_cast<uint32_t>(count - 1 - i);
            slots_.resize(count);
        }
    }
    // Drops every slot and value: keys made before read as absent only if no new value comes
    // to their slot, so call it only when no key outlives it (shutdown).
    void Clear() {
        slots_.clear();
        free_.clear();
        live_ = 0;
    }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    Storage<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

} // namespace engine
