/*
 * Keeps sound going to an SDL device by splitting the work between two threads that share only the
 * ring. Feed tops the ring up on the caller's thread, and SDL's audio thread drains it through
 * Callback and Pull. When no device opens, device_ stays 0 and Feed and SetPaused do nothing.
 */
#include <Desktop/AudioOut.h>

#include <Engine/Audio/AudioMixer.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>

#include <algorithm>
#include <string>

namespace Desktop {
namespace {
constexpr std::size_t kRingFrames = AudioOut::kSampleRate / 2;   // half a second of room
constexpr std::size_t kAheadFrames = AudioOut::kSampleRate / 10;  // how far ahead the main thread keeps it
}  // namespace

AudioOut::AudioOut()
    : ring_(kRingFrames * kChannels), scratch_(kAheadFrames * kChannels, 0.f) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Warning(std::string("No sound: the audio system does not start (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the format, so SDL converts for the hardware and Callback
    // can count on stereo floats at 48000 Hz.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Engine::Log::Warning(std::string("No sound: no audio device opens (") + SDL_GetError() + ")");
        return;
    }
    // SDL opens a device paused; without this call Callback would never run.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void AudioOut::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioOut*>(self)->Pull(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void AudioOut::Pull(float* out, std::size_t samples) { ring_.Read(out, samples); }

void AudioOut::Feed(Engine::AudioMixer& mixer) {
    if (device_ == 0) return;
    // Read once: the reader can only lower the count, so what is mixed below still fits the ring
    // and scratch_. With 7552 samples queued of the 9600 wanted, 1024 frames are mixed.
    const std::size_t queued = ring_.queued();
    const std::size_t wanted = kAheadFrames * kChannels;
    if (queued >= wanted) return;
    const std::size_t frames = (wanted - queued) / kChannels;
    if (!Engine::Guarded(mixer.name(), "Mix", [&] { mixer.Mix(scratch_.data(), frames, kChannels, kSampleRate); })) return;
    ring_.Write(scratch_.data(), frames * kChannels);
}

void AudioOut::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace Desktop
