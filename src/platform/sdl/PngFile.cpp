/*
 * Encodes the whole PNG in memory through stb's callback writer, then hands the finished bytes to
 * FileIO, so a failed encode never touches the disk.
 */
#include "platform/sdl/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <string>

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

bool WritePngFile(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                  int height) {
    // stb reads height rows unchecked, so the size must match exactly: 2 x 3 needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("Cannot write " + path.string() + ": the image is not " + std::to_string(width) + " x " +
                   std::to_string(height) + " RGBA pixels");
        return false;
    }
    std::string bytes;
    // The last argument is the row stride in bytes: rows are packed, without padding.
    if (!stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Cannot encode " + path.string() + " as PNG");
        return false;
    }
    return FileIO::WriteFileAtomic(path, bytes);
}

} // namespace engine
