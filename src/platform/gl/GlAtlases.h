#pragma once
// GPU copies of the atlases the interface and the 3D labels draw from: the font's coverage
// (one channel), the icons (RGBA) and the sprites made in code (RGBA). Each is uploaded with its mipmap
// levels on first use and again when its image's version changes. Baking the font, painting the icons and
// making their levels is CPU work that PrepareAsync can start on another thread before there is a GL context,
// so that it overlaps the opening of the window.

#include <cstdint>
#include <future>

#include "platform/gl/GlApi.h"
#include "platform/gl/MipChain.h"

namespace engine {

class GlAtlases {
public:
    // The CPU side of both atlases: the smaller levels, for the image versions they were
    // made from (the images themselves are FontAtlas::Shared and UiIcons::Shared).
    struct Images {
        MipChain font;
        uint32_t fontVersion = 0;
        MipChain icons;
        uint32_t iconsVersion = 0;
    };

    GlAtlases() = default;
    ~GlAtlases();
    GlAtlases(const GlAtlases&) = delete;
    GlAtlases& operator=(const GlAtlases&) = delete;

    // Bakes the font, paints the icons and makes their levels on a thread of its own.
    static std::future<Images> PrepareAsync();
    // Uses what PrepareAsync makes; the first upload waits for it. Without it, uploads make
    // the levels themselves.
    void Adopt(std::future<Images> prepared) { prepared_ = std::move(prepared); }

    // The font atlas (FontAtlas::Shared) and the icon atlas (UiIcons::Shared).
    GLuint Font();
    GLuint Icons();
    // The sprite atlas (UiSpriteAtlas::Shared), uploaded again whenever a sprite is added.
    GLuint Sprites();
    // The texture a UiBatch names (UiTextureId); the font for an unknown id.
    GLuint ById(uint32_t id);
    // Uploads so far: a frame that reuses the last one must start over when it moved.
    uint64_t Uploads() const { return uploads_; }

private:
    // The prepared images, once they are ready (waits for them the first time).
    Images& Prepared();

    std::future<Images> prepared_;
    Images images_;
    GLuint font_ = 0;
    uint32_t fontVersion_ = UINT32_MAX;
    GLuint icons_ = 0;
    uint32_t iconsVersion_ = UINT32_MAX;
    GLuint sprites_ = 0;
    uint32_t spritesVersion_ = 0; // the empty atlas needs no texture
    uint64_t uploads_ = 0;
};

} // namespace engine
