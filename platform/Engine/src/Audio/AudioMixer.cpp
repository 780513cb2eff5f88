/*
 * Keeps a tree of volume groups and sums the playing sources into one interleaved float buffer. A
 * group's gain is worked out afresh for each source in a mix, so a volume change is heard from the
 * next Mix on. Exposed parameters are names through which SetFloat, GetFloat and ClearFloat reach
 * a group's volume. The sources come from the current runtime's media stage; without one, Mix
 * leaves silence.
 */
#include "../Animation/MediaStage.h"

#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

float DecibelsToLinear(float decibels) {
    // At the floor the gain is exactly 0 rather than a faint remainder, which lets a source skip
    // the sampling work. Above it, -20 dB comes to 0.1.
    if (std::isnan(decibels) || decibels <= kSilenceDecibels) return 0.f;
    return std::pow(10.f, decibels / 20.f);
}

float LinearToDecibels(float gain) {
    // Caught before the logarithm, which is minus infinity at 0 and undefined below it.
    if (std::isnan(gain) || gain <= 0.f) return kSilenceDecibels;
    return std::max(kSilenceDecibels, 20.f * std::log10(gain));
}

void AudioMixerGroup::SetVolume(float decibels) {
    // NaN compares false with both bounds, so the clamp would let it through.
    if (std::isnan(decibels)) throw std::invalid_argument("Mixer group \"" + name_ + "\": a volume must be a number");
    volume_ = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
}

float AudioMixerGroup::gain() const {
    float result = 1.f;
    // Gains multiply up to the master, whose parent is null: a group at -20 dB under another at
    // -20 dB gives 0.1 * 0.1 = 0.01. One silent ancestor silences the whole branch.
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent_) result *= DecibelsToLinear(g->volume_);
    return result;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // Handle calls shared_from_this, which needs the mixer to be owned by a shared_ptr.
    return std::make_shared<AudioMixer>(Key{}, std::move(name));
}

AudioMixer::AudioMixer(Key, std::string name) : name_(std::move(name)) {
    // The master goes in first, so groups_.front() can be used without a check and is the parent
    // of groups added without one.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", *this, nullptr)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Handle(AudioMixerGroup& group) {
    // Shares ownership with the mixer: a source routed to a group keeps the whole mixer alive.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), &group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::master() { return Handle(*groups_.front()); }

bool AudioMixer::Owns(const AudioMixerGroup& group) const { return group.mixer_ == this; }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, const AudioMixerGroup* parent) {
    if (parent != nullptr && !Owns(*parent)) {
        throw std::invalid_argument("Mixer \"" + name_ + "\": the parent of group \"" + groupName +
                                    "\" belongs to another mixer");
    }
    if (groupName.empty()) throw std::invalid_argument("Mixer \"" + name_ + "\": a group needs a name");
    AudioMixerGroup* under = parent != nullptr ? const_cast<AudioMixerGroup*>(parent) : groups_.front().get();
    // Each group is its own allocation, so parent pointers, exposed targets and handles stay valid
    // when groups_ grows. The parent exists before its child, so the chain gain() climbs has no
    // loops.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(groupName), *this, under)));
    return Handle(*groups_.back());
}

// AddGroup accepts a name already in use; the group added first is the one found.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) {
    for (auto& g : groups_) {
        if (g->name() == groupName) return Handle(*g);
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, const AudioMixerGroup& group) {
    if (!Owns(group)) {
        throw std::invalid_argument("Mixer \"" + name_ + "\": group \"" + group.name() + "\" belongs to another mixer");
    }
    if (parameter.empty()) throw std::invalid_argument("Mixer \"" + name_ + "\": an exposed parameter needs a name");
    if (FindExposed(parameter) != nullptr) {
        throw std::invalid_argument("Mixer \"" + name_ + "\" already exposes \"" + parameter + "\"");
    }
    auto* target = const_cast<AudioMixerGroup*>(&group);
    // The volume at this moment is what ClearFloat goes back to: exposed at -10 dB and then set to
    // 0, it returns to -10.
    exposed_.push_back(Exposed{std::move(parameter), target, target->volume()});
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> names;
    for (const auto& e : exposed_) names.push_back(e.name);
    return names;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const auto& e : exposed_) {
        if (e.name == parameter) return &e;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Exposed* e = FindExposed(parameter);
    // A NaN is reported as false here, where SetVolume would throw. Other values are clamped
    // there, so GetFloat may read back less or more than was set.
    if (e == nullptr || std::isnan(decibels)) return false;
    e->group->SetVolume(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Exposed* e = FindExposed(parameter);
    if (e == nullptr) return false;
    decibels = e->group->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* e = FindExposed(parameter);
    if (e == nullptr) return false;
    e->group->SetVolume(e->initial);
    return true;
}

void AudioMixer::Mix(float* out, std::size_t frames, int channels, int sampleRate) {
    if (channels <= 0) throw std::invalid_argument("AudioMixer::Mix needs at least one channel");
    if (sampleRate <= 0) throw std::invalid_argument("AudioMixer::Mix needs a positive sample rate");
    // Checked before the buffer, so a null buffer is accepted when no frames are asked for.
    if (frames == 0) return;
    if (out == nullptr) throw std::invalid_argument("AudioMixer::Mix was given no buffer");
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    std::fill(out, out + count, 0.f);
    auto stage = detail::MediaStage::Find();
    if (!stage) return;
    for (AudioSource* source : stage->audioSources()) {
        if (source == nullptr || !source->isPlaying()) continue;
        const auto& group = source->outputAudioMixerGroup();
        // A source without a group passes this test for whichever mixer is asked, and is mixed at
        // gain 1.
        if (group && &group->audioMixer() != this) continue;
        source->MixInto(out, frames, channels, sampleRate, group ? group->gain() : 1.f);
    }
    // Limited after the last source, not after each: 0.8 + 0.7 - 0.6 ends at 0.9, where limiting
    // on the way would give 0.4.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace Engine
