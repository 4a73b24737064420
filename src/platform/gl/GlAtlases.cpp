/*
 * Keeps one GL texture per atlas in step with its CPU image by comparing version numbers on each
 * request. Font and Icons take mipmap levels from the images a worker thread prepared, if those
 * still match the current version, and otherwise build them on the spot; Sprites builds its own
 * each time. Except for PrepareAsync, which makes no GL calls, the work belongs on the thread
 * where the GL context is current.
 */
#include "platform/gl/GlAtlases.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiIcons.h"

namespace engine {

namespace {

// Uploads an image whose row 0 is its top, with its smaller levels: v = 0 then samples the
// top, as the atlases' uv rectangles expect.
void Upload(GLuint& texture, GLint internalFormat, GLenum format, int width, int height,
            const uint8_t* pixels, const MipChain& levels) {
    // The name is generated once and kept, so later uploads replace the contents under the same
    // id.
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    GLint level = 0;
    for (const MipChain::Level& l : levels.Levels()) {
        glTexImage2D(GL_TEXTURE_2D, ++level, internalFormat, l.width, l.height, 0, format, GL_UNSIGNED_BYTE,
                     l.pixels.data());
    }
    // The chain ends where the levels end, so a missing chain leaves a complete texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    // Mipmaps keep small far labels from sparkling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, level > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// One byte per pixel here, four for the icons; until the buffer is that large, an upload would
// read past its end.
bool FontReady(const FontAtlas& font) {
    return font.Pixels().size() >= size_t(font.Width()) * size_t(font.Height());
}

bool IconsReady(const UiIcons& icons) {
    return icons.Pixels().size() >= size_t(icons.Width()) * size_t(icons.Height()) * 4;
}

MipChain FontLevels(const FontAtlas& font) {
    return MipChain::Build(font.Pixels(), font.Width(), font.Height(), 1);
}

MipChain IconLevels(const UiIcons& icons) {
    return MipChain::Build(icons.Pixels(), icons.Width(), icons.Height(), 4);
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Needs the GL context still current, since the textures are deleted through it.
GlAtlases::~GlAtlases() {
    if (font_) glDeleteTextures(1, &font_);
    if (icons_) glDeleteTextures(1, &icons_);
    if (sprites_) glDeleteTextures(1, &sprites_);
}

// The versions are stored beside the levels so that the uploads can tell whether the image has
// changed since. A future from std::async blocks in its destructor until the work is done, even if
// nobody adopts it.
std::future<GlAtlases::Images> GlAtlases::PrepareAsync() {
    return std::async(std::launch::async, [] {
        const auto start = std::chrono::steady_clock::now();
        const FontAtlas& font = FontAtlas::Shared();
        const UiIcons& icons = UiIcons::Shared();
        Images images{FontLevels(font), font.Version(), IconLevels(icons), icons.Version()};
        Log::Debug(
            Format("Startup: atlases baked and painted with their mipmaps in {0} ms (off the main thread)",
                   int(MillisecondsSince(start))));
        return images;
    });
}

// get() empties the future, so only the first call waits. Font and icons share one result:
// whichever uploads first waits for both.
GlAtlases::Images& GlAtlases::Prepared() {
    if (prepared_.valid()) images_ = prepared_.get();
    return images_;
}

GLuint GlAtlases::Font() {
    const FontAtlas& font = FontAtlas::Shared();
    // An image that is not ready leaves the previous texture in use, or 0 before the first upload.
    if (font.Version() == fontVersion_ || !FontReady(font)) return font_;
    Images& ready = Prepared();
    // Levels prepared for version 3 are passed over once the atlas is at version 4, as they would
    // show the old image at small sizes.
    const MipChain levels = ready.fontVersion == font.Version() ? std::move(ready.font) : FontLevels(font);
    // Frees the prepared levels whether they were used or not.
    ready.font = {};
    Upload(font_, GL_R8, GL_RED, font.Width(), font.Height(), font.Pixels().data(), levels);
    fontVersion_ = font.Version();
    ++uploads_;
    return font_;
}

GLuint GlAtlases::Icons() {
    const UiIcons& icons = UiIcons::Shared();
    if (icons.Version() == iconsVersion_ || !IconsReady(icons)) return icons_;
    Images& ready = Prepared();
    const MipChain levels =
        ready.iconsVersion == icons.Version() ? std::move(ready.icons) : IconLevels(icons);
    ready.icons = {};
    Upload(icons_, GL_RGBA8, GL_RGBA, icons.Width(), icons.Height(), icons.Pixels().data(), levels);
    iconsVersion_ = icons.Version();
    ++uploads_;
    return icons_;
}

GLuint GlAtlases::Sprites() {
    const UiSpriteAtlas& atlas = UiSpriteAtlas::Shared();
    // Both versions start from 0 for an empty atlas, so 0 is returned until a sprite exists.
    if (atlas.Version() == spritesVersion_) return sprites_;
    // Sprites are made a few at a time, while a screen is built: one upload at the next draw.
    Upload(sprites_, GL_RGBA8, GL_RGBA, atlas.Width(), atlas.Height(), atlas.Pixels().data(),
           MipChain::Build(atlas.Pixels(), atlas.Width(), atlas.Height(), 4));
    spritesVersion_ = atlas.Version();
    return sprites_;
}

// A lookup may upload, which changes the GL_TEXTURE_2D binding of the active unit.
GLuint GlAtlases::ById(uint32_t id) {
    switch (id) {
        case IconAtlasTexture:
            return Icons();
        case SpriteAtlasTexture:
            return Sprites();
        default:
            return Font();
    }
}

} // namespace engine
