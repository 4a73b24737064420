#pragma once
// One linked GL program. Sources are written in the GLSL that OpenGL ES 3.0 also accepts:
// Build puts the version line in front, so a phone build only changes that line.

#include <string>

#include "platform/gl/GlApi.h"

namespace engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles both stages and links them; false with the compiler's log in `error`.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const { glUseProgram(program_); }
    // Location of a uniform (-1 when the compiler dropped it, which GL ignores on upload).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint Id() const { return program_; }

private:
    GLuint program_ = 0;
};

} // namespace engine
