// floor: the cheapest window a game can show. It opens an SDL2 window with an OpenGL 3.3 core
// context the way the game does, then clears it and swaps at 60 frames a second, paced the
// same way (the swap interval, and a sleep on a fixed schedule where swaps do not wait), until
// its frames have passed. What it costs the machine (CPU, resident memory, the time to its
// first swap) is the floor that the game's own figures are read against (bench/against-floor).
//
// With --draw it also draws one textured, depth-tested triangle a frame with one small program:
// the least that any window drawing something pays, the driver compiling that program and its
// draw-time variants included. The comparison shows it beside the floor, as a reference.
//
//   floor [--frames N] [--width W] [--height H] [--draw]
//
// It prints one line when it ends:
//   floor: first swap at monotonic 1234.567890 s (87.1 ms after main); frame work median
//   0.41 ms, p95 0.62 ms over 720 frames
// The monotonic time is CLOCK_MONOTONIC, so a caller can time the whole start, the loading
// of the program included, from its own reading of that clock before it started the process.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double FRAME_PERIOD = 1.0 / 60.0;
constexpr int QUICK_FRAMES_TO_SLEEP = 10;

struct Options {
    int frames = 600;
    int width = 540;
    int height = 960;
    bool draw = false;
};

double MonotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool ParsePositive(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 1000000) return false;
    out = int(value);
    return true;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--draw") {
            options.draw = true;
            continue;
        }
        int* target = a == "--frames"   ? &options.frames
                      : a == "--width"  ? &options.width
                      : a == "--height" ? &options.height
                                        : nullptr;
        if (!target || i + 1 >= argc || !ParsePositive(argv[i + 1], *target)) {
            std::fprintf(stderr, "usage: floor [--frames N] [--width W] [--height H] [--draw]\n");
            return false;
        }
        ++i;
    }
    return true;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const size_t i = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + long(i), values.end());
    return values[i];
}

constexpr const char* TRIANGLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 transform;
out vec2 uv;
void main() {
    uv = position.xy + 0.5;
    gl_Position = transform * vec4(position, 1.0);
})";

constexpr const char* TRIANGLE_FRAGMENT = R"(#version 330 core
in vec2 uv;
uniform sampler2D image;
uniform vec3 fogColor;
out vec4 color;
void main() {
    color = vec4(mix(texture(image, uv).rgb, fogColor, gl_FragCoord.z * 0.5), 1.0);
})";

GLuint CompileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One textured triangle: a program, a vertex buffer and a small texture, made once.
struct Triangle {
    GLuint program = 0, vertexArray = 0, buffer = 0, texture = 0;
    GLint transform = -1, fogColor = -1;

    bool Make() {
        const GLuint vertex = CompileShader(GL_VERTEX_SHADER, TRIANGLE_VERTEX);
        const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, TRIANGLE_FRAGMENT);
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        transform = glGetUniformLocation(program, "transform");
        fogColor = glGetUniformLocation(program, "fogColor");
        const float corners[] = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f};
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glEnableVertexAttribArray(0);
        std::vector<unsigned char> pixels(64 * 64 * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (unsigned char)((i / 4 + i / 256) % 2 ? 230 : 90);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return true;
    }

    void Draw(float turn) const {
        const float c = std::cos(turn), s = std::sin(turn);
        const float matrix[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program);
        glUniformMatrix4fv(transform, 1, GL_FALSE, matrix);
        glUniform3f(fogColor, 0.55f, 0.75f, 0.95f);
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void Free() {
        if (!program) return;
        glDeleteTextures(1, &texture);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
    }
};

} // namespace

int main(int argc, char** argv) {
    const double mainAt = MonotonicSeconds();
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "floor: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "floor: cannot open an OpenGL 3.3 window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    Triangle triangle;
    if (options.draw && !triangle.Make()) {
        std::fprintf(stderr, "floor: the triangle's program does not link\n");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    std::vector<double> workMs;
    workMs.reserve(size_t(options.frames));
    double firstSwapAt = 0.0;
    double lastStart = MonotonicSeconds();
    double nextDue = lastStart + FRAME_PERIOD;
    int quickFrames = 0;
    bool swapsWait = true;
    bool quit = false;
    for (int f = 0; f < options.frames && !quit; ++f) {
        const double start = MonotonicSeconds();
        // As the game's pacer does: frames that keep coming at under half a period mean the
        // swap does not wait for the display, and from then on a sleep holds the rate.
        quickFrames = start - lastStart < FRAME_PERIOD * 0.5 ? quickFrames + 1 : 0;
        if (quickFrames >= QUICK_FRAMES_TO_SLEEP) swapsWait = false;
        lastStart = start;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (options.draw) triangle.Draw(float(f) * 0.02f);
        SDL_GL_SwapWindow(window);
        const double end = MonotonicSeconds();
        if (f == 0) firstSwapAt = end;
        workMs.push_back((end - start) * 1000.0);
        // On a fixed schedule, which restarts after a frame later than a whole period.
        if (!swapsWait && nextDue > end) SDL_Delay(Uint32((nextDue - end) * 1000.0));
        nextDue += FRAME_PERIOD;
        if (swapsWait || nextDue <= MonotonicSeconds()) nextDue = MonotonicSeconds() + FRAME_PERIOD;
    }
    std::printf(
        "floor: first swap at monotonic %.6f s (%.1f ms after main); frame work median %.2f ms, p95 %.2f ms "
        "over %zu frames\n",
        firstSwapAt, (firstSwapAt - mainAt) * 1000.0, Percentile(workMs, 0.5), Percentile(workMs, 0.95),
        workMs.size());
    triangle.Free();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
