#pragma once
// AudioClip: a sound held in memory as 16-bit samples, loaded from a WAV file of the resource
// store ("Sounds/gem" is assets/Sounds/gem.wav). Clips are shared and immutable; devices keep
// their own converted copy.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Loads asset `name` as a WAV file. Null without a line when no such asset exists (the
    // caller says what was missing); null with an error line when the file is not a 16-bit
    // PCM WAV, mono or stereo.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // Parses the bytes of a WAV file; null with an error line naming `name` when they are not
    // a 16-bit PCM WAV, mono or stereo, or are cut short.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);

    // A clip from interleaved samples.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // The clip's name: the asset name without its folders ("gem" for "Sounds/gem").
    const std::string& Name() const { return name_; }
    // The name it was loaded by ("Sounds/gem"); the plain name for clips made in code.
    const std::string& AssetName() const { return assetName_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Interleaved samples, Channels() per frame.
    const std::vector<int16_t>& Samples() const { return samples_; }
    size_t FrameCount() const { return samples_.size() / size_t(channels_); }
    // Seconds of sound.
    double Length() const { return double(FrameCount()) / double(sampleRate_); }

private:
    std::string name_;
    std::string assetName_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

} // namespace engine
