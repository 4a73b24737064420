#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/sdl/PcmChannels.h"

namespace engine {

namespace {

// Samples per mixing step: about 23 ms at 44.1 kHz, short enough that a tap sounds at once.
constexpr int BUFFER_FRAMES = 1024;

int MixVolume(float volume) { return int(std::lround(Clamp01(volume) * PcmChannels::MAX_VOLUME)); }

void MixS16(uint8_t* target, const uint8_t* source, uint32_t bytes, int volume) {
    SDL_MixAudioFormat(target, source, AUDIO_S16SYS, bytes, volume);
}

// Holds the device's lock while it lives, so that its thread never mixes half a change.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

struct SdlAudioDevice::Impl {
    // A clip converted to the device's format. The device holds the clip too, so the key can
    // never be reused by another clip at the same address; the game loads a few dozen clips.
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const std::vector<uint8_t>> sound;
    };

    // Opens the device off the game's thread; the first call that needs the device joins it.
    // The flags and the format are written by the opener and read only after the join.
    std::thread opener;
    bool subsystem = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec format{};
    std::unordered_map<const AudioClip*, Converted> sounds;
    PcmChannels channels{MIXER_CHANNELS, VOICE_CHANNELS, MixS16};
    // The voice each kept channel plays (0: none).
    std::array<VoiceId, VOICE_CHANNELS> channelVoice{};

    static void SDLCALL Fill(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->channels.Fill(stream, uint32_t(bytes));
    }

    // The clip's samples resampled and spread over the device's channels (SDL's converter).
    std::shared_ptr<const std::vector<uint8_t>> SoundFor(const std::shared_ptr<const AudioClip>& clip) {
        const auto it = sounds.find(clip.get());
        if (it != sounds.end()) return it->second.sound;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->Channels()), clip->SampleRate(), format.format,
                              format.channels, format.freq) < 0) {
            Log::Error(Format("Cannot prepare sound {0}: {1}", clip->Name(), SDL_GetError()));
            return nullptr;
        }
        const size_t bytes = clip->Samples().size() * sizeof(int16_t);
        std::vector<uint8_t> buffer(bytes * size_t(cvt.len_mult));
        std::memcpy(buffer.data(), clip->Samples().data(), bytes);
        cvt.buf = buffer.data();
        cvt.len = int(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error(Format("Cannot prepare sound {0}: {1}", clip->Name(), SDL_GetError()));
            return nullptr;
        }
        buffer.resize(size_t(cvt.len_cvt));
        buffer.shrink_to_fit();
        auto sound = std::make_shared<const std::vector<uint8_t>>(std::move(buffer));
        sounds[clip.get()] = {clip, sound};
        return sound;
    }

    int ChannelOf(VoiceId voice) const {
        for (int c = 0; c < VOICE_CHANNELS; ++c)
            if (channelVoice[size_t(c)] == voice) return c;
        return -1;
    }

    // A kept channel for a new voice: a free one, or one whose voice has finished.
    int FreeChannel() const {
        for (int c = 0; c < VOICE_CHANNELS; ++c)
            if (channelVoice[size_t(c)] == 0 || !channels.Playing(c)) return c;
        return -1;
    }

    // Waits for the opener the first time; whether sound plays.
    bool Ready() {
        if (opener.joinable()) opener.join();
        return device != 0;
    }

    // Runs on the opener's thread.
    void Open() {
        const auto start = std::chrono::steady_clock::now();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(Format("Sound is off: no audio device ({0})", SDL_GetError()));
            return;
        }
        subsystem = true;
        SDL_AudioSpec wanted{};
        wanted.freq = FREQUENCY;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = BUFFER_FRAMES;
        wanted.callback = Fill;
        wanted.userdata = this;
        // The device's own rate and channel count are taken as they are (clips are converted
        // to them); the sample format is always 16-bit, which the mixing adds up.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device == 0) {
            Log::Warning(Format("Sound is off: the mixer cannot open ({0})", SDL_GetError()));
            return;
        }
        SDL_PauseAudioDevice(device, 0);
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
    if (impl_->Ready()) SDL_CloseAudioDevice(impl_->device);
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::IsOpen() const { return impl_->Ready(); }

int SdlAudioDevice::ChannelsPlaying() const {
    if (!impl_->Ready()) return 0;
    const DeviceLock lock(impl_->device);
    return impl_->channels.PlayingCount();
}

void SdlAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!impl_->Ready() || !clip) return;
    auto sound = impl_->SoundFor(clip);
    if (!sound) return;
    const DeviceLock lock(impl_->device);
    // -1: the first free channel outside the kept ones; with all of them busy the sound is
    // dropped, which at 24 overlapping effects nobody hears.
    const int channel = impl_->channels.Play(-1, std::move(sound), false);
    if (channel >= 0) impl_->channels.SetVolume(channel, MixVolume(volume));
}

void SdlAudioDevice::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                                bool loop) {
    if (!impl_->Ready() || !clip) return;
    auto sound = impl_->SoundFor(clip);
    if (!sound) return;
    const DeviceLock lock(impl_->device);
    int channel = impl_->ChannelOf(voice);
    if (channel < 0) channel = impl_->FreeChannel();
    if (channel < 0) {
        Log::Warning(Format("No free voice for sound {0}", clip->Name()));
        return;
    }
    impl_->channelVoice[size_t(channel)] = voice;
    impl_->channels.Play(channel, std::move(sound), loop);
    impl_->channels.SetVolume(channel, MixVolume(volume));
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    {
        const DeviceLock lock(impl_->device);
        impl_->channels.Halt(channel);
    }
    impl_->channelVoice[size_t(channel)] = 0;
}

void SdlAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    const DeviceLock lock(impl_->device);
    impl_->channels.SetVolume(channel, MixVolume(volume));
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return false;
    const DeviceLock lock(impl_->device);
    return impl_->channels.Playing(channel);
}

} // namespace engine
