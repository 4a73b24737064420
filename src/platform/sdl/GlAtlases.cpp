/*
 * Mirrors the shared font and icon images into GL textures, checking for a new version each time a
 * texture is asked for. The calls need the GL context current, the destructor's included. An
 * upload binds its texture and leaves it bound.
 */
#include "platform/sdl/GlAtlases.h"

#include "platform/render/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiIcons.h"

namespace engine {

namespace {

// Uploads an image whose row 0 is its top: v = 0 then samples the top, as the atlases'
// uv rectangles expect.
void Upload(GLuint& texture, GLint internalFormat, GLenum format, int width, int height,
            const uint8_t* pixels) {
    // The name is made once and reused, so a later upload replaces the image under the same
    // texture id.
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed; with GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmaps keep small far labels from sparkling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

GlAtlases::~GlAtlases() {
    if (font_) glDeleteTextures(1, &font_);
    if (icons_) glDeleteTextures(1, &icons_);
}

GLuint GlAtlases::Font() {
    const FontAtlas& font = FontAtlas::Shared();
    // Too small a pixel buffer skips the upload and leaves the version unrecorded, so the next
    // call tries again; until a first upload succeeds the result is 0.
    if (font.Version() != fontVersion_ &&
        font.Pixels().size() >= size_t(font.Width()) * size_t(font.Height())) {
        Upload(font_, GL_R8, GL_RED, font.Width(), font.Height(), font.Pixels().data());
        fontVersion_ = font.Version();
    }
    return font_;
}

GLuint GlAtlases::Icons() {
    const UiIcons& icons = UiIcons::Shared();
    // Four bytes per pixel here, against one for the font.
    if (icons.Version() != iconsVersion_ &&
        icons.Pixels().size() >= size_t(icons.Width()) * size_t(icons.Height()) * 4) {
        Upload(icons_, GL_RGBA8, GL_RGBA, icons.Width(), icons.Height(), icons.Pixels().data());
        iconsVersion_ = icons.Version();
    }
    return icons_;
}

GLuint GlAtlases::ById(uint32_t id) { return id == kUiIconAtlas ? Icons() : Font(); }

} // namespace engine
