#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Volumes are in decibels: 0 dB is full volume, -80 dB and below is silence; a gain of g is
// 20·log10(g) dB.
inline constexpr float kSilenceDecibels = -80.f;
inline constexpr float kMaxDecibels = 20.f;
float DecibelsToLinear(float decibels);  // 10^(dB/20); 0 at -80 dB and below
float LinearToDecibels(float gain);      // -80 for a gain of 0 or less

class AudioMixer;

// A bus of a mixer: the sources routed to it are scaled by its volume and the volumes of the groups
// above it.
class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }

    float volume() const { return volume_; }  // dB
    void SetVolume(float decibels);           // clamped to [-80, 20]; not a number: std::invalid_argument
    float gain() const;                       // linear, this group times the groups above it

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
        : name_(std::move(name)), mixer_(&mixer), parent_(parent) {}

    std::string name_;
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volume_ = 0.f;
};

// A mixer: a tree of groups under "Master", with group volumes exposed under parameter names that
// game code sets in decibels (SetFloat("music", -80) silences the group behind "music").
//
// Mix is where a host pulls sound: it mixes every playing source routed to one of this mixer's groups,
// and every source routed nowhere (heard as it is), into `out`. A game has one mixer; the host asks
// it for as many frames as the frame's time covers and hands them to the audio device. Headless,
// nobody mixes: sources still play and finish by real time. Main thread only, like the sources.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct Key {};

public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(Key, std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }

    // Handles keep the mixer alive.
    std::shared_ptr<AudioMixerGroup> master();
    // parent: a group of this mixer (std::invalid_argument otherwise); null means under Master.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, const AudioMixerGroup* parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName);  // null if absent

    // Names the volume of a group of this mixer as a parameter; its value now is the one ClearFloat
    // goes back to. A name is exposed once (std::invalid_argument otherwise).
    void ExposeVolume(std::string parameter, const AudioMixerGroup& group);
    std::vector<std::string> exposedParameters() const;

    // False for a name that is not exposed (or a value that is not a number); values are clamped to
    // [-80, 20] dB.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool ClearFloat(std::string_view parameter);

    // Overwrites frames × channels interleaved floats of `out` at `sampleRate`, clamped to [-1, 1].
    // channels and sampleRate must be positive, out present when frames > 0 (std::invalid_argument).
    void Mix(float* out, std::size_t frames, int channels, int sampleRate);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        float initial;
    };
    const Exposed* FindExposed(std::string_view parameter) const;
    bool Owns(const AudioMixerGroup& group) const;
    std::shared_ptr<AudioMixerGroup> Handle(AudioMixerGroup& group);

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // [0] is Master
    std::vector<Exposed> exposed_;
};

}  // namespace Engine
