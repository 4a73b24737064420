#pragma once
// Sprite: a picture for the interface made in code (rendered from a model, painted), as RGBA
// pixels with straight alpha, row 0 at the top. Each sprite is packed into the shared sprite
// atlas when it is made and keeps its place for the life of the process (the atlas only
// grows), so a UiSpriteRenderer draws it from one texture with every other sprite.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiIcons.h"

namespace engine {

class Sprite {
public:
    // Makes a sprite of `rgba` (width x height x 4 bytes). Null, with an error line, when the
    // size or the pixels do not match, or the atlas is full.
    static std::shared_ptr<const Sprite> Create(std::string name, int width, int height,
                                                const std::vector<uint8_t>& rgba);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width over height.
    float Aspect() const { return float(width_) / float(height_); }
    // Its part of the atlas as the atlas is now (the atlas may have grown since it was made),
    // from the centres of its edge pixels.
    UiUvRect Uv() const;

    Sprite(std::string name, int width, int height, int x, int y)
        : name_(std::move(name)), width_(width), height_(height), x_(x), y_(y) {}

private:
    std::string name_;
    int width_;
    int height_;
    // Top-left pixel in the atlas.
    int x_;
    int y_;
};

// The atlas every sprite is packed into, in rows (shelves) from the top. It is 1024 pixels
// wide and starts 256 high; it doubles its height when a sprite does not fit, up to 4096.
class UiSpriteAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int START_HEIGHT = 256;
    static constexpr int MAX_HEIGHT = 4096;
    // Transparent pixels kept around each sprite, so that filtering and the smaller mipmap
    // levels never bleed a neighbour in.
    static constexpr int PADDING = 4;

    // The shared atlas (empty until the first sprite).
    static UiSpriteAtlas& Shared();

    // Finds room for a width x height picture and copies it in; false when it cannot fit.
    bool Add(int width, int height, const std::vector<uint8_t>& rgba, int& x, int& y);

    int Width() const { return WIDTH; }
    int Height() const { return height_; }
    // Width() x Height() RGBA pixels, row 0 at the top.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever a sprite is added.
    uint32_t Version() const { return version_; }

private:
    bool Place(int width, int height, int& x, int& y);
    void Grow();

    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 0;
    // The open shelf: its top, its height, and how far along it is filled.
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
    int shelfFill_ = 0;
};

} // namespace engine
