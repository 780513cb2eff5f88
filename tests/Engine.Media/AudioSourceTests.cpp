/*
 * Checks when a source counts as playing, mostly by stepping the fixture one frame at a time and
 * counting frames until it stops. Expected counts come from seconds times 60, since the fixture
 * runs 60 frames per second. No mixer runs here, so sounds advance and end by real time alone. The
 * remaining tests cover what starts, stops or refuses playback, and the limits on volume and
 * pitch.
 */
#include "AudioTestClips.h"
#include "MediaFixture.h"

#include <Engine/Audio/AudioMixer.h>
#include <Engine/Audio/AudioSource.h>
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace Engine::MediaTesting {
namespace {

using ::testing::HasSubstr;

class AudioSourceTest : public MediaFixture {
protected:
    AudioSource& NewSource(AudioClipPtr clip) {
        auto& source = NewObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    // The frame count after which the source has just stopped; -1 if it still plays after `limit`.
    int FramesUntilStopped(const AudioSource& source, int limit) {
        // Steps before it looks, so a source that had already stopped gives 1 and not 0. The
        // frames it runs move everything else in the fixture too.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!source.isPlaying()) return frame;
        }
        return -1;
    }
};

TEST_F(AudioSourceTest, FinishesAfterItsClipLengthDividedByItsPitch) {
    struct Case {
        float length;
        float pitch;
        int frames;  // length / |pitch| at 60 frames per second
    };
    // For example 0.25 s at pitch 3 lasts 0.0833 s, which is 5 frames. Pitch -2 takes as long as
    // pitch 2, because only the size of the pitch sets the duration.
    const Case cases[] = {{1.f, 1.f, 60}, {1.f, 2.f, 30}, {0.5f, 0.5f, 60}, {1.f, -2.f, 30}, {0.25f, 3.f, 5}};
    for (const Case& c : cases) {
        AudioSource& source = NewSource(ConstantClip(c.length));
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(FramesUntilStopped(source, 1000), c.frames) << c.length << " s at pitch " << c.pitch;
    }
}

// A sound is over when it has been heard to its end: real time decides, not game time (this used to
// follow game time, so slow motion kept a one-second sound "playing" for two seconds).
TEST_F(AudioSourceTest, RealTimeDecidesSoSlowMotionDoesNotStretchASound) {
    // Scale 0 stops game time altogether, yet the sound must still end after 60 frames. The delay
    // follows real time as well: 0.5 s of waiting and 0.5 s of sound again make 60.
    for (const float scale : {0.5f, 0.f, 2.f}) {
        runtime.time().timeScale = scale;
        AudioSource& source = NewSource(ConstantClip(1.f));
        source.Play();
        EXPECT_EQ(FramesUntilStopped(source, 1000), 60) << "time scale " << scale;
        AudioSource& delayed = NewSource(ConstantClip(0.5f));
        delayed.PlayDelayed(0.5f);
        EXPECT_EQ(FramesUntilStopped(delayed, 1000), 60) << "delay at time scale " << scale;
    }
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    AudioSource& source = NewSource(ConstantClip(0.5f));
    source.PlayDelayed(0.25f);
    EXPECT_TRUE(source.isPlaying()) << "a sound waiting for its delay counts as playing";
    // The delay is 15 frames, so time() is still 0 at frame 14 and has moved by frame 16. Delay
    // and clip together take 0.75 s or 45 frames, of which 16 are already spent.
    Frames(14);
    EXPECT_EQ(source.time(), 0.f);
    Frames(2);
    EXPECT_GT(source.time(), 0.f);
    EXPECT_EQ(FramesUntilStopped(source, 1000), 45 - 16);
}

TEST_F(AudioSourceTest, ALoopingSourceNeverFinishes) {
    AudioSource& source = NewSource(ConstantClip(0.1f));
    source.SetLoop(true);
    source.Play();
    // 600 frames are 100 passes of the 6-frame clip. One pass is also the most that can remain
    // after the loop is switched off.
    EXPECT_EQ(FramesUntilStopped(source, 600), -1);
    EXPECT_LT(source.time(), 0.1f);
    EXPECT_GE(source.time(), 0.f);

    // Once the loop is switched off the clip ends at the end of its current pass.
    source.SetLoop(false);
    const int left = FramesUntilStopped(source, 100);
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 6);
}

TEST_F(AudioSourceTest, PlayOneShotPlaysBesideTheClipAndStopEndsEverything) {
    AudioSource& source = NewSource(ConstantClip(1.f));
    source.PlayOneShot(ConstantClip(0.5f), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesUntilStopped(source, 1000), 30);

    source.Play();
    source.PlayOneShot(ConstantClip(2.f));
    // Frame 90 lies between the clip's end at 60 and the one-shot's at 120. time() follows the
    // clip and not the one-shot, so it is back at 0.
    Frames(90);
    EXPECT_TRUE(source.isPlaying()) << "the one-shot outlives the clip";
    EXPECT_EQ(source.time(), 0.f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // A null one-shot is ignored with one warning.
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(warnings.size(), 1u);
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
    AudioSource& source = NewSource(ConstantClip(1.f));
    source.Play();
    Frames(30);
    // Play on a playing source starts over, so the full 60 frames follow rather than the 30 that
    // were left.
    source.Play();
    EXPECT_EQ(FramesUntilStopped(source, 1000), 60);

    source.Play();
    Frames(10);
    // The new clip is as long as the old one; assigning it is enough to stop playback.
    source.SetClip(ConstantClip(1.f));
    EXPECT_FALSE(source.isPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ASourceThatIsOffDoesNotPlayAndSwitchingOffStopsIt) {
    AudioSource& source = NewSource(ConstantClip(1.f));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Play on a disabled source does nothing except warn, naming the scene object. The count of
    // one shows that disabling it gave no warning of its own.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("Speaker"));

    // Set before enabling, because switching the source on is what starts a play-on-awake sound.
    source.SetPlayOnAwake(true);
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    source.sceneObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

// Out-of-range numbers are clamped, volume to 0..1 and pitch to -3..3, but NaN has no nearest
// limit and throws.
TEST_F(AudioSourceTest, VolumeAndPitchAreKeptInRange) {
    AudioSource& source = NewSource(nullptr);
    source.SetVolume(3.f);
    EXPECT_EQ(source.volume(), 1.f);
    source.SetVolume(-1.f);
    EXPECT_EQ(source.volume(), 0.f);
    source.SetPitch(10.f);
    EXPECT_EQ(source.pitch(), 3.f);
    source.SetPitch(-10.f);
    EXPECT_EQ(source.pitch(), -3.f);
    EXPECT_THROW(source.SetVolume(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(source.SetPitch(std::nanf("")), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::MediaTesting
