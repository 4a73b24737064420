#include "platform/gl/GlShader.h"

namespace engine {

namespace {

// Desktop GL 3.3, or OpenGL ES 3.0 (WebGL 2). Precision statements are accepted and ignored
// by desktop GLSL, so the bodies keep them for ES.
#if BABYRUN_GLES
constexpr const char* VERSION = "#version 300 es\n";
#else
constexpr const char* VERSION = "#version 330 core\n";
#endif

// The info log of a shader or a program (getParameter / getLog are the matching GL calls).
std::string InfoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {VERSION, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentBody, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    error = std::string(name) + " link: " + InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

} // namespace engine
