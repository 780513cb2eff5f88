/*
 * Exercises the static haptics recorder: impacts go in, and the tests read them back through the
 * history, the per-kind counts and an installable sink. That state outlives a single test, so the
 * fixture clears it before and after each one. The cases cover recording with and without a sink,
 * a history that overflows, and a sink that throws.
 */
#include <Sdk/Haptics.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using Sdk::HapticImpact;
using Sdk::Haptics;
using ::testing::ElementsAre;

namespace {

struct HapticsTest : ::testing::Test {
    void SetUp() override { Haptics::ResetRecording(); }
    void TearDown() override {
        // The failing-sink test leaves its throwing sink installed, so it is removed here;
        // otherwise impacts in a later test would still reach it.
        Haptics::SetSink(nullptr);
        Haptics::ResetRecording();
    }
};

TEST_F(HapticsTest, ImpactsAreRecordedInOrderAndPassedToTheHostsSink) {
    std::vector<HapticImpact> felt;
    Haptics::SetSink([&](HapticImpact impact) { felt.push_back(impact); });
    Haptics::LightImpact();
    Haptics::HeavyImpact();
    Haptics::LightImpact();
    EXPECT_THAT(Haptics::History(),
                ElementsAre(HapticImpact::Light, HapticImpact::Heavy, HapticImpact::Light));
    EXPECT_EQ(felt, Haptics::History());
    EXPECT_EQ(Haptics::Count(HapticImpact::Light), 2u);
    Haptics::SetSink(nullptr);
    Haptics::HeavyImpact();  // no sink: still recorded
    EXPECT_EQ(felt.size(), 3u);
    EXPECT_EQ(Haptics::Count(HapticImpact::Heavy), 2u);
    Haptics::ResetRecording();
    EXPECT_TRUE(Haptics::History().empty());
    EXPECT_EQ(Haptics::Count(HapticImpact::Light), 0u);
}

TEST_F(HapticsTest, TheHistoryKeepsTheLatestCallsWhileTheCountsKeepEveryOne) {
    // Ten more than the history holds. Only the last call is heavy, so finding it at the back
    // shows that the newest entries are kept, while the light count still reaches kHistoryLimit +
    // 9.
    const std::size_t calls = Haptics::kHistoryLimit + 10;
    for (std::size_t i = 0; i < calls; ++i)
        Haptics::Impact(i + 1 == calls ? HapticImpact::Heavy : HapticImpact::Light);
    const auto history = Haptics::History();
    EXPECT_EQ(history.size(), Haptics::kHistoryLimit);
    EXPECT_EQ(history.back(), HapticImpact::Heavy);
    EXPECT_EQ(Haptics::Count(HapticImpact::Light), calls - 1);
}

TEST_F(HapticsTest, AFailingSinkIsLoggedAndTheCallerGoesOn) {
    TestSupport::LogCapture log;
    Haptics::SetSink([](HapticImpact) { throw std::runtime_error("rumble device lost"); });
    EXPECT_NO_THROW(Haptics::HeavyImpact());
    EXPECT_TRUE(log.ContainsPart("HeavyImpact of Haptics: rumble device lost"))
        << ::testing::PrintToString(log.texts());
    EXPECT_EQ(Haptics::Count(HapticImpact::Heavy), 1u);
}

}  // namespace
