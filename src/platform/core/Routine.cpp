/*
 * Records in a suspending routine's promise what it waits for, and logs exceptions that escape a
 * routine. Routines::Due later compares that record with the engine's clocks.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

// Returning normally takes the coroutine to its final suspend point, so Routines::ResumeOne finds
// it done and stops it.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped with an unknown error");
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    // Due needs a larger frameCount: a wait made in frame 10 ends in frame 11 at the earliest.
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0, Engine::Get().TimeData().frameCount};
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::ScaledTime, Engine::Get().TimeData().time + seconds, 0};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::RealTime, Engine::Get().TimeData().realtime + seconds, 0};
}

} // namespace engine
