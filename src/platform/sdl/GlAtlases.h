#pragma once
// GPU copies of the two atlases the interface and the 3D labels draw from: the font's
// coverage (one channel) and the icons (RGBA). Each is uploaded on first use and again when
// its image's version changes.

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

class GlAtlases {
public:
    GlAtlases() = default;
    ~GlAtlases();
    GlAtlases(const GlAtlases&) = delete;
    GlAtlases& operator=(const GlAtlases&) = delete;

    // The font atlas (FontAtlas::Shared) and the icon atlas (UiIcons::Shared).
    GLuint Font();
    GLuint Icons();
    // The texture a UiBatch names (UiTextureId); the font for an unknown id.
    GLuint ById(uint32_t id);

private:
    GLuint font_ = 0;
    uint32_t fontVersion_ = UINT32_MAX;
    GLuint icons_ = 0;
    uint32_t iconsVersion_ = UINT32_MAX;
};

} // namespace engine
