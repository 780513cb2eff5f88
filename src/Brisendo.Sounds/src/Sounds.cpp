#include <Brisendo.Sounds/SoundObject.h>
#include <Brisendo.Sounds/Sounds.h>
#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <cmath>
#include <stdexcept>

namespace Brisendo::Sounds {

void Sounds::PostConstruct() { View(); }

SoundsView* Sounds::View() {
    if (auto* view = view_.Get()) return view;
    if (!Engine::Runtime::Exists()) return nullptr;
    const auto views = Engine::Runtime::Current().FindObjectsOfType<SoundsView>(true);
    if (views.empty()) {
        if (!reportedMissingView_) {
            Engine::Log::Error("There is no SoundsView in the loaded scenes: music and sounds stay silent");
            reportedMissingView_ = true;
        }
        return nullptr;
    }
    if (views.size() > 1) {
        Engine::Log::Warning("There are " + std::to_string(views.size()) +
                             " SoundsViews in the loaded scenes; the first one plays");
    }
    SoundsView* view = views.front();
    view_ = view;
    reportedMissingView_ = false;
    source_ = view->GetComponent<Engine::AudioSource>();
    if (!source_)
        Engine::Log::Error("The SoundsView on '" + view->sceneObject().name() + "' has no music source");
    mixer_ = view->Mixer;
    if (!mixer_) Engine::Log::Error("The SoundsView on '" + view->sceneObject().name() + "' has no mixer");
    ApplyMixer();
    return view;
}

const Utils::PrefsStoredValue<bool>& Sounds::Require(
    const std::optional<Utils::PrefsStoredValue<bool>>& value) const {
    if (!value) throw std::logic_error("The sound settings are used before the game's defaults were applied");
    return *value;
}

bool Sounds::SoundsEnabled() const { return Require(soundsEnabled_).Value() && muteDepth_ == 0; }
bool Sounds::MusicEnabled() const { return Require(musicEnabled_).Value() && muteDepth_ == 0; }
bool Sounds::SoundsSetting() const { return Require(soundsEnabled_).Value(); }
bool Sounds::MusicSetting() const { return Require(musicEnabled_).Value(); }

void Sounds::SetSoundsEnabled(bool enabled) {
    Require(soundsEnabled_);
    soundsEnabled_->SetValue(enabled);
}

void Sounds::SetMusicEnabled(bool enabled) {
    Require(musicEnabled_);
    musicEnabled_->SetValue(enabled);
}

void Sounds::ApplyDefaultSettings(bool music, bool sound) {
    // Each handler runs once now with the restored value, so the mixer matches from the start.
    musicEnabled_.emplace(
        "music", [this](bool on) { SetVolume(kMusicParameter, on && muteDepth_ == 0); }, music);
    soundsEnabled_.emplace(
        "sound", [this](bool on) { SetVolume(kSoundParameter, on && muteDepth_ == 0); }, sound);
}

void Sounds::PlayTheme(Engine::AudioClipPtr clip) {
    if (View() == nullptr) return;
    auto* source = source_.Get();
    if (source == nullptr) return;
    // Every new run asks for the theme again: a theme that already plays goes on instead of
    // starting over, so the player hears the whole loop rather than its first bars each run.
    if (clip && source->clip() == clip && source->isPlaying()) return;
    source->SetClip(std::move(clip));
    source->Play();
}

void Sounds::PlaySound(Engine::AudioClipPtr clip, float volume, float delay) {
    if (!std::isfinite(volume) || !std::isfinite(delay)) {
        throw std::invalid_argument("A sound's volume and delay must be finite numbers");
    }
    // Effects asked for before the defaults exist (a tap on the splash) are not heard either.
    if (!clip || !settingsApplied() || !SoundsEnabled()) return;
    SoundsView* view = View();
    if (view == nullptr) return;
    Engine::SceneObject* made = Engine::Runtime::Current().resources().Instantiate(
        view->SoundPrefab, &view->sceneObject().transform());
    if (made == nullptr)
        throw std::runtime_error("There is no sound template at \"" + view->SoundPrefab + "\"");
    auto* sound = made->GetComponent<SoundObject>();
    if (sound == nullptr) {
        Engine::Destroy(*made);
        throw std::runtime_error("The sound template \"" + view->SoundPrefab + "\" has no SoundObject");
    }
    sound->Play(std::move(clip), volume, delay);
    if (auto* source = sound->source()) view->RouteEffect(*source);
}

// A deliberate departure from muting through the stored switches: writing "off" there would make a
// second ad save "off" as the value to restore, and a process killed during an ad would start with
// the switches off for good. A counter keeps the silence instead; the store keeps the player's
// values throughout.
void Sounds::Mute() {
    ++muteDepth_;
    ApplyMixer();
}

void Sounds::Unmute() {
    if (muteDepth_ == 0) {
        Engine::Log::Warning("Sounds.Unmute without a Mute: nothing to give back");
        return;
    }
    --muteDepth_;
    ApplyMixer();
}

void Sounds::ApplyMixer() {
    // Before the defaults the switches do not exist: silence while muted, else the mixer's own values.
    if (musicEnabled_) {
        SetVolume(kMusicParameter, musicEnabled_->Value() && muteDepth_ == 0);
    } else if (mixer_) {
        muteDepth_ > 0 ? mixer_->SetFloat(kMusicParameter, Engine::kSilenceDecibels)
                       : mixer_->ClearFloat(kMusicParameter);
    }
    if (soundsEnabled_) {
        SetVolume(kSoundParameter, soundsEnabled_->Value() && muteDepth_ == 0);
    } else if (mixer_) {
        muteDepth_ > 0 ? mixer_->SetFloat(kSoundParameter, Engine::kSilenceDecibels)
                       : mixer_->ClearFloat(kSoundParameter);
    }
}

void Sounds::SetVolume(const char* parameter, bool audible) {
    if (!mixer_) return;
    if (!mixer_->SetFloat(parameter, audible ? 0.f : Engine::kSilenceDecibels)) {
        Engine::Log::Error(std::string("The sound mixer has no parameter \"") + parameter + "\"");
    }
}

}  // namespace Brisendo::Sounds
