#pragma once

#include <Desktop/SampleRing.h>

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace Engine {
class AudioMixer;
}

namespace Desktop {

// Sound out through SDL2's audio device. The mixer belongs to the main thread, so the host mixes
// there, once a frame, as much as keeps the device about a tenth of a second ahead; the device's
// thread only copies from a fixed ring of samples (one writer, one reader, no lock, no allocation)
// and plays silence if the ring runs dry. Without an audio device the game runs silent.
class AudioOut {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool open() const { return device_ != 0; }
    // Main thread, once a frame.
    void Feed(Engine::AudioMixer& mixer);
    void SetPaused(bool paused);

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    void Pull(float* out, std::size_t samples);

    SDL_AudioDeviceID device_ = 0;
    SampleRing ring_;             // interleaved samples
    std::vector<float> scratch_;  // one feed's worth, mixed before it goes into the ring
};

}  // namespace Desktop
