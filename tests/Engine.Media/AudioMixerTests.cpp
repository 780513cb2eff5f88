/*
 * Checks mixing from decibel arithmetic up to finished output buffers, then how clips take in
 * samples that are ready or made later. Most mixing tests route a playing source into a group,
 * call Mix and compare the samples with values worked out by hand. Two clocks are at work: Mix
 * reads on through the samples, while Frames moves the fixture's time, which ends delays and
 * finishes sounds that no one mixes. Deferred clips add a second thread, so those tests order
 * their steps through flags or through data(), which waits for the maker.
 */
#include "AudioTestClips.h"
#include "MediaFixture.h"

#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine::MediaTesting {
namespace {

using ::testing::Each;
using ::testing::FloatNear;

// Amplitude decibels: the gain is 10^(dB / 20), so -20 dB gives 0.1 and -6.0206 dB gives one half.
TEST(Decibels, ConvertToAndFromLinearGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // The scale is cut off at -80 dB. By the formula -79 dB is 1.122e-4, but -80 dB gives exactly
    // 0 and not 1e-4; the tolerance of 1e-5 is tight enough to tell the two apart.
    const Case toGain[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {-20.f, 0.1f}, {20.f, 10.f}, {-79.f, 1.1220185e-4f},
                           {-80.f, 0.f}, {-120.f, 0.f}};
    for (const Case& c : toGain) EXPECT_NEAR(DecibelsToLinear(c.decibels), c.gain, 1e-5f) << c.decibels;
    // Going back, the floor replaces what a logarithm cannot give: gains of 0 and -1 read as -80
    // dB, and so does 1e-9, which would come out at -180 dB.
    const Case toDecibels[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {-20.f, 0.1f}, {-80.f, 0.f}, {-80.f, -1.f}, {-80.f, 1e-9f}};
    for (const Case& c : toDecibels) EXPECT_NEAR(LinearToDecibels(c.gain), c.decibels, 1e-3f) << c.gain;
}

TEST(AudioMixerParameters, ExposedVolumesAreSetAndReadInDecibels) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Music");
    auto sound = mixer->AddGroup("Sound");
    mixer->ExposeVolume("music", *music);
    mixer->ExposeVolume("sound", *sound);
    EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"music", "sound"}));

    // A start value no volume can have, so the 0 dB read next must have been written by GetFloat.
    float value = 123.f;
    ASSERT_TRUE(mixer->GetFloat("music", value));
    EXPECT_EQ(value, 0.f);
    ASSERT_TRUE(mixer->SetFloat("music", -80.f));
    ASSERT_TRUE(mixer->GetFloat("music", value));
    EXPECT_EQ(value, -80.f);
    EXPECT_EQ(music->gain(), 0.f);
    EXPECT_EQ(sound->gain(), 1.f);

    // Values below the floor are accepted and clamped, so the call returns true and the clamped
    // value is what reads back. ClearFloat then returns the parameter to 0 dB.
    ASSERT_TRUE(mixer->SetFloat("sound", -300.f));
    mixer->GetFloat("sound", value);
    EXPECT_EQ(value, -80.f) << "clamped to silence";
    ASSERT_TRUE(mixer->ClearFloat("sound"));
    mixer->GetFloat("sound", value);
    EXPECT_EQ(value, 0.f);

    // An unknown name makes both calls return false, and GetFloat leaves the caller's variable
    // alone: the 5 survives. NaN is refused in the same way, so "music" keeps its earlier -80 dB.
    value = 5.f;
    EXPECT_FALSE(mixer->SetFloat("voice", 0.f));
    EXPECT_FALSE(mixer->GetFloat("voice", value));
    EXPECT_EQ(value, 5.f);
    EXPECT_FALSE(mixer->SetFloat("music", std::nanf("")));
    mixer->GetFloat("music", value);
    EXPECT_EQ(value, -80.f);

    // Mistakes in setting up the mixer throw, unlike the false returned for a bad name or value: a
    // parameter name may be used once, and a group exposed or used as a parent must belong to this
    // same mixer.
    EXPECT_THROW(mixer->ExposeVolume("music", *sound), std::invalid_argument);
    auto other = AudioMixer::Create("Other");
    EXPECT_THROW(mixer->ExposeVolume("foreign", *other->master()), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("Child", other->master().get()), std::invalid_argument);
}

// A group's gain is its own times that of every group up to the master. Steps stays at 0 dB, so
// its gain is 1 * 0.5 * 0.5 = 0.25. A group added without a parent hangs under the master.
TEST(AudioMixerParameters, GroupsMultiplyTheGainsAboveThem) {
    auto mixer = AudioMixer::Create("Main");
    auto effects = mixer->AddGroup("Effects");
    auto steps = mixer->AddGroup("Steps", effects.get());
    EXPECT_EQ(steps->parent(), effects.get());
    EXPECT_EQ(effects->parent(), mixer->master().get());
    EXPECT_EQ(mixer->FindGroup("Steps"), steps);
    EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);
    mixer->master()->SetVolume(-6.0206f);
    effects->SetVolume(-6.0206f);
    EXPECT_NEAR(steps->gain(), 0.25f, 1e-5f);

    // A group handle keeps its mixer alive.
    std::weak_ptr<AudioMixer> watch = mixer;
    // Effects is dropped as well, so that steps is the last outside handle. Once it goes too, the
    // mixer must be destroyed, which fails if mixer and groups hold each other in an owning cycle.
    mixer.reset();
    effects.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(steps->audioMixer().name(), "Main");
    steps.reset();
    EXPECT_TRUE(watch.expired());
}

class AudioMixTest : public MediaFixture {
protected:
    // The mixer must be declared before the sound group, since members are initialised in
    // declaration order and the group is created from the mixer.
    AudioMixTest() : mixer(AudioMixer::Create("Main")), sound(mixer->AddGroup("Sound")) {
        mixer->ExposeVolume("sound", *sound);
    }
    // Leaves the source stopped; the test calls Play. A null group makes an unrouted source.
    AudioSource& NewSource(AudioClipPtr clip, std::shared_ptr<AudioMixerGroup> group) {
        auto& source = NewObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetOutputAudioMixerGroup(std::move(group));
        return source;
    }
    // The buffer starts at 99, far outside full scale, so a sample that Mix skips or adds to
    // instead of overwriting shows up. Each call reads on from the one before, so the order and
    // size of the calls in a test matter.
    std::vector<float> Mix(std::size_t frames, int channels = 1, int rate = kRate) {
        std::vector<float> out(frames * static_cast<std::size_t>(channels), 99.f);
        mixer->Mix(out.data(), frames, channels, rate);
        return out;
    }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> sound;
};

// The factors multiply: sample 0.5 * volume 0.5 = 0.25, then 0.125 with the group at half gain and
// 0.0625 with the master at half as well. The clip has 1000 samples, so these short mixes come
// nowhere near its end.
TEST_F(AudioMixTest, MixAppliesSourceVolumeAndGroupGain) {
    AudioSource& source = NewSource(ConstantClip(1.f, 0.5f), sound);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_THAT(Mix(8, 2), Each(FloatNear(0.25f, 1e-6f))) << "mono clips reach every channel";

    mixer->SetFloat("sound", -6.0206f);
    EXPECT_THAT(Mix(8), Each(FloatNear(0.125f, 1e-5f)));
    mixer->master()->SetVolume(-6.0206f);
    EXPECT_THAT(Mix(8), Each(FloatNear(0.0625f, 1e-5f)));

    mixer->SetFloat("sound", -80.f);
    EXPECT_THAT(Mix(8), Each(0.f)) << "-80 dB is silence";
    EXPECT_TRUE(source.isPlaying()) << "a silenced sound still plays";

    // The group goes back to full gain first, so the silence that follows can come from the mute
    // alone.
    mixer->SetFloat("sound", 0.f);
    source.SetMute(true);
    EXPECT_THAT(Mix(8), Each(0.f));
}

TEST_F(AudioMixTest, SourcesAddUpAndOnlyThisMixersOrUnroutedOnesAreMixed) {
    auto other = AudioMixer::Create("Other");
    NewSource(ConstantClip(1.f, 0.25f), sound).Play();
    NewSource(ConstantClip(1.f, 0.125f), nullptr).Play();
    NewSource(ConstantClip(1.f, 0.5f), other->master()).Play();
    NewSource(ConstantClip(1.f, 0.5f), sound);  // not playing
    EXPECT_THAT(Mix(4), Each(FloatNear(0.375f, 1e-6f)));

    NewSource(ConstantClip(1.f, 1.f), sound).Play();
    EXPECT_THAT(Mix(4), Each(1.f)) << "the sum is clamped to full scale";
}

// The read step is pitch * clip rate / output rate. Pitch 2 reads samples 0, 2, 4 and so on, while
// doubling the output rate gives a step of 0.5, so output 1 is 0.0005, interpolated between
// samples 0 and 1. Each source is stopped before the next starts, because their outputs would add
// up.
TEST_F(AudioMixTest, PitchAndOutputRateResampleTheClip) {
    AudioSource& fast = NewSource(RampClip(100), sound);
    fast.SetPitch(2.f);
    fast.Play();
    auto out = Mix(10);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], 2.f * i / 1000.f, 1e-6f) << i;
    fast.Stop();

    AudioSource& slow = NewSource(RampClip(100), sound);
    slow.Play();
    out = Mix(10, 1, 2 * kRate);  // twice the clip's rate: every other sample lies halfway
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], 0.5f * i / 1000.f, 1e-6f) << i;
    slow.Stop();

    // A negative pitch starts at the last sample, so the 100-sample ramp reads 99, 98, 97.
    AudioSource& backwards = NewSource(RampClip(100), sound);
    backwards.SetPitch(-1.f);
    backwards.Play();
    out = Mix(3);
    EXPECT_NEAR(out[0], 0.099f, 1e-6f);
    EXPECT_NEAR(out[2], 0.097f, 1e-6f);
}

// No frame is run here, so the read position moves through Mix alone. After two mixes of 10 the
// 30-sample clip has 10 left: the third mix gets samples 20 to 29 and then ten zeros.
TEST_F(AudioMixTest, EachSoundIsReadOnFromWhereTheLastMixStopped) {
    AudioSource& source = NewSource(RampClip(30), sound);
    source.Play();
    auto first = Mix(10);
    auto second = Mix(10);
    EXPECT_NEAR(first[9], 0.009f, 1e-6f);
    EXPECT_NEAR(second[0], 0.010f, 1e-6f);
    auto rest = Mix(20);
    EXPECT_NEAR(rest[9], 0.029f, 1e-6f);
    EXPECT_THAT(std::vector<float>(rest.begin() + 10, rest.end()), Each(0.f)) << "a clip that does not loop ends";

    AudioSource& looping = NewSource(RampClip(30), sound);
    source.Stop();
    looping.SetLoop(true);
    looping.Play();
    // Output 30 wraps to sample 0 and output 35 to sample 5, within a single call.
    auto wrapped = Mix(40);
    EXPECT_NEAR(wrapped[29], 0.029f, 1e-6f);
    EXPECT_NEAR(wrapped[30], 0.f, 1e-6f);
    EXPECT_NEAR(wrapped[35], 0.005f, 1e-6f);
}

TEST_F(AudioMixTest, DelayedSoundsAndOneShotsAreMixedWhenTheyPlay) {
    AudioSource& source = NewSource(ConstantClip(1.f, 0.5f), sound);
    source.PlayDelayed(0.1f);
    EXPECT_THAT(Mix(4), Each(0.f));
    // The 0.1 s delay is 6 frames at 60 per second, so 7 frames are safely past it.
    Frames(7);
    EXPECT_THAT(Mix(4), Each(FloatNear(0.5f, 1e-6f)));
    source.Stop();

    // One-shots overlap rather than replace each other, each scaled by its own volume: 0.5 * 0.5 +
    // 0.5 * 0.25 = 0.375. The Stop above keeps the main clip out of this sum.
    source.PlayOneShot(ConstantClip(1.f, 0.5f), 0.5f);
    source.PlayOneShot(ConstantClip(1.f, 0.5f), 0.25f);
    EXPECT_THAT(Mix(4), Each(FloatNear(0.375f, 1e-6f)));
}

TEST_F(AudioMixTest, StereoClipsFoldToMonoAndMatchStereo) {
    // Samples are interleaved, left 0.2 and right 0.6, so mono gets their mean, 0.4. Ten frames
    // are enough for both mixes of four.
    std::vector<float> samples;
    for (int i = 0; i < 10; ++i) {
        samples.push_back(0.2f);
        samples.push_back(0.6f);
    }
    NewSource(AudioClip::Create("stereo", samples, 2, kRate), sound).Play();
    auto stereo = Mix(4, 2);
    EXPECT_NEAR(stereo[0], 0.2f, 1e-6f);
    EXPECT_NEAR(stereo[1], 0.6f, 1e-6f);
    EXPECT_THAT(Mix(4, 1), Each(FloatNear(0.4f, 1e-6f)));
}

TEST_F(AudioMixTest, HeadlessNothingMixesYetSourcesFinishAndBadBuffersAreRefused) {
    AudioSource& source = NewSource(ConstantClip(0.5f), sound);
    source.Play();
    // 30 frames are the clip's full 0.5 s, so it ends although Mix was not called once in that
    // time.
    Frames(30);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(Mix(4), Each(0.f));

    std::vector<float> out(4);
    EXPECT_THROW(mixer->Mix(out.data(), 4, 0, kRate), std::invalid_argument);
    EXPECT_THROW(mixer->Mix(out.data(), 4, 1, 0), std::invalid_argument);
    EXPECT_THROW(mixer->Mix(nullptr, 4, 1, kRate), std::invalid_argument);
    // A null buffer is accepted when there are no frames to write.
    EXPECT_NO_THROW(mixer->Mix(nullptr, 0, 1, kRate));
}

// A maker that waits until the test lets it finish, so the test decides when the samples arrive.
struct HeldMaker {
    // Guards both flags. They stay set once raised, so a waiter that arrives after the
    // notification still gets through.
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;

    // Returns only after Release, so a test must call that before it waits for the samples.
    // Waiting on the condition gives up the mutex, which is what lets WaitStarted and Release in.
    std::vector<float> Make(std::size_t frames) {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        std::vector<float> samples(frames);
        for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1000.f;
        return samples;
    }
    void WaitStarted() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST_F(AudioMixTest, ADeferredClipPlaysByRealTimeAtOnceAndIsHeardFromItsStartOnceMade) {
    // Shared with the maker's lambda, so it lives as long as either the test or the clip's maker
    // needs it.
    auto maker = std::make_shared<HeldMaker>();
    const auto clip = AudioClip::CreateDeferred("later", 30, 1, kRate, [maker](std::stop_token) { return maker->Make(30); });
    EXPECT_FLOAT_EQ(clip->length(), 0.03f) << "its length is known before its samples";
    EXPECT_FALSE(clip->ready());

    AudioSource& looping = NewSource(clip, sound);
    looping.SetLoop(true);
    looping.Play();
    EXPECT_THAT(Mix(10), Each(0.f)) << "silent while being made";
    maker->WaitStarted();
    EXPECT_THAT(Mix(10), Each(0.f));
    // One frame is about 17 ms, still inside the first pass of the 30 ms clip.
    Frames(1);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_GT(looping.time(), 0.f) << "playback follows real time meanwhile";

    maker->Release();
    // This wait also orders the threads: the samples are in place before the next Mix, so its
    // output does not depend on timing.
    ASSERT_EQ(clip->data().size(), 30u) << "data() waits for the samples";
    EXPECT_TRUE(clip->ready());
    auto heard = Mix(40);
    EXPECT_NEAR(heard[0], 0.f, 1e-6f) << "heard from its first sample";
    EXPECT_NEAR(heard[9], 0.009f, 1e-6f);
    EXPECT_NEAR(heard[30], 0.f, 1e-6f) << "and it loops";
    EXPECT_NEAR(heard[35], 0.005f, 1e-6f);

    // A clip that does not loop still ends by real time, made or not.
    const auto never = AudioClip::CreateDeferred("never heard", 30, 1, kRate, [](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<float>{};
    });
    AudioSource& once = NewSource(never, sound);
    once.Play();
    Mix(4);
    // Three frames are 50 ms, past the clip's 30 ms, while its maker is still looping.
    Frames(3);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(exceptions.empty());
}

TEST_F(AudioMixTest, DeferredSamplesThatCannotBeMadeLeaveTheClipSilentAndSayWhy) {
    struct Case {
        const char* name;
        AudioClip::SampleMaker make;
        const char* why;
    };
    // Each clip below has 10 frames of 2 channels, so its maker owes 20 samples; one throws, one
    // returns too few, and one has the right count with a NaN among them.
    const Case cases[] = {
        {"throws", [](std::stop_token) -> std::vector<float> { throw std::runtime_error("no synthesizer"); },
         "no synthesizer"},
        {"short", [](std::stop_token) { return std::vector<float>(7, 0.1f); }, "made 7 samples instead of 20"},
        {"not a number",
         [](std::stop_token) {
             std::vector<float> samples(20, 0.1f);
             samples[3] = std::numeric_limits<float>::quiet_NaN();
             return samples;
         },
         "not numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below proves that a failure is reported once,
        // even though data(), ready() and Mix all meet the failed clip.
        exceptions.clear();
        const auto clip = AudioClip::CreateDeferred(c.name, 10, 2, kRate, c.make);
        AudioSource& source = NewSource(clip, sound);
        source.Play();
        EXPECT_TRUE(clip->data().empty());
        EXPECT_FALSE(clip->ready());
        EXPECT_THAT(Mix(5, 2), Each(0.f));
        ASSERT_EQ(exceptions.size(), 1u);
        EXPECT_NE(exceptions[0].find(std::string("Audio clip \"") + c.name + "\""), std::string::npos) << exceptions[0];
        EXPECT_NE(exceptions[0].find(c.why), std::string::npos) << exceptions[0];
        source.Stop();
    }
}

TEST(AudioClip, ADeferredClipLetGoWhileItsSamplesAreMadeStopsTheMaker) {
    std::atomic<bool> started = false;
    std::atomic<bool> sawStop = false;
    auto clip = AudioClip::CreateDeferred("long", 100, 1, kRate, [&](std::stop_token stop) {
        started = true;
        // Bounded, so a clip that never asks its maker to stop fails the test rather than hanging it.
        for (int i = 0; i < 10000 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Tells a loop ended by the stop request from one that ran out of turns.
        sawStop = stop.stop_requested();
        return std::vector<float>(100);
    });
    EXPECT_TRUE(clip->ReadyData().empty()) << "asking starts the making and does not wait";
    while (!started) std::this_thread::yield();
    // Letting go of the clip has to wait for its maker to return: sawStop is read straight
    // afterwards, and the lambda refers to locals of this test.
    clip.reset();
    EXPECT_TRUE(sawStop);
}

TEST(AudioClip, RejectsMalformedSampleData) {
    EXPECT_THROW(AudioClip::CreateDeferred("no maker", 10, 1, 44100, nullptr), std::invalid_argument);
    EXPECT_THROW(AudioClip::CreateDeferred("none", 10, 0, 44100, [](std::stop_token) { return std::vector<float>(); }),
                 std::invalid_argument);
    // Three samples cannot fill whole frames of two channels. Below, 88200 samples in two channels
    // count as 44100 frames, since samples() counts per channel.
    EXPECT_THROW(AudioClip("odd", std::vector<float>(3), 2, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip("none", {}, 0, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip("rate", {}, 1, 0), std::invalid_argument);
    const AudioClip clip("ok", std::vector<float>(44100 * 2), 2, 44100);
    EXPECT_EQ(clip.samples(), 44100u);
    EXPECT_FLOAT_EQ(clip.length(), 1.f);
}

}  // namespace
}  // namespace Engine::MediaTesting
