#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Create(std::string name, int width, int height,
                                             const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error(
            Format("Sprite {0}: {1} x {2} does not match its {3} bytes", name, width, height, rgba.size()));
        return nullptr;
    }
    int x = 0, y = 0;
    if (!UiSpriteAtlas::Shared().Add(width, height, rgba, x, y)) {
        Log::Error(Format("Sprite {0}: no room left in the sprite atlas for {1} x {2}", name, width, height));
        return nullptr;
    }
    return std::make_shared<const Sprite>(std::move(name), width, height, x, y);
}

UiUvRect Sprite::Uv() const {
    const UiSpriteAtlas& atlas = UiSpriteAtlas::Shared();
    const float w = float(atlas.Width());
    const float h = float(std::max(atlas.Height(), 1));
    // Half a texel in from each edge: filtering at the rim samples the sprite's own pixels,
    // not the clear padding around it (a narrow sprite stretched wide would fade at its sides).
    return {{(float(x_) + 0.5f) / w, (float(y_) + 0.5f) / h},
            {(float(x_ + width_) - 0.5f) / w, (float(y_ + height_) - 0.5f) / h}};
}

UiSpriteAtlas& UiSpriteAtlas::Shared() {
    static UiSpriteAtlas atlas;
    return atlas;
}

bool UiSpriteAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 2 * PADDING;
    const int h = height + 2 * PADDING;
    if (w > WIDTH || h > MAX_HEIGHT) return false;
    // A new shelf when the open one is full or too low for the picture.
    if (shelfFill_ + w > WIDTH || h > shelfHeight_) {
        const int top = shelfTop_ + shelfHeight_;
        if (top + h > MAX_HEIGHT) return false;
        shelfTop_ = top;
        shelfHeight_ = h;
        shelfFill_ = 0;
    }
    while (shelfTop_ + h > height_) Grow();
    x = shelfFill_ + PADDING;
    y = shelfTop_ + PADDING;
    shelfFill_ += w;
    return true;
}

void UiSpriteAtlas::Grow() {
    height_ = height_ == 0 ? START_HEIGHT : height_ * 2;
    // Rows run from the top, so growing keeps every placed pixel where it was.
    pixels_.resize(size_t(WIDTH) * size_t(height_) * 4, 0);
}

bool UiSpriteAtlas::Add(int width, int height, const std::vector<uint8_t>& rgba, int& x, int& y) {
    if (!Place(width, height, x, y)) return false;
    const size_t row = size_t(width) * 4;
    for (int r = 0; r < height; ++r)
        std::memcpy(&pixels_[(size_t(y + r) * size_t(WIDTH) + size_t(x)) * 4], &rgba[size_t(r) * row], row);
    ++version_;
    return true;
}

} // namespace engine
