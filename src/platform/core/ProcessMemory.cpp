#include "platform/core/ProcessMemory.h"

#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

int64_t ProcessMemory::ResidentBytes() {
#if defined(__linux__)
    // The second figure of statm is the resident set, in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long long size = 0;
    long long resident = 0;
    const int read = std::fscanf(statm, "%lld %lld", &size, &resident);
    std::fclose(statm);
    const long page = ::sysconf(_SC_PAGESIZE);
    return read == 2 && page > 0 ? int64_t(resident) * page : 0;
#else
    return 0;
#endif
}

} // namespace engine
