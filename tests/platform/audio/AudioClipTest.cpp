// WAV files into clips: the formats the game ships, and the broken files that must come back
// as nothing with an error line instead of noise or a crash.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/LogCapture.h"

using namespace engine;

namespace {

// The bytes of a WAV file, built chunk by chunk.
class WavWriter {
public:
    // Appends the characters without a terminator, a length or padding. It serves for chunk names
    // and for raw chunk contents alike, so the caller has to write a matching size.
    WavWriter& Tag(std::string_view tag) {
        bytes.insert(bytes.end(), tag.begin(), tag.end());
        return *this;
    }
    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as
    // 22 56.
    WavWriter& U16(uint16_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    WavWriter& U32(uint32_t v) {
        for (int s = 0; s < 32; s += 8) bytes.push_back(uint8_t(v >> s));
        return *this;
    }
    // The total size after RIFF stays 0 in the valid files too, so the tests also require the
    // loader to accept a file whose header does not give its real length.
    WavWriter& Header() { return Tag("RIFF").U32(0).Tag("WAVE"); }
    // The two derived fields follow from the arguments: 44100 Hz stereo at 16 bits gives 176400
    // bytes a second and 4 bytes a frame. Unsupported values are written just as consistently, so
    // a file is refused for the value itself.
    WavWriter& Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
        return Tag("fmt ")
            .U32(16)
            .U16(format)
            .U16(channels)
            .U32(rate)
            .U32(rate * channels * bits / 8)
            .U16(uint16_t(channels * bits / 8))
            .U16(bits);
    }
    // A claimedBytes of 0 means the true size, 12 bytes for six samples. Any other value is
    // written as given while the samples stay the same, which makes a chunk that lies about its
    // length.
    WavWriter& Data(const std::vector<int16_t>& samples, uint32_t claimedBytes = 0) {
        Tag("data").U32(claimedBytes ? claimedBytes : uint32_t(samples.size() * 2));
        for (int16_t s : samples) U16(uint16_t(s));
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// Six samples divide evenly into mono or stereo frames, and both ends of the 16-bit range are
// present, so a slip in sign or byte order would show.
const std::vector<int16_t> SAMPLES = {0, 1000, -1000, 32767, -32768, 5};

TEST(AudioClipTest, ReadsSixteenBitPcmMonoAndStereo) {
    const auto mono =
        AudioClip::FromWav("mono", WavWriter().Header().Fmt(1, 1, 22050, 16).Data(SAMPLES).bytes);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->SampleRate(), 22050);
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_EQ(mono->Samples(), SAMPLES);
    EXPECT_DOUBLE_EQ(mono->Length(), 6.0 / 22050.0);

    const auto stereo =
        AudioClip::FromWav("stereo", WavWriter().Header().Fmt(1, 2, 44100, 16).Data(SAMPLES).bytes);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Channels(), 2);
    // Frames count one sample per channel: six samples over two channels make three.
    EXPECT_EQ(stereo->FrameCount(), 3u);

    // Other chunks (odd-sized ones are padded) are skipped.
    WavWriter tagged;
    tagged.Header().Fmt(1, 1, 8000, 16).Tag("LIST").U32(3).Tag("abc").Data(SAMPLES);
    // The offset adds the 12-byte file header, the 24-byte format chunk, the 8-byte LIST header
    // and its 3 bytes, 47 in all, just before "data". The LIST size stays 3 because RIFF does not
    // count the pad byte.
    tagged.bytes.insert(tagged.bytes.begin() + 12 + 24 + 8 + 3, 0); // the pad byte after "abc"
    const auto withList = AudioClip::FromWav("tagged", tagged.bytes);
    ASSERT_NE(withList, nullptr);
    EXPECT_EQ(withList->Samples(), SAMPLES);
}

TEST(AudioClipTest, BrokenOrUnsupportedFilesGiveNothingAndAnErrorLine) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> cut = WavWriter().Header().Fmt(1, 1, 44100, 16).Data(SAMPLES).bytes;
    // Two samples are cut off while the data chunk still claims 12 bytes, so only 8 of them are
    // left to read.
    cut.resize(cut.size() - 4);
    // Each row breaks one thing, apart from the float row, which has both another format and 32
    // bits. Its expected reason fixes the order of the checks: the format is judged before the bit
    // depth.
    const std::vector<Case> cases = {
        {"truncated", cut, "truncated"},
        {"longer than the file", WavWriter().Header().Fmt(1, 1, 44100, 16).Data(SAMPLES, 4000).bytes,
         "truncated"},
        {"float", WavWriter().Header().Fmt(3, 1, 44100, 32).Data(SAMPLES).bytes, "not PCM"},
        {"8-bit", WavWriter().Header().Fmt(1, 1, 44100, 8).Data(SAMPLES).bytes, "not 16-bit"},
        {"six channels", WavWriter().Header().Fmt(1, 6, 44100, 16).Data(SAMPLES).bytes,
         "neither mono nor stereo"},
        {"no sample rate", WavWriter().Header().Fmt(1, 1, 0, 16).Data(SAMPLES).bytes, "sample rate"},
        {"data first", WavWriter().Header().Data(SAMPLES).Fmt(1, 1, 44100, 16).bytes, "before its format"},
        {"no samples", WavWriter().Header().Fmt(1, 1, 44100, 16).Data({}).bytes, "no samples"},
        {"not a wav", WavWriter().Tag("OggS").U32(0).Tag("vorb").bytes, "not a WAV file"},
        {"empty", {}, "not a WAV file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps the count of one error to that row's file.
        LogCapture log(LogCapture::Stderr::Mute);
        EXPECT_EQ(AudioClip::FromWav(std::string("Sounds/") + c.name, c.bytes), nullptr);
        // An assertion that ends the test here, since the message further down reads the first log
        // line and needs one to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Cannot load sound Sounds/") + c.name + ": "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << log.Lines()[0].text;
    }
}

TEST(AudioClipTest, LoadsTheShippedSoundsByAssetName) {
    AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
    LogCapture log(LogCapture::Stderr::Mute);
    const auto gem = AudioClip::Load("Sounds/gem");
    ASSERT_NE(gem, nullptr);
    // The clip's name is the last part of the path, while AssetName keeps the whole of it.
    EXPECT_EQ(gem->Name(), "gem");
    EXPECT_EQ(gem->AssetName(), "Sounds/gem");
    EXPECT_EQ(gem->SampleRate(), 44100);
    // The bounds are loose on purpose: they catch a wrong rate or channel count without tying the
    // test to the exact length of the sound.
    EXPECT_GT(gem->Length(), 0.05);
    EXPECT_LT(gem->Length(), 1.0);
    // A missing asset is the caller's to report.
    EXPECT_EQ(AudioClip::Load("Sounds/no-such-sound"), nullptr);
    // Covers both loads: the good file logs nothing, and a missing one returns null silently,
    // unlike the broken bytes above, which log an error.
    EXPECT_EQ(log.Lines().size(), 0u);
    // The roots are shared by the whole program, so they are put back for the tests that run after
    // this one.
    AssetFiles::ResetRoots();
}

} // namespace
