#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace engine {

namespace {

// Samples per mixing step: about 23 ms at 44.1 kHz, short enough that a tap sounds at once.
constexpr int BUFFER_FRAMES = 1024;

// A WAV image of the clip in memory, for the mixer to convert to its own format (it resamples
// and turns mono into stereo).
std::vector<uint8_t> WavImage(const AudioClip& clip) {
    const auto dataBytes = uint32_t(clip.Samples().size() * 2);
    const auto channels = uint32_t(clip.Channels());
    const auto rate = uint32_t(clip.SampleRate());
    std::vector<uint8_t> bytes(44 + size_t(dataBytes));
    size_t at = 0;
    const auto put = [&](uint32_t v, int count) {
        for (int k = 0; k < count; ++k) bytes[at++] = uint8_t(v >> (8 * k));
    };
    const auto tag = [&](const char* t) {
        for (int k = 0; k < 4; ++k) bytes[at++] = uint8_t(t[k]);
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4); // format chunk size
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4); // bytes per second
    put(channels * 2, 2);        // bytes per frame
    put(16, 2);                  // bits per sample
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : clip.Samples()) put(uint16_t(s), 2);
    return bytes;
}

int MixVolume(float volume) { return int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

// The mixer library is opened at run time, on the opener's thread, instead of being linked:
// it brings a dozen decoder and synthesiser libraries of its own, and loading them before
// main() cost every start about 7 ms ahead of the first picture.
constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

// The mixer's functions the device calls.
struct Mixer {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;

    // Opens the library and finds every function; the reason in `error` when one is missing.
    // The library stays loaded for the life of the process.
    bool Load(std::string& error) {
        void* library = dlopen(MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            error = dlerror();
            return false;
        }
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function && error.empty()) error = std::string(MIXER_LIBRARY) + " has no " + name;
        };
        find(OpenAudio, "Mix_OpenAudio");
        find(CloseAudio, "Mix_CloseAudio");
        find(AllocateChannels, "Mix_AllocateChannels");
        find(ReserveChannels, "Mix_ReserveChannels");
        find(LoadWAV_RW, "Mix_LoadWAV_RW");
        find(FreeChunk, "Mix_FreeChunk");
        find(PlayChannelTimed, "Mix_PlayChannelTimed");
        find(HaltChannel, "Mix_HaltChannel");
        find(Volume, "Mix_Volume");
        find(Playing, "Mix_Playing");
        return error.empty();
    }
};

} // namespace

struct SdlAudioDevice::Impl {
    // A clip converted for the mixer. The device holds the clip too, so the chunk's key can
    // never be reused by another clip at the same address; the game loads a few dozen clips.
    struct Cached {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    // Opens the device off the game's thread; the first call that needs the device joins it.
    // The two flags are written by the opener and read only after the join.
    std::thread opener;
    bool open = false;
    bool subsystem = false;
    std::unordered_map<const AudioClip*, Cached> chunks;
    // The voice each kept channel plays (0: none).
    std::array<VoiceId, VOICE_CHANNELS> channelVoice{};
    // Filled by the opener; called only once the device is open.
    Mixer mix;

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        const auto it = chunks.find(clip.get());
        if (it != chunks.end()) return it->second.chunk;
        const std::vector<uint8_t> image = WavImage(*clip);
        Mix_Chunk* chunk = mix.LoadWAV_RW(SDL_RWFromConstMem(image.data(), int(image.size())), 1);
        if (!chunk) {
            Log::Error(Format("Cannot prepare sound {0}: {1}", clip->Name(), SDL_GetError()));
            return nullptr;
        }
        chunks[clip.get()] = {clip, chunk};
        return chunk;
    }

    int ChannelOf(VoiceId voice) const {
        for (int c = 0; c < VOICE_CHANNELS; ++c)
            if (channelVoice[size_t(c)] == voice) return c;
        return -1;
    }

    // A kept channel for a new voice: a free one, or one whose voice has finished.
    int FreeChannel() const {
        for (int c = 0; c < VOICE_CHANNELS; ++c)
            if (channelVoice[size_t(c)] == 0 || !mix.Playing(c)) return c;
        return -1;
    }

    // Waits for the opener the first time; whether sound plays.
    bool Ready() {
        if (opener.joinable()) opener.join();
        return open;
    }

    // Runs on the opener's thread.
    void Open() {
        const auto start = std::chrono::steady_clock::now();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(Format("Sound is off: no audio device ({0})", SDL_GetError()));
            return;
        }
        subsystem = true;
        std::string error;
        if (!mix.Load(error)) {
            Log::Warning(Format("Sound is off: the mixer library cannot be loaded ({0})", error));
            return;
        }
        if (mix.OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_FRAMES) != 0) {
            Log::Warning(Format("Sound is off: the mixer cannot open ({0})", SDL_GetError()));
            return;
        }
        mix.AllocateChannels(MIXER_CHANNELS);
        mix.ReserveChannels(VOICE_CHANNELS);
        open = true;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        Log::Debug(Format("Startup: audio device opened in {0} ms (off the main thread)", int(ms.count())));
    }
};

SdlAudioDevice::SdlAudioDevice() : impl_(std::make_unique<Impl>()) {
    // Finding and opening a sound server can take longer than the whole first frame.
    impl_->opener = std::thread([impl = impl_.get()] { impl->Open(); });
}

SdlAudioDevice::~SdlAudioDevice() {
    if (impl_->Ready()) {
        impl_->mix.HaltChannel(-1);
        for (auto& [key, cached] : impl_->chunks) impl_->mix.FreeChunk(cached.chunk);
        impl_->mix.CloseAudio();
    }
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::IsOpen() const { return impl_->Ready(); }

int SdlAudioDevice::ChannelsPlaying() const { return impl_->Ready() ? impl_->mix.Playing(-1) : 0; }

void SdlAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!impl_->Ready() || !clip) return;
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    if (!chunk) return;
    // -1: the first free channel outside the kept ones; with all of them busy the sound is
    // dropped, which at 24 overlapping effects nobody hears.
    const int channel = impl_->mix.PlayChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) impl_->mix.Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                                bool loop) {
    if (!impl_->Ready() || !clip) return;
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    if (!chunk) return;
    int channel = impl_->ChannelOf(voice);
    if (channel < 0) channel = impl_->FreeChannel();
    if (channel < 0) {
        Log::Warning(Format("No free voice for sound {0}", clip->Name()));
        return;
    }
    impl_->channelVoice[size_t(channel)] = voice;
    impl_->mix.Volume(channel, MixVolume(volume));
    impl_->mix.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    impl_->mix.HaltChannel(channel);
    impl_->channelVoice[size_t(channel)] = 0;
}

void SdlAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    const int channel = impl_->ChannelOf(voice);
    if (channel >= 0) impl_->mix.Volume(channel, MixVolume(volume));
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const int channel = impl_->ChannelOf(voice);
    return channel >= 0 && impl_->mix.Playing(channel) != 0;
}

} // namespace engine
