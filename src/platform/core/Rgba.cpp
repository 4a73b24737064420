/*
 * Turns "#RRGGBB" or "#RRGGBBAA" text into four float channels and back, and blends two colours.
 * Parsing reads digit pairs and gives up at the first bad one. Both directions scale by 255, so a
 * parsed colour is written with the bytes it was read from.
 */
#include "platform/core/Rgba.h"

#include <array>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// Value of one hex digit, or nothing.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Channel from the two hex digits starting at text[at], as a float in 0..1.
std::optional<float> HexChannel(std::string_view text, size_t at) {
    // Neither index is checked here; FromHex guarantees both by accepting only 7 or 9 characters.
    const std::optional<int> high = HexDigit(text[at]);
    const std::optional<int> low = HexDigit(text[at + 1]);
    if (!high || !low) return std::nullopt;
    // Dividing by 255 makes "FF" exactly 1; "80" is 8 * 16 + 0 = 128, about 0.502.
    return static_cast<float>(*high * 16 + *low) / 255.0f;
}

// Channel as 0..255; out-of-range channels (HDR tints) saturate rather than wrap.
int ChannelByte(float channel) { return RoundToInt(Clamp01(channel) * 255.0f); }

} // namespace

std::optional<Rgba> Rgba::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the six-digit form, which leaves channels[3] untouched, comes out
    // opaque.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> channel = HexChannel(text, 1 + i * 2);
        if (!channel) return std::nullopt;
        channels[i] = *channel;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::string Rgba::ToHex() const {
    std::string text = "#";
    for (const float channel : {r, g, b, a}) {
        const int byte = ChannelByte(channel);
        text += HEX_DIGITS[byte / 16];
        text += HEX_DIGITS[byte % 16];
    }
    return text;
}

Rgba Lerp(Rgba a, Rgba b, float t) {
    // Only t is clamped: channels above 1 blend unchanged.
    const float c = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, c), LerpUnclamped(a.g, b.g, c), LerpUnclamped(a.b, b.b, c),
            LerpUnclamped(a.a, b.a, c)};
}

} // namespace engine
