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
