/*
 * Keeps a process-wide list of reset functions and calls them in the order they were registered.
 */
#include "foundation/SingletonResets.h"

#include <vector>

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void RegisterSingletonReset(void (*reset)()) { Resets().push_back(reset); }

void ResetAllSingletonsForTests() {
    for (auto reset : Resets()) reset();
}
