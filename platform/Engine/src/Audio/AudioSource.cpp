/*
 * Plays one main clip and any number of overlapping one-shots, each as a voice with its own delay
 * and position. A voice has two positions: Advance moves elapsed by frame time and decides when
 * the sound is over, while MixInto moves cursor by the frames it writes and decides what is heard.
 * Playback therefore ends on time even if nothing is mixed. The source registers with the
 * runtime's media stage, which calls Advance and lists it for the mixer.
 */
#include "../Animation/MediaStage.h"

#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Float frame times add up in small steps; a sound this close to its end counts as over.
constexpr double kEndTolerance = 1e-6;

}  // namespace

AudioSource::AudioSource() {
    auto stage = detail::MediaStage::ForCurrentRuntime();
    stage->Add(*this);
    stage_ = stage;
}

AudioSource::~AudioSource() {
    // stage_ does not keep the stage alive; if the runtime and its stage went first, there is
    // nothing to leave.
    if (auto stage = stage_.lock()) stage->Remove(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing. A different one ends the main voice, while
    // one-shots play on.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    main_.reset();
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) throw std::invalid_argument("An audio source volume must be a number");
    volume_ = std::clamp(value, 0.f, 1.f);
}

void AudioSource::SetPitch(float value) {
    if (std::isnan(value)) throw std::invalid_argument("An audio source pitch must be a number");
    // Negative pitch plays backwards, and 0 holds the sound where it is.
    pitch_ = std::clamp(value, -3.f, 3.f);
}

bool AudioSource::StartAllowed(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string(operation) + " ignored: the audio source on \"" + sceneObject().name() +
                 "\" is not active and enabled");
    return false;
}

// Replaces the main voice with a fresh one, so playing again restarts the clip instead of layering
// it.
void AudioSource::Start(double delay) {
    Voice voice;
    voice.clip = clip_;
    voice.delay = delay;
    main_ = std::move(voice);
}

void AudioSource::Play() {
    if (!StartAllowed("Play")) return;
    if (!clip_) {
        main_.reset();
        return;
    }
    Start(0.0);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    if (!StartAllowed("PlayDelayed")) return;
    if (!clip_) {
        main_.reset();
        return;
    }
    // A negative, infinite or NaN delay starts the sound at once.
    Start(std::isfinite(delaySeconds) && delaySeconds > 0.f ? delaySeconds : 0.0);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!StartAllowed("PlayOneShot")) return;
    if (!oneShotClip) {
        Log::Warning("PlayOneShot on \"" + sceneObject().name() + "\" was given no clip");
        return;
    }
    Voice voice;
    voice.clip = std::move(oneShotClip);
    // Not capped at 1, so a one-shot may be louder than the source's own volume; negative or
    // non-finite scales make it silent.
    voice.volumeScale = std::isfinite(volumeScale) && volumeScale > 0.f ? volumeScale : 0.f;
    oneShots_.push_back(std::move(voice));
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
}

float AudioSource::time() const {
    if (!main_ || main_->delay > 0.0) return 0.f;
    return static_cast<float>(main_->elapsed);
}

bool AudioSource::Step(Voice& voice, double seconds) const {
    if (voice.delay > 0.0) {
        voice.delay -= seconds;
        if (voice.delay > 0.0) return true;
        // The part of the frame left after the delay goes to the sound: a delay of 0.1 s in a
        // frame of 0.25 s leaves 0.15 s played.
        seconds = -voice.delay;
        voice.delay = 0.0;
    }
    const double length = voice.clip->length();
    // The absolute pitch makes a backwards sound last as long as a forwards one. At pitch 2 or -2,
    // half a second uses up one second of clip.
    voice.elapsed += seconds * std::fabs(pitch_);
    if (voice.elapsed + kEndTolerance < length) return true;
    if (!voice.loops) return false;
    // Keeps the overshoot, so 4.5 s into a 2 s loop becomes 0.5 s. A zero length is kept out, as
    // fmod by 0 gives NaN.
    if (length > 0.0) voice.elapsed = std::fmod(voice.elapsed, length);
    // A remainder within the tolerance of the end counts as the start of the next pass.
    if (voice.elapsed + kEndTolerance >= length) voice.elapsed = 0.0;
    return true;
}

void AudioSource::Advance(float seconds) {
    const double dt = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0;
    if (main_) {
        main_->loops = loop_;  // the loop flag may change while the clip plays
        if (!Step(*main_, dt)) main_.reset();
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](Voice& v) { return !Step(v, dt); }),
                    oneShots_.end());
}

void AudioSource::MixVoice(Voice& voice, float* out, std::size_t frames, int channels, int sampleRate,
                           float gain) const {
    if (voice.delay > 0.0) return;
    const AudioClip& clip = *voice.clip;
    const std::size_t length = clip.samples();
    // A clip still being made is silent, and the sound waits at its start so it is heard whole.
    const auto data = clip.ReadyData();
    if (length == 0 || data.empty()) return;
    const double last = static_cast<double>(length - 1);
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves by 0.5.
    const double step = static_cast<double>(clip.frequency()) * pitch_ / sampleRate;
    // Placed at the first mix that has data, since the pitch at that time decides which end to
    // start from.
    if (!voice.cursorPlaced) {
        voice.cursor = pitch_ < 0.f ? last : 0.0;
        voice.cursorPlaced = true;
    }
    if (step == 0.0) return;
    const bool loops = voice.loops;
    const double span = static_cast<double>(length);
    auto wrap = [&](double c) {
        c = std::fmod(c, span);
        // fmod keeps the sign of its input: in a span of 10, -1.5 stays -1.5 and becomes 8.5 here.
        return c < 0.0 ? c + span : c;
    };
    if (gain == 0.f) {
        // Silent, but the sound keeps moving on.
        voice.cursor += step * static_cast<double>(frames);
        if (loops) voice.cursor = wrap(voice.cursor);
        return;
    }
    const int clipChannels = clip.channels();
    auto sample = [&](std::size_t frame, int channel) {
        return data[frame * static_cast<std::size_t>(clipChannels) + static_cast<std::size_t>(channel)];
    };
    for (std::size_t i = 0; i < frames; ++i) {
        double c = voice.cursor;
        if (loops) {
            c = wrap(c);
        } else if (c < 0.0 || c > last) {
            // The cursor stays beyond the end, so later mixes add nothing until Advance drops the
            // voice.
            break;
        }
        const auto i0 = static_cast<std::size_t>(c);
        const float frac = static_cast<float>(c - static_cast<double>(i0));
        // A loop blends its last frame into its first: with 10 frames, position 9.25 takes three
        // quarters of frame 9 and one quarter of frame 0.
        const std::size_t i1 = i0 + 1 < length ? i0 + 1 : (loops ? 0 : i0);
        auto read = [&](int channel) { return sample(i0, channel) + (sample(i1, channel) - sample(i0, channel)) * frac; };
        float mono = 0.f;
        if (channels == 1 && clipChannels > 1) {
            for (int ch = 0; ch < clipChannels; ++ch) mono += read(ch);
            // Averaged rather than summed, so a mono output gets no louder than the clip: 0.5 and
            // 0.1 give 0.3.
            mono /= static_cast<float>(clipChannels);
        }
        for (int ch = 0; ch < channels; ++ch) {
            float v;
            if (clipChannels == channels) {
                v = read(ch);
            } else if (clipChannels == 1) {
                v = read(0);
            } else if (channels == 1) {
                v = mono;
            } else {
                // Clip channels repeat across a wider output: stereo into four channels goes out
                // as 0, 1, 0, 1.
                v = read(ch % clipChannels);
            }
            // Adds to what other voices wrote, so the caller must clear the buffer before the
            // first one.
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] += v * gain;
        }
        voice.cursor = c + step;
    }
}

void AudioSource::MixInto(float* out, std::size_t frames, int channels, int sampleRate, float gain) {
    // Muting goes through the zero-gain path, so the cursor moves on and unmuting joins the sound
    // further along.
    const float base = mute_ ? 0.f : gain * volume_;
    if (main_) {
        // Copied here as well as in Advance, so a flag changed since the last frame already counts
        // for this mix.
        main_->loops = loop_;
        MixVoice(*main_, out, frames, channels, sampleRate, base);
    }
    for (Voice& v : oneShots_) MixVoice(v, out, frames, channels, sampleRate, base * v.volumeScale);
}

void AudioSource::OnEnable() {
    // Runs on each enable, not just the first; as OnDisable dropped the voices, the clip starts
    // from its beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
