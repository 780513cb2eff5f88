/*
 * Measures synthesized clips instead of comparing them with stored samples: sign changes stand for
 * pitch and the largest magnitude for loudness. Noise is compared sample by sample between seeds,
 * and impossible settings must throw.
 */
#include <Engine/Audio/ClipSynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

// Counts sign changes between neighbours in [from, to), with zero counted as positive. The caller
// must keep `to` within the span.
int ZeroCrossings(std::span<const float> samples, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.f) != (samples[i] < 0.f)) ++count;
    }
    return count;
}

float Peak(std::span<const float> samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(ClipSynth, SineHasItsLengthPitchAndLoudness) {
    // Half a second at 8000 Hz gives 4000 samples and 440 crossings; the slack of 2 covers the
    // ends.
    const auto clip = SynthesizeSine("beep", 440.f, 0.5f, {0.8f, 8000, 0.f});
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 4000u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_NEAR(Peak(clip->data()), 0.8f, 0.01f);
    // 440 Hz crosses zero 880 times a second.
    EXPECT_NEAR(ZeroCrossings(clip->data(), 0, 4000), 440, 2);
    EXPECT_NEAR(clip->data().front(), 0.f, 1e-6f) << "faded in";
    EXPECT_NEAR(clip->data().back(), 0.f, 1e-6f) << "faded out";
}

TEST(ClipSynth, ChirpGlidesAndDecayFades) {
    const auto chirp = SynthesizeChirp("whoosh", 200.f, 2000.f, 1.f, {0.5f, 16000, 0.f});
    // Both windows span 0.1 s, so their counts compare directly. The pitch rises tenfold overall
    // but also moves within each window, hence the looser factor of 5.
    const auto early = ZeroCrossings(chirp->data(), 0, 1600);
    const auto late = ZeroCrossings(chirp->data(), 14400, 16000);
    EXPECT_GT(late, early * 5);

    const auto plucked = SynthesizeSine("pluck", 300.f, 1.f, {1.f, 8000, 6.f});
    // An envelope of exp(-6t) would be down to about 0.005 at sample 7000. The early window skips
    // 100 samples to get past the fade-in.
    EXPECT_LT(Peak(plucked->data().subspan(7000, 500)), 0.01f);
    EXPECT_GT(Peak(plucked->data().subspan(100, 500)), 0.9f);
}

TEST(ClipSynth, NoiseRepeatsForItsSeed) {
    const auto a = SynthesizeNoise("hiss", 0.1f, 7);
    const auto b = SynthesizeNoise("hiss", 0.1f, 7);
    const auto c = SynthesizeNoise("hiss", 0.1f, 8);
    ASSERT_EQ(a->samples(), 4410u);
    // Walks the length of the first clip, so both need the same duration and rate.
    EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin()));
    EXPECT_FALSE(std::equal(a->data().begin(), a->data().end(), c->data().begin()));
    EXPECT_LE(Peak(a->data()), 0.5f);
    EXPECT_GT(Peak(a->data()), 0.4f);
    EXPECT_EQ(SynthesizeSilence("gap", 0.25f, 1000)->samples(), 250u);
}

TEST(ClipSynth, RejectsImpossibleSettings) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(SynthesizeSine("x", 440.f, -1.f), std::invalid_argument);
    EXPECT_THROW(SynthesizeSine("x", 0.f, 1.f), std::invalid_argument);
    // NaN fails every ordered comparison, so a plain test for zero or less would let it through.
    EXPECT_THROW(SynthesizeSine("x", nan, 1.f), std::invalid_argument);
    EXPECT_THROW(SynthesizeChirp("x", 100.f, -5.f, 1.f), std::invalid_argument);
    EXPECT_THROW(SynthesizeNoise("x", 1.f, 1, {0.5f, 0, 0.f}), std::invalid_argument);
    EXPECT_THROW(SynthesizeNoise("x", 1.f, 1, {0.5f, 44100, -1.f}), std::invalid_argument);
    // Zero length is allowed and gives an empty clip; only a negative one is refused.
    EXPECT_EQ(SynthesizeSine("empty", 440.f, 0.f)->samples(), 0u);
}

}  // namespace
}  // namespace Engine
