// The libFuzzer entry of one target, chosen when it is built (BABYRUN_FUZZ_TARGET).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem = fuzz::BABYRUN_FUZZ_TARGET({reinterpret_cast<const char*>(data), size});
    if (problem.empty()) return 0;
    std::fprintf(stderr, "fuzz: %s\n", problem.c_str());
    std::abort();
}
