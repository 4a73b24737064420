/*
 * Turns the bytes of a WAV file into an AudioClip. Load finds and reads the file, then hands the
 * bytes to FromWav, which walks the chunks in file order: it takes the format chunk, lets
 * CheckFormat accept or refuse it, and builds the clip from the first data chunk. Failures from
 * reading onwards leave through Fail, which logs one line and gives back null. The reading helpers
 * check no bounds, so FromWav compares sizes before it calls them.
 */
#include "platform/audio/AudioClip.h"

#include <optional>

#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr uint32_t MAX_SAMPLE_RATE = 384000;

// Little-endian, low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100. The caller makes
// sure that at + 1 lies inside the span.
uint16_t Read16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a high top byte
    // shifted by 24 would run into the sign bit.
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}
bool TagIs(std::span<const uint8_t> b, size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

// What the format chunk says.
struct WavFormat {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bits = 0;
};

// Why the bytes are not a clip, or nothing when they are one.
std::optional<std::string> CheckFormat(const WavFormat& f) {
    if (f.format != FORMAT_PCM) return "not PCM (format " + std::to_string(f.format) + ")";
    if (f.bits != 16) return "not 16-bit (" + std::to_string(f.bits) + " bits per sample)";
    // This also keeps zero channels out, so the frame size FromWav divides by is 2 or 4.
    if (f.channels != 1 && f.channels != 2)
        return "neither mono nor stereo (" + std::to_string(f.channels) + " channels)";
    if (f.sampleRate == 0 || f.sampleRate > MAX_SAMPLE_RATE)
        return "an unusable sample rate of " + std::to_string(f.sampleRate);
    return std::nullopt;
}

std::shared_ptr<AudioClip> Fail(const std::string& name, std::string_view why) {
    Log::Error(Format("Cannot load sound {0}: {1}", name, why));
    return nullptr;
}

std::string BaseName(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

} // namespace

// Members are set in the order the class declares them, so assetName_ copies name_ after it is
// filled; `name` itself is already moved from by then. A rate or channel count below 1 becomes 1,
// because FrameCount and Length divide by them.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      assetName_(name_),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    const auto path = AssetFiles::Find(name, {".wav"});
    if (!path) return nullptr;
    // In one read: a minute of music is megabytes, too many to take a byte at a time.
    const std::optional<std::string> file = FileIO::ReadFile(*path);
    if (!file) return Fail(std::string(name), "the file cannot be read");
    // The span only views `file`, which outlives the call; the clip gets its own copy of the
    // samples.
    auto clip = FromWav(std::string(name), {reinterpret_cast<const uint8_t*>(file->data()), file->size()});
    // Done after parsing, so that the error lines of FromWav show the full name.
    if (clip) clip->name_ = BaseName(name); // assetName_ keeps the full name
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        return Fail(name, "not a WAV file");
    std::optional<WavFormat> format;
    // Chunks follow the header, each padded to an even size; sizes are checked in 64 bits so
    // that a corrupt size cannot wrap around.
    for (uint64_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t size = Read32(bytes, size_t(at + 4));
        const uint64_t body = at + 8;
        // With 100 bytes, a chunk body at 98 that claims 3 bytes would end at 101 and is refused.
        // Past this check the whole body can be read.
        if (body + size > bytes.size()) return Fail(name, "the file is truncated");
        if (TagIs(bytes, size_t(at), "fmt ")) {
            // The fields read below reach up to byte 16 of the body.
            if (size < 16) return Fail(name, "the format chunk is too short");
            WavFormat f{Read16(bytes, size_t(body)), Read16(bytes, size_t(body + 2)),
                        Read32(bytes, size_t(body + 4)), Read16(bytes, size_t(body + 14))};
            // The extensible header names its real format in the first two bytes of its GUID.
            if (f.format == FORMAT_EXTENSIBLE && size >= 26) f.format = Read16(bytes, size_t(body + 24));
            if (auto why = CheckFormat(f)) return Fail(name, *why);
            format = f;
        } else if (TagIs(bytes, size_t(at), "data")) {
            if (!format) return Fail(name, "the data comes before its format");
            const size_t frameBytes = size_t(format->channels) * 2;
            // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames of 4
            // bytes, and the last 2 bytes are ignored.
            const size_t frames = size_t(size) / frameBytes;
            if (frames == 0) return Fail(name, "there are no samples");
            std::vector<int16_t> samples(frames * format->channels);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = int16_t(Read16(bytes, size_t(body) + i * 2));
            return std::make_shared<AudioClip>(std::move(name), int(format->sampleRate),
                                               int(format->channels), std::move(samples));
        }
        // Chunks of other kinds are skipped here too. An odd size steps over its padding byte: a
        // body at 20 with 5 bytes puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return Fail(name, format ? "there are no samples" : "there is no format chunk");
}

} // namespace engine
