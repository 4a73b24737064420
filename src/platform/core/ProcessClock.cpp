/*
 * Reads the processor-time clock where it exists and succeeds, otherwise the steady clock, whose
 * epoch is arbitrary, so compare differences between readings.
 */
#include "platform/core/ProcessClock.h"

#include <chrono>
#include <ctime>

namespace engine {

double ProcessClock::CpuSeconds() {
#if defined(CLOCK_PROCESS_CPUTIME_ID)
    timespec now{};
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) == 0)
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
