/*
 * Checks the particle effects of a run: speed streaks that change with the character's speed, the
 * booster blast, and the bursts that follow a jump. A shared fixture publishes recording sound and
 * vibration services and registers looping effect templates, and each derived fixture builds a
 * character whose effects hang from separate anchors. Since a spawned effect becomes a child of
 * its anchor, counting children tells which effect was spawned and how often. Sounds and
 * vibrations land as text in one list, which also keeps their order relative to each other.
 */
#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Engine/Log.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.One/CharacterParticles.h>
#include <Game.Proto.One/TheGuyParticles.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::Proto::One::CharacterParticles;
using Game::Proto::One::SpeedParticlesMode;
using Game::Proto::One::TheGuyParticles;
using Game::Proto::Shared::PerfectionScoreLabel;

// One list shared by both recording services, so a test can tell whether the sound or the
// vibration came first.
struct Recorder {
    std::vector<std::string> events;
};

// Records PlaySound alone; the other calls are accepted and leave no trace.
class RecordingSounds final : public Brisendo::Sounds::ISounds {
public:
    explicit RecordingSounds(Recorder& r) : r_(r) {}
    bool SoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool MusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void PlayTheme(Engine::AudioClipPtr) override {}
    // Notes whether there was a clip at all, not which one. std::to_string writes six decimals, so
    // a volume of 1 reads "1.000000" in the expectations.
    void PlaySound(Engine::AudioClipPtr clip, float volume, float delay) override {
        r_.events.push_back("sound " + std::string(clip ? "clip" : "none") + " " + std::to_string(volume) + " " +
                            std::to_string(delay));
    }
    void Mute() override {}
    void Unmute() override {}
    void ApplyDefaultSettings(bool, bool) override {}

private:
    // Held by reference: the recorder belongs to the fixture, while the binder shares ownership of
    // this object.
    Recorder& r_;
};

class RecordingVibrations final : public Brisendo::Sounds::IVibrations {
public:
    explicit RecordingVibrations(Recorder& r) : r_(r) {}
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    void LightImpact() override { r_.events.push_back("light"); }
    void HeavyImpact() override { r_.events.push_back("heavy"); }
    void ApplyDefaultSettings(bool) override {}

private:
    Recorder& r_;
};

// A looping effect with a child system, as streaks are built: stopping one must reach both.
void BuildLoopingEffect(Engine::SceneObject& root) {
    // Emission is set on both systems, so the tests can tell a stop that reaches the children from
    // one that halts just the root.
    root.AddComponent<Engine::ParticleSystem>().emission.rateOverTime = 50.f;
    root.CreateChild("Sparks").AddComponent<Engine::ParticleSystem>().emission.rateOverTime = 50.f;
}

// The character's effects with recording services and effect templates "FX/<name>".
struct CharacterEffects : ::testing::Test {
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    Recorder recorder;
    Engine::Scene* scene = nullptr;

    // The setup is done in the constructor, not in SetUp(), because the derived fixtures load
    // their scene in their own constructors, which run right after this one. The binder is
    // published before any component exists.
    CharacterEffects() {
        binder.Bind<Brisendo::Sounds::ISounds>().ToValue(std::make_shared<RecordingSounds>(recorder));
        binder.Bind<Brisendo::Sounds::IVibrations>().ToValue(std::make_shared<RecordingVibrations>(recorder));
        Inject::Context::Publish(binder);
        for (const char* name : {"X1", "X2", "X3", "X4", "Blast", "Bad", "Nice", "Perfect", "Failed"})
            runtime.resources().RegisterTemplate(std::string("FX/") + name, BuildLoopingEffect);
    }
    // Withdraws the global context while the binder it refers to is still alive; members are
    // destroyed after this body.
    ~CharacterEffects() override { Inject::Context::Clear(); }

    // Registers the given builder as a scene, waits at most ten frames for it to load and then
    // runs one more. The builder runs during the load, so pointers it stores in the fixture are
    // set when this returns.
    void Load(std::function<void(Engine::Scene&)> build) {
        runtime.scenes().Register("Views", std::move(build));
        auto loading = runtime.scenes().LoadSceneAsync("Views");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        scene = runtime.scenes().GetSceneByName("Views");
        if (scene == nullptr) throw std::runtime_error("the scene did not load");
        Frame();
    }
    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
    // Steps whole frames until the time is reached, so it can run up to one frame longer than
    // asked.
    void Seconds(float seconds) {
        for (float t = 0.f; t < seconds; t += runtime.time().fixedDeltaTime) Frame();
    }
};

// Streaks at 10, 20, 30 and 40 units per second, each level with its own anchor.
struct SpeedStreaks : CharacterEffects {
    TheGuyParticles* view = nullptr;
    Engine::SceneObject* anchors[4] = {};
    Engine::SceneObject* blastAnchor = nullptr;

    SpeedStreaks() {
        // The lambda fills the fixture's pointers while the scene is being built. Each level gets
        // its own anchor, so a streak spawned for the wrong level shows up as a child in the wrong
        // place.
        Load([this](Engine::Scene& s) {
            Engine::SceneObject& character = s.CreateObject("Character");
            view = &character.AddComponent<TheGuyParticles>();
            for (int i = 0; i < 4; ++i) anchors[i] = &character.CreateChild("Anchor X" + std::to_string(i + 1));
            blastAnchor = &character.CreateChild("Nozzle");
            view->speedX1Effect = "FX/X1";
            view->speedX2Effect = "FX/X2";
            view->speedX3Effect = "FX/X3";
            view->speedX4Effect = "FX/X4";
            view->speedX1Anchor = anchors[0];
            view->speedX2Anchor = anchors[1];
            view->speedX3Anchor = anchors[2];
            view->speedX4Anchor = anchors[3];
            view->speedX1EffectThreshold = 10.f;
            view->speedX2EffectThreshold = 20.f;
            view->speedX3EffectThreshold = 30.f;
            view->speedX4EffectThreshold = 40.f;
            view->activateJetpackEffect = "FX/Blast";
            view->activateJetpackEffectAnchor = blastAnchor;
        });
    }
    // Streaks ever spawned under the anchor of a level (1..4), dying ones included.
    std::size_t Spawned(int level) const { return anchors[level - 1]->transform().childCount(); }
    std::size_t SpawnedAll() const { return Spawned(1) + Spawned(2) + Spawned(3) + Spawned(4); }
};

// Ranges include their lower end and exclude the upper one: 19.999 is still X1, 20 already X2. The
// last level has no upper end.
TEST_F(SpeedStreaks, EachLevelStartsAtItsThresholdAndEndsBelowTheNext) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    using Range = std::pair<float, float>;
    EXPECT_EQ(view->MapModeToRange(SpeedParticlesMode::None), Range(0.f, 10.f));
    EXPECT_EQ(view->MapModeToRange(SpeedParticlesMode::X1), Range(10.f, 20.f));
    EXPECT_EQ(view->MapModeToRange(SpeedParticlesMode::X3), Range(30.f, 40.f));
    EXPECT_EQ(view->MapModeToRange(SpeedParticlesMode::X4), Range(40.f, kInfinity));
    // A value outside the enum gets a range below zero, which no speed of zero or more can fall
    // into.
    EXPECT_EQ(view->MapModeToRange(static_cast<SpeedParticlesMode>(9)), Range(-1.f, 0.f));

    struct Case {
        float speed;
        SpeedParticlesMode mode;
    };
    // The later rows jump across several levels at once, from 5000 to 0 and then to 20: the mode
    // follows the speed directly and does not step through the levels between.
    const Case cases[] = {
        {9.999f, SpeedParticlesMode::None}, {10.f, SpeedParticlesMode::X1},  {19.999f, SpeedParticlesMode::X1},
        {20.f, SpeedParticlesMode::X2},     {29.99f, SpeedParticlesMode::X2}, {30.f, SpeedParticlesMode::X3},
        {40.f, SpeedParticlesMode::X4},     {5000.f, SpeedParticlesMode::X4}, {0.f, SpeedParticlesMode::None},
        {20.f, SpeedParticlesMode::X2},
    };
    for (const Case& c : cases) {
        view->EnableDisableSpeedParticles(c.speed);
        EXPECT_EQ(view->speedParticlesMode(), c.mode) << "speed " << c.speed;
    }
}

TEST_F(SpeedStreaks, ARisingSpeedSpawnsOneStreakPerLevelChangeAndStopsTheOneBefore) {
    view->EnableDisableSpeedParticles(5.f);
    EXPECT_EQ(SpawnedAll(), 0u) << "below the first threshold nothing shows";
    EXPECT_EQ(view->speedParticles(), nullptr);

    std::vector<Engine::SceneObject*> streaks;
    std::vector<Engine::Ref<Engine::SceneObject>> alive;
    for (int level = 1; level <= 4; ++level) {
        // Gives 15, 25, 35 and 45, the middle of each range.
        const float speed = 10.f * static_cast<float>(level) + 5.f;
        // Several frames at one speed show that a spawn is tied to the change of level, not to the
        // call.
        for (int frame = 0; frame < 3; ++frame) {
            view->EnableDisableSpeedParticles(speed);
            Frame();
        }
        EXPECT_EQ(Spawned(level), 1u) << "one spawn for level " << level << ", however many frames it lasts";
        EXPECT_EQ(SpawnedAll(), static_cast<std::size_t>(level)) << "nothing spawned for the other levels";
        streaks.push_back(view->speedParticles());
        ASSERT_NE(streaks.back(), nullptr);
        // Unlike the raw pointer in streaks, this reference turns false once its object is
        // destroyed, so it can still be asked at the end.
        alive.emplace_back(streaks.back());
        EXPECT_EQ(streaks.back()->parent(), anchors[level - 1]);
    }
    // Every replaced streak stops emitting, its child systems too, and lives out its particles.
    for (std::size_t i = 0; i + 1 < streaks.size(); ++i) {
        // Stops short of the last streak, which is the one shown and is checked separately below.
        for (auto* system : streaks[i]->GetComponentsInChildren<Engine::ParticleSystem>())
            EXPECT_FALSE(system->isEmitting()) << "streak " << i + 1;
    }
    for (auto* system : streaks.back()->GetComponentsInChildren<Engine::ParticleSystem>())
        EXPECT_TRUE(system->isEmitting()) << "the streak shown keeps emitting";

    // Falling under the first threshold stops the last streak without spawning another. It also
    // starts the two seconds that the waits below measure.
    view->EnableDisableSpeedParticles(3.f);
    EXPECT_EQ(view->speedParticlesMode(), SpeedParticlesMode::None);
    EXPECT_EQ(view->speedParticles(), streaks.back()) << "the dying streak stays referenced until a new spawn";
    for (auto* system : streaks.back()->GetComponentsInChildren<Engine::ParticleSystem>())
        EXPECT_FALSE(system->isEmitting());
    view->EnableDisableSpeedParticles(3.f);
    // A repeated call in the same state adds nothing, and the four streaks are still there, all
    // dying.
    EXPECT_EQ(SpawnedAll(), 4u);

    Seconds(1.9f);
    EXPECT_TRUE(alive.back()) << "a stopped streak lives out its particles for two seconds";
    // Now 2.1 seconds after the last stop. The earlier streaks were stopped sooner, so none may be
    // left.
    Seconds(0.2f);
    for (const auto& streak : alive) EXPECT_FALSE(streak);
    EXPECT_EQ(SpawnedAll(), 0u);
    // The reference in the view empties by itself when the streak is destroyed; nobody has to
    // reset it.
    EXPECT_EQ(view->speedParticles(), nullptr);
}

TEST_F(SpeedStreaks, ThresholdsThatOverlapOrSpeedsThatAreNotNumbersShowNothing) {
    int errors = 0;
    // Counts errors through a listener that captures a local variable, so it has to be removed
    // before the test returns.
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view) {
        if (level == Engine::LogLevel::Error) ++errors;
    });
    // Asked before any streak exists: a speed that is not a number must not start one.
    view->EnableDisableSpeedParticles(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(SpawnedAll(), 0u);
    view->EnableDisableSpeedParticles(15.f);
    ASSERT_EQ(view->speedParticlesMode(), SpeedParticlesMode::X1);
    // Infinity would fit X4's open range, yet the current level has to stay.
    view->EnableDisableSpeedParticles(std::numeric_limits<float>::infinity());
    EXPECT_EQ(view->speedParticlesMode(), SpeedParticlesMode::X1) << "a non-finite speed changes nothing";

    // Out of order, X3's range would take in X1's speeds and the two streaks would swap every frame.
    view->speedX3EffectThreshold = 5.f;
    // 25 lies in X2's range, but with X3 starting at 5 the thresholds no longer rise. The one
    // streak counted is still the X1 from the speed of 15, and five calls give a single error.
    for (int frame = 0; frame < 5; ++frame) view->EnableDisableSpeedParticles(25.f);
    EXPECT_EQ(SpawnedAll(), 1u);
    EXPECT_EQ(errors, 1) << "the bad thresholds are reported once";
    Engine::Log::RemoveListener(listener);
}

TEST_F(SpeedStreaks, TheBoosterBlastSpawnsUnderItsAnchorWithItsSoundAndAHeavyImpact) {
    // The samples are all zero: what matters is that a clip is present, so that the recorder
    // writes "clip" and not "none".
    view->blast = std::make_shared<const Engine::AudioClip>("blast", std::vector<float>(64, 0.f), 1, 44100);
    view->SpawnBoostFxAndSound();
    EXPECT_EQ(blastAnchor->transform().childCount(), 1u);
    // The order is part of the check: the sound first, then the vibration, with full volume and no
    // delay.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"sound clip 1.000000 0.000000", "heavy"}));
}

// The anchors bear the names of the verdicts, which lets the test below find the expected one by
// comparing names.
struct JumpVerdicts : CharacterEffects {
    CharacterParticles* view = nullptr;
    Engine::SceneObject* bad = nullptr;
    Engine::SceneObject* nice = nullptr;
    Engine::SceneObject* perfect = nullptr;
    Engine::SceneObject* failed = nullptr;

    JumpVerdicts() {
        Load([this](Engine::Scene& s) {
            Engine::SceneObject& character = s.CreateObject("Character");
            view = &character.AddComponent<CharacterParticles>();
            bad = &character.CreateChild("Bad");
            nice = &character.CreateChild("Nice");
            perfect = &character.CreateChild("Perfect");
            failed = &character.CreateChild("Failed");
            view->badJumpEffect = "FX/Bad";
            view->niceJumpEffect = "FX/Nice";
            view->perfectJumpEffect = "FX/Perfect";
            view->failedJumpEffect = "FX/Failed";
            view->badJumpEffectAnchor = bad;
            view->niceJumpEffectAnchor = nice;
            view->perfectJumpEffectAnchor = perfect;
            view->failedJumpEffectAnchor = failed;
        });
    }
};

TEST_F(JumpVerdicts, EachLabelShowsItsOwnBurstAndVibratesAsStrongAsItIsGood) {
    struct Case {
        PerfectionScoreLabel label;
        const char* anchor;
        std::vector<std::string> vibration;
    };
    const Case cases[] = {{PerfectionScoreLabel::NoLabel, "Bad", {}},
                          {PerfectionScoreLabel::Nice, "Nice", {"light"}},
                          {PerfectionScoreLabel::Perfect, "Perfect", {"heavy"}}};
    for (const Case& c : cases) {
        recorder.events.clear();
        // Bursts from earlier cases may still hang from their anchors, so each case compares with
        // the counts taken just before it.
        const std::size_t before[] = {bad->transform().childCount(), nice->transform().childCount(),
                                      perfect->transform().childCount(), failed->transform().childCount()};
        // The burst and the vibration are two separate calls, so a caller that wants both has to
        // make both. NoLabel shows the "Bad" burst and stays still.
        view->SpawnParticlesFromJumpResult(c.label);
        view->Vibration(c.label);
        Engine::SceneObject* anchors[] = {bad, nice, perfect, failed};
        for (int i = 0; i < 4; ++i) {
            const bool own = anchors[i]->name() == c.anchor;
            EXPECT_EQ(anchors[i]->transform().childCount(), before[i] + (own ? 1u : 0u))
                << c.anchor << " verdict, anchor " << anchors[i]->name();
        }
        EXPECT_EQ(recorder.events, c.vibration) << c.anchor;
    }
    recorder.events.clear();
    // A failed jump has no label; it goes through its own method and its own anchor.
    view->SpawnFailedParticles();
    EXPECT_EQ(failed->transform().childCount(), 1u);
    EXPECT_TRUE(recorder.events.empty()) << "a failed jump does not vibrate";
}

TEST_F(JumpVerdicts, AMissingTemplateOrAnchorSpawnsNothingAndSaysSo) {
    int warnings = 0;
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view) {
        if (level == Engine::LogLevel::Warning) ++warnings;
    });
    // No template was registered under this name, while the anchor is valid; the second call turns
    // this round, with a known template and an empty anchor.
    view->niceJumpEffect = "FX/Missing";
    EXPECT_EQ(view->SpawnParticles(view->niceJumpEffect, view->niceJumpEffectAnchor), nullptr);
    EXPECT_EQ(view->SpawnParticles("FX/Bad", Engine::Ref<Engine::SceneObject>{}), nullptr);
    EXPECT_EQ(nice->transform().childCount(), 0u);
    // One warning for each call, so neither cause passes in silence.
    EXPECT_EQ(warnings, 2);
    Engine::Log::RemoveListener(listener);
}

}  // namespace
