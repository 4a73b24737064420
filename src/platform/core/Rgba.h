#pragma once

#include <optional>
#include <string>
#include <string_view>

// A colour of four floats, each meant to lie in 0..1 (straight, not premultiplied, alpha).
namespace engine {

struct Rgba {
    // Channels; the default is opaque black.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Opaque black.
    constexpr Rgba() = default;
    // A colour from its channels; alpha defaults to opaque.
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Common colours.
    static constexpr Rgba White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Rgba Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Rgba Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nothing for any
    // other text (missing '#', wrong length, non-hex digit).
    static std::optional<Rgba> FromHex(std::string_view text);

    // "#RRGGBBAA" in upper case, each channel clamped to 0..1 and rounded to 0..255.
    std::string ToHex() const;

    // The same colour with another alpha.
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Exact comparison of the four channels.
    constexpr bool operator==(const Rgba&) const = default;
};

// Channel-wise a + (b - a) * t with t clamped to 0..1.
Rgba Lerp(Rgba a, Rgba b, float t);

} // namespace engine
