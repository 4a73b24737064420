#pragma once
// Routines: the engine module that owns every started routine and resumes the due ones once
// per frame, at step 6, before the other modules step (it is the engine's first module). A
// routine belongs to a component: it stops when the component is hidden or destroyed, and
// can be stopped through its handle, which reads as finished from then on.

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SlotMap.h"

namespace engine {

class Component;

class Routines final : public EngineModule {
public:
    Routines();
    // Destroys the frames of the routines still running (the engine is going away).
    ~Routines() override;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // The running engine's routines, or null without an engine.
    static Routines* Current();
    // Room for `count` routines at once (with frames of the size the game's routines have):
    // up to that many, starting one allocates nothing. A run's set-up reserves for its own.
    static void Reserve(size_t count);

    // Starts a routine of `owner`: it runs at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops a routine; nothing for a finished one or an empty handle.
    void Stop(RoutineHandle handle);
    // Stops every routine of `owner`.
    void StopAllOf(const Component* owner);

    // Step 6: resumes the routines whose wait is over, in start order.
    void OnFrameStep() override;

private:
    struct Entry {
        Routine::Handle handle; // empty once the routine has stopped
        Ref<Component> owner;
    };

    // Resumes one routine up to its next wait, or its end.
    void ResumeOne(uint32_t slot);
    // Whether the wait of a suspended routine is over.
    static bool Due(const RoutineWait& wait, const TimeState& time);

    SlotMap<Entry> entries_;
    // Every entry not yet released, in start order (the resuming order).
    std::vector<uint32_t> order_;
    // The routine running right now, if any, and whether it was stopped while it ran: its
    // frame can only be destroyed once it has suspended again.
    Routine::Handle resuming_;
    bool resumingStopped_ = false;
};

} // namespace engine
