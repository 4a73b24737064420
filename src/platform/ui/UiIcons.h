#pragma once
// The interface's icons, painted procedurally into one RGBA atlas when first needed: gem, key,
// hand, star, play, heart, chest, lock, speaker on and off, gear, close, arrow, the no-ads
// badge, pause, home, music on and off, retry, a tick, a cart, a coin, share and a star not
// given (grey, for ratings). Coloured icons
// are meant to be drawn with a white tint; the plain white ones (play, speakers, gear, close,
// arrow, pause, home, music, retry, cart, share) take any tint.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Vec2.h"

namespace engine {

// Part of the atlas, uvMin at the top-left (atlas rows run top to bottom).
struct UiUvRect {
    Vec2 min;
    Vec2 max;
};

class UiIcons {
public:
    // Pixels of one icon and icons per atlas row.
    static constexpr int CELL_SIZE = 128;
    static constexpr int COLUMNS = 5;
    static constexpr int ATLAS_SIZE = CELL_SIZE * COLUMNS;
    // Every icon name, in atlas order.
    static constexpr std::array<std::string_view, 24> NAMES = {
        "gem",        "key",         "hand",  "star",  "play",  "heart", "chest", "lock",
        "speaker_on", "speaker_off", "gear",  "close", "arrow", "noads", "pause", "home",
        "music",      "music_off",   "retry", "check", "cart",  "cash",  "share", "star_empty"};
    static_assert(NAMES.size() <= size_t(COLUMNS) * size_t(COLUMNS));

    // The shared atlas, painted on first use.
    static const UiIcons& Shared();
    // Paints every icon.
    UiIcons();

    // Where the named icon lies in the atlas; false for an unknown name.
    bool Find(std::string_view name, UiUvRect& out) const;

    // The atlas image for the renderer: Width() x Height() RGBA pixels (straight alpha),
    // row 0 at the top.
    int Width() const { return ATLAS_SIZE; }
    int Height() const { return ATLAS_SIZE; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever the pixels change; the shared atlas is painted once, so it stays 1.
    uint32_t Version() const { return 1; }

private:
    std::vector<uint8_t> pixels_;
};

} // namespace engine
