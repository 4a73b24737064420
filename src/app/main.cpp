// babyrun: the game's entry point.

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/PerfReport.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "app/WebApp.h"
#endif
#if defined(__GLIBC__)
#include <malloc.h>

namespace {
// Free heap the process keeps for reuse before it gives any back.
constexpr int KEEP_FREE_HEAP_BYTES = 64 * 1024 * 1024;
} // namespace
#endif

int main(int argc, char** argv) {
    PerfReport::MarkProcessStart();
#if defined(__GLIBC__)
    // Freed memory at the top of the heap stays there instead of going back to the system at
    // once: a software GL driver takes and frees blocks of a few hundred kilobytes many times
    // a frame, and every return to the system and fresh page after it cost page faults (a
    // third of the main thread's time at the home screen).
    mallopt(M_TRIM_THRESHOLD, KEEP_FREE_HEAP_BYTES);
#endif
    PerfReport::CountAllocationsWith(&engine::allocation::Count);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::cerr << "babyrun: " << error << "\n";
        return 2;
    }
    if (cl->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page's frames run the game from here on; main returns at once.
    return RunWebApp(*cl);
#else
    const int status = RunApp(*cl);
    engine::Log::Flush();
    return status;
#endif
}
