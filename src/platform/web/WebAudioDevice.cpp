/*
 * Plays clips through the browser's Web Audio by pairing the C++ class with small JavaScript
 * functions that share one record on Module, holding the context, the buffers and the voices. The
 * constructor opens that record and the destructor closes it. In between, a play call first gets a
 * buffer id from BufferOf, which uploads the samples on first use, and then starts a new source on
 * that buffer. Stop, volume and playing queries find a voice again by its id.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace engine {

namespace {

// clang-format off
// The page's side: the context, the buffers by id and the sounding voices by id.
EM_JS(int, babyrun_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio = {context: new Context(), buffers: new Map(), voices: new Map()};
    audio.resume = function() {
        if (audio.context.state !== "running") audio.context.resume().catch(function(){});
    };
    [ "pointerdown", "touchend", "mousedown", "keydown" ].forEach(
        function(type) { window.addEventListener(type, audio.resume, {capture: true, passive: true}); });
    Module["babyrunAudio"] = audio;
    return 1;
});

// Removing a listener needs the same function object and capture flag it was added with, which is
// why resume is kept on the record.
EM_JS(void, babyrun_audio_close, (), {
    var audio = Module["babyrunAudio"];
    if (!audio) return;
    [ "pointerdown", "touchend", "mousedown", "keydown" ].forEach(
        function(type) { window.removeEventListener(type, audio.resume, {capture: true}); });
    audio.context.close();
    delete Module["babyrunAudio"];
});

// `samples` is a byte address in the program's memory; halving it gives the index into the 16-bit
// view HEAP16. The samples are copied, so the page does not need the clip afterwards.
EM_JS(void, babyrun_audio_buffer, (int id, int rate, int channels, const int16_t* samples, int frames), {
    var audio = Module["babyrunAudio"];
    var buffer = audio.context.createBuffer(channels, frames, rate);
    var base = samples >> 1;
    for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        // Interleaved 16-bit samples become one float array per channel: in stereo, frame 2 of
        // channel 1 is read at base + 5, and 16384 becomes 0.5.
        for (var i = 0; i < frames; ++i) out[i] = HEAP16[base + i * channels + c] / 32768;
    }
    audio.buffers.set(id, buffer);
});

EM_JS(void, babyrun_audio_forget, (int id), { Module["babyrunAudio"].buffers.delete(id); });

// Voices are keyed by the two halves of their 64-bit id.
// Starts buffer `id` at `volume`, as the voice (high, low) or, without one, as a one-shot.
EM_JS(void, babyrun_audio_play, (int id, int isVoice, int high, int low, float volume, int loop), {
    var audio = Module["babyrunAudio"];
    if (audio.context.state !== "running") return;
    var buffer = audio.buffers.get(id);
    if (!buffer) return;
    var source = audio.context.createBufferSource();
    var gain = audio.context.createGain();
    source.buffer = buffer;
    source.loop = loop !== 0;
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    if (isVoice) {
        // The shift by zero reads each signed half as unsigned, so a low half of -1 gives
        // "0:4294967295" when the high half is 0. The other voice functions must build the key the
        // same way.
        var voice = (high >>> 0) + ":" + (low >>> 0);
        var old = audio.voices.get(voice);
        if (old) old.source.stop();
        var entry = {source: source, gain: gain};
        audio.voices.set(voice, entry);
        source.onended = function() {
            // A replaced source reports its end after the new entry is stored; comparing entries
            // keeps that late event from deleting the new voice.
            if (audio.voices.get(voice) === entry) audio.voices.delete(voice);
        };
    }
    source.start();
});

EM_JS(void, babyrun_audio_stop, (int high, int low), {
    var audio = Module["babyrunAudio"];
    var voice = (high >>> 0) + ":" + (low >>> 0);
    var entry = audio.voices.get(voice);
    if (!entry) return;
    audio.voices.delete(voice);
    entry.source.stop();
});

EM_JS(void, babyrun_audio_volume, (int high, int low, float volume), {
    var entry = Module["babyrunAudio"].voices.get((high >>> 0) + ":" + (low >>> 0));
    if (entry) entry.gain.gain.value = volume;
});
// clang-format on

EM_JS(int, babyrun_audio_playing, (int high, int low),
      { return Module["babyrunAudio"].voices.has((high >>> 0) + ":" + (low >>> 0)) ? 1 : 0; });

// The calls into the page take 32-bit ints, so a 64-bit voice id crosses as two.
int High(AudioDevice::VoiceId voice) { return int(uint32_t(voice >> 32)); }
int Low(AudioDevice::VoiceId voice) { return int(uint32_t(voice)); }

} // namespace

// The page functions for buffers and voices use the record without checking it, so the methods
// below must not reach them while available_ is false.
WebAudioDevice::WebAudioDevice() : available_(babyrun_audio_open() != 0) {
    if (!available_) Log::Warning("This browser has no Web Audio; the game plays without sound");
}

WebAudioDevice::~WebAudioDevice() {
    if (available_) babyrun_audio_close();
}

// Ids count up from 1, which leaves 0 free to mean no sound: no audio, a null clip or a clip
// without frames.
int WebAudioDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    if (!available_ || !clip || clip->FrameCount() == 0) return 0;
    Buffer& entry = buffers_[clip.get()];
    // The map key is only an address, so the weak pointer must still lead to this very clip before
    // its buffer is reused.
    if (entry.id != 0 && entry.clip.lock() == clip) return entry.id;
    if (entry.id != 0) babyrun_audio_forget(entry.id);
    entry.clip = clip;
    entry.id = nextBuffer_++;
    babyrun_audio_buffer(entry.id, clip->SampleRate(), clip->Channels(), clip->Samples().data(),
                         int(clip->FrameCount()));
    return entry.id;
}

void WebAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (const int id = BufferOf(clip)) babyrun_audio_play(id, 0, 0, 0, Clamp01(volume), 0);
}

void WebAudioDevice::StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                                bool loop) {
    if (!available_) return;
    const int id = BufferOf(clip);
    // Starting a voice with nothing to play still ends what that voice played before.
    if (id == 0) {
        StopVoice(voice);
        return;
    }
    babyrun_audio_play(id, 1, High(voice), Low(voice), Clamp01(volume), loop ? 1 : 0);
}

void WebAudioDevice::StopVoice(VoiceId voice) {
    if (available_) babyrun_audio_stop(High(voice), Low(voice));
}

void WebAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    if (available_) babyrun_audio_volume(High(voice), Low(voice), Clamp01(volume));
}

bool WebAudioDevice::IsVoicePlaying(VoiceId voice) const {
    return available_ && babyrun_audio_playing(High(voice), Low(voice)) != 0;
}

} // namespace engine
