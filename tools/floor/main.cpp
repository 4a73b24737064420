// floor: the cheapest window a game can show. It opens an SDL2 window with an OpenGL 3.3 core
// context the way the game does, then clears it and swaps at 60 frames a second, paced the
// same way (the swap interval, and a sleep on a fixed schedule where swaps do not wait), until
// its frames have passed. What it costs the machine (CPU, resident memory, the time to its
// first swap) is the floor that the game's own figures are read against (bench/against-floor).
//
//   floor [--frames N] [--width W] [--height H]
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
        int* target = a == "--frames"   ? &options.frames
                      : a == "--width"  ? &options.width
                      : a == "--height" ? &options.height
                                        : nullptr;
        if (!target || i + 1 >= argc || !ParsePositive(argv[i + 1], *target)) {
            std::fprintf(stderr, "usage: floor [--frames N] [--width W] [--height H]\n");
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
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
