#pragma once
// The one place that includes OpenGL: desktop GL 3.3 through libepoxy, or OpenGL ES 3.0
// (WebGL 2 in a browser) through the system's GLES3 headers. The draw pass keeps to the
// calls both share; BABYRUN_GLES tells the few places that differ (the shader version line).

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define BABYRUN_GLES 1
#else
#include <epoxy/gl.h>
#define BABYRUN_GLES 0
#endif

#include <cstddef>

namespace engine {

// A byte offset into the bound buffer, in the pointer argument where GL takes one (vertex
// attributes, the first index of a draw).
inline const void* GlOffset(size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an offset in a pointer is how GL takes it
    return reinterpret_cast<const void*>(bytes);
}

} // namespace engine
