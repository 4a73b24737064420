#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Signal.h"

namespace soundgen {

// Bytes of a canonical 44-byte-header WAV file: 16-bit PCM, mono, little-endian. Samples are
// clamped to [-1, 1] and rounded to the nearest step, so the same signal always gives the
// same bytes.
inline std::vector<std::uint8_t> encodeWav(const Signal& signal, int sampleRate = SAMPLE_RATE) {
    constexpr std::uint32_t BYTES_PER_SAMPLE = 2;
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * BYTES_PER_SAMPLE);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    const auto put16 = [&bytes](std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    // Byte by byte: GCC 12 warns (wrongly) about a range insert of a string_view here.
    const auto putTag = [&bytes](std::string_view tag) {
        for (char c : tag) bytes.push_back(static_cast<std::uint8_t>(c));
    };

    putTag("RIFF");
    put32(36 + dataBytes);
    putTag("WAVE");
    putTag("fmt ");
    put32(16); // size of the format chunk
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(sampleRate));
    put32(static_cast<std::uint32_t>(sampleRate) * BYTES_PER_SAMPLE);
    put16(BYTES_PER_SAMPLE); // block align
    put16(16);               // bits per sample
    putTag("data");
    put32(dataBytes);
    for (const double sample : signal) {
        const double clamped = std::clamp(sample, -1.0, 1.0);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        put16(static_cast<std::uint16_t>(value));
    }
    return bytes;
}

} // namespace soundgen
