#pragma once

#include <Engine/Audio/AudioClip.h>
#include <Engine/Behaviour.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

namespace detail {
class MediaStage;
}

class AudioMixerGroup;

// Plays clips on its object. Playback follows real time, as the mix does, so the time scale (slow
// motion, a paused game) neither stretches nor stops a sound: a clip that does not loop finishes after
// clip.length / |pitch| seconds of real time (after its delay, also real time, for PlayDelayed),
// whether or not a host mixes the sound; at pitch 0 it never moves on. isPlaying is true from Play to then, delay
// included, and while any one-shot is still sounding. Switching the source off or deactivating its
// object stops it.
//
// What is heard is mixed by AudioMixer::Mix: each sound is read from its own position, which starts
// where the sound starts and moves with the mixed frames at the clip's rate times the pitch
// (backwards for a negative pitch), scaled by volume, the one-shot's scale and the output group's
// gain, and silent while muted. A sound whose clip is still being made (AudioClip::CreateDeferred) is
// silent and stays at its start until the samples are ready, so it is heard from its beginning.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the clip playing (one-shots go on).
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float value);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float value);  // clamped to [-3, 3]
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    // Plays the clip whenever the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    // Starts the clip from its beginning (again, if it plays). Without a clip nothing plays; a source
    // that is not active and enabled logs a warning and does not play.
    void Play();
    void PlayDelayed(float delaySeconds);
    // Plays a clip once beside the main clip, at volume × volumeScale, never looping.
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.f);
    // Stops the clip and every one-shot.
    void Stop();

    bool isPlaying() const { return main_.has_value() || !oneShots_.empty(); }
    // Seconds into the main clip (0 while its delay runs or when it does not play).
    float time() const;

    // Plumbing: the engine's per-frame step, and mixing for AudioMixer.
    void Advance(float seconds);
    void MixInto(float* out, std::size_t frames, int channels, int sampleRate, float gain);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AudioClipPtr clip;
        double delay = 0.0;    // real seconds before it starts
        double elapsed = 0.0;  // clip seconds played, by real time
        double cursor = 0.0;   // clip frame read next by the mixer
        bool cursorPlaced = false;
        float volumeScale = 1.f;
        bool loops = false;
    };
    bool StartAllowed(const char* operation) const;
    void Start(double delay);
    bool Step(Voice& voice, double seconds) const;  // false once finished
    void MixVoice(Voice& voice, float* out, std::size_t frames, int channels, int sampleRate, float gain) const;

    AudioClipPtr clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    std::shared_ptr<AudioMixerGroup> output_;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    std::weak_ptr<detail::MediaStage> stage_;
};

}  // namespace Engine
