#include <Content/SoundClips.h>
#include <Engine/Audio/AudioClip.h>
#include <Engine/Runtime.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

float Peak(std::span<const float> samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// The clips are heard for hours: no clipping, no click where an effect starts or ends, and a theme
// whose loop point cannot be heard.
TEST(SoundClips, EveryClipIsCleanAndTheThemeLoopsWithoutASeam) {
    Engine::Runtime runtime;
    Content::RegisterGameClips(runtime.resources());
    using namespace Content::SoundClips;
    for (const char* path : {kTheme, kTap, kJump, kBlast, kOuch, kSpringboard, kFloorLight, kFloorMedium,
                             kFloorLarge, kFootstep}) {
        SCOPED_TRACE(path);
        const Engine::AudioClipPtr clip = runtime.resources().LoadAudioClip(path);
        ASSERT_NE(clip, nullptr);
        const auto data = clip->data();
        ASSERT_GT(data.size(), 100u);
        EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_LE(Peak(data), 0.51f);
        EXPECT_GE(Peak(data), 0.25f) << "loud enough to be heard";
        if (path != kTheme) {
            EXPECT_LT(std::abs(data.front()), 0.01f);
            EXPECT_LT(std::abs(data.back()), 0.01f);
        }
    }

    const auto theme = runtime.resources().LoadAudioClip(kTheme);
    EXPECT_GT(theme->length(), 15.f) << "long enough not to tire the ear";
    const auto data = theme->data();
    // Across the loop point the wave bends no more sharply than anywhere inside it (a cut wave
    // would click once per loop).
    const std::size_t n = data.size();
    float sharpest = 0.f;
    for (std::size_t i = 1; i + 1 < n; ++i)
        sharpest = std::max(sharpest, std::abs(data[i + 1] - 2 * data[i] + data[i - 1]));
    EXPECT_LE(std::abs(data[0] - 2 * data[n - 1] + data[n - 2]), sharpest);
    EXPECT_LE(std::abs(data[1] - 2 * data[0] + data[n - 1]), sharpest);
    // No silent stretch: every second of the loop carries sound.
    const auto second = static_cast<std::size_t>(theme->frequency());
    for (std::size_t start = 0; start + second <= data.size(); start += second) {
        EXPECT_GT(Peak(data.subspan(start, second)), 0.1f) << "at " << start / second << " s";
    }
}

}  // namespace
