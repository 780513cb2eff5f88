#include <App/GameHost.h>
#include <Engine/Random.h>
#include <TestSupport/TempDir.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> DrawsAfterHostWithSeed(std::uint64_t seed) {
    TestSupport::TempDir dir;
    App::HostOptions options;
    options.headless = true;
    options.dataDirectory = dir.path();
    options.assetsDirectory = JETFALL_ASSETS_DIR;
    options.seed = seed;
    App::GameHost host(options);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Engine::Random::shared().NextUInt());
    return draws;
}

// Every bit of --seed counts: seeds that differ only above the low 32 bits give different runs,
// the same seed the same run, and a seed that fits in 32 bits the run it always gave.
TEST(HostSeed, AllSixtyFourBitsOfTheSeedCount) {
    const std::uint64_t low = 12345;
    const std::uint64_t high = low + (std::uint64_t{1} << 32);
    EXPECT_NE(DrawsAfterHostWithSeed(low), DrawsAfterHostWithSeed(high));
    EXPECT_EQ(DrawsAfterHostWithSeed(high), DrawsAfterHostWithSeed(high));

    Engine::RandomSource classic(static_cast<int>(low));
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(classic.NextUInt());
    EXPECT_EQ(DrawsAfterHostWithSeed(low), expected);
}

}  // namespace
