#pragma once
// PNG files of RGBA images (screenshots).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes width x height RGBA pixels, row 0 at the top, as a PNG; written atomically, so a
// crash never leaves half an image. False (with an error line) when the image is not whole or
// the file cannot be written.
bool WritePngFile(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace engine
