#pragma once

#include <cstdint>

namespace engine {

// What the process holds in memory now, as the operating system counts it.
class ProcessMemory {
public:
    // Resident memory in bytes (pages in RAM); 0 where the platform does not tell.
    static int64_t ResidentBytes();
};

} // namespace engine
