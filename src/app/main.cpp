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

int main(int argc, char** argv) {
    PerfReport::MarkProcessStart();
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
