// How many samples the backend asks for, by what the options say and which renderer draws.

#include <gtest/gtest.h>

#include "platform/sdl/SdlBackend.h"

using engine::SdlBackend;
using engine::SdlBackendOptions;

namespace {

// Runs a table of requests and renderer names through MsaaSamplesFor, which needs no window or
// graphics context here.
TEST(MsaaChoice, AutomaticIsFourOnAGraphicsCardAndNoneInSoftwareAskedIsAsked) {
    constexpr int AUTO = SdlBackendOptions::MSAA_AUTOMATIC;
    struct Case {
        int requested;
        const char* renderer;
        int samples;
    };
    // Software renderers are recognised anywhere in the name and in any case, as the "LLVMPIPE"
    // row shows. An explicit request wins over the name, and a negative one other than AUTO, such
    // as -7, gives 0.
    const Case cases[] = {
        {AUTO, "llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {AUTO, "softpipe", 0},
        {AUTO, "Generic Software Rasterizer", 0},
        {AUTO, "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on LLVMPIPE", 0},
        {AUTO, "Example Graphics 3000 (rev 2)", 4},
        {AUTO, "", 4},
        {4, "llvmpipe (LLVM 15.0.6, 256 bits)", 4}, // asked for on purpose
        {8, "Example Graphics 3000", 8},
        {0, "Example Graphics 3000", 0},
        {-7, "Example Graphics 3000", 0},
    };
    for (const Case& c : cases) {
        // Names the failing row, as all of them share one check.
        SCOPED_TRACE(std::to_string(c.requested) + " on '" + c.renderer + "'");
        EXPECT_EQ(c.samples, SdlBackend::MsaaSamplesFor(c.requested, c.renderer));
    }
}

} // namespace
