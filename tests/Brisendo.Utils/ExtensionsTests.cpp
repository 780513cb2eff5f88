/*
 * Tests random values drawn from a range and the helper that fetches a component or adds it. The
 * random tests fix the seed first, so each run draws the same values.
 */
#include <Brisendo.Utils/Extensions.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace Extensions = Brisendo::Utils::Extensions;

// With equal ends the result must be exactly that end, with no rounding drift.
TEST(ExtensionsTest, FromRangeOfAnEmptyRangeIsItsEnd) {
    Engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Extensions::FromRange({2.f, 2.f}), 2.f);
}

TEST(ExtensionsTest, FromRangeCoversItsRangeAndStaysInside) {
    struct Case {
        float min, max;
    };
    Engine::Random::InitState(3);
    // The last case has its ends swapped: 3 to 1 must give values from 1 to 3.
    for (const Case c : {Case{0.f, 1.f}, Case{-5.f, 5.f}, Case{10.f, 20.f}, Case{3.f, 1.f}}) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        // Each extreme starts at the opposite end, so the first draw can already move it.
        float seenLow = high;
        float seenHigh = low;
        for (int i = 0; i < 2000; ++i) {
            const float value = Extensions::FromRange({c.min, c.max});
            ASSERT_GE(value, low) << c.min << ".." << c.max;
            ASSERT_LE(value, high) << c.min << ".." << c.max;
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        // Spread over the range, not stuck at one end or in the middle.
        EXPECT_LT(seenLow, low + (high - low) * 0.05f) << c.min << ".." << c.max;
        // For 10 to 20, some draw must lie below 10.5 and another above 19.5.
        EXPECT_GT(seenHigh, high - (high - low) * 0.05f) << c.min << ".." << c.max;
    }
}

class Marker : public Engine::Behaviour {
public:
    int tag = 0;
};

TEST(ExtensionsTest, AddOrGetComponentAddsOnlyWhenMissing) {
    Engine::Runtime runtime;
    auto& object = runtime.scenes().persistentScene().CreateObject("holder");

    Marker& added = Extensions::AddOrGetComponent<Marker>(object);
    added.tag = 5;
    Marker& again = Extensions::AddOrGetComponent<Marker>(object);
    // Equal addresses show that the second call returned the component itself and added none.
    EXPECT_EQ(&again, &added);
    EXPECT_EQ(again.tag, 5);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);

    auto& other = runtime.scenes().persistentScene().CreateObject("other");
    // Added directly, not through the helper, and must be found all the same.
    auto& existing = other.AddComponent<Marker>();
    EXPECT_EQ(&Extensions::AddOrGetComponent<Marker>(other), &existing);
    EXPECT_EQ(other.GetComponents<Marker>().size(), 1u);
}

}  // namespace
