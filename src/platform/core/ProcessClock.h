#pragma once

namespace engine {

// The processor time this process has used: what a piece of work cost, however busy the
// machine is with other processes (wall time stretches under load, this does not).
class ProcessClock {
public:
    // Seconds of processor time since the process started; wall time where the platform
    // does not count processor time.
    static double CpuSeconds();
};

} // namespace engine
