// Reading and applying the shipped configuration: what the start-up sequence spends on it.

#include <Brisendo.Configs/BackedUpConfigApplier.h>
#include <Brisendo.Configs/ConfigFetcher.h>
#include <Brisendo.Configs/ConfigTypeFiller.h>
#include <Brisendo.Configs/Parser.h>
#include <Brisendo.Configs/ResourcesConfigWrapper.h>

#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

using namespace Brisendo::Configs;

// Parsed from an object such as {"currencies": {"Coins": 5}}, which gives currencies["Coins"] the
// value 5.
struct WalletDefaults {
    std::map<std::string, std::int32_t> currencies;
    static constexpr auto JsonMembers() { return std::tuple{Serialization::Member("currencies", &WalletDefaults::currencies)}; }
};
// Its one property is a JSON value under the key wallet_defaults, so the benchmarks also cover
// filling a map from JSON.
struct WalletLikeConfig {
    WalletDefaults Defaults;
    static std::vector<ConfigPropertyInfo> ConfigProperties() {
        return {ConfigJsonProperty("Defaults", &WalletLikeConfig::Defaults, {.Key = "wallet_defaults"})};
    }
};

// JETFALL_ASSETS overrides the folder fixed at build time; either one has to contain a Resources
// folder.
std::filesystem::path Resources() {
    const char* assets = std::getenv("JETFALL_ASSETS");
    return std::filesystem::path(assets ? assets : JETFALL_ASSETS_DIR) / "Resources";
}

// Builds a new chain on each call and shares ownership of the fetchers with it. The two may be the
// same fetcher, as in BM_ApplyFetchedConfiguration.
std::shared_ptr<ConfigTypeFiller> MakeFiller(std::shared_ptr<ConfigFetcher> remote, std::shared_ptr<ConfigFetcher> local) {
    auto applier = std::make_shared<BackedUpConfigApplier>(std::move(remote), std::move(local));
    return std::make_shared<ConfigTypeFiller>(std::make_shared<ConfigPropertyFillerFactory>(applier, std::make_shared<Parser>()),
                                              std::make_shared<PostProcessorsFactory>());
}

// Fills new objects on each call, so values from an earlier iteration can't make the check below
// pass.
void FillAll(ConfigTypeFiller& filler) {
    auto proto = std::make_shared<Game::Proto::Shared::ProtoConfig>();
    auto scene = std::make_shared<Game::Flow::GameSceneConfig>();
    auto interstitial = std::make_shared<Brisendo::Advertising::InterstitialConfig>();
    auto wallet = std::make_shared<WalletLikeConfig>();
    filler.Fill(scene);
    filler.Fill(interstitial);
    filler.Fill(proto);
    filler.Fill(wallet);
    // Without this check, resources that were not found could leave the objects at their defaults,
    // and the benchmark would time work that was never done.
    if (proto->FloorHardness.FloorHardness.empty() || !scene->JumpConfig || wallet->Defaults.currencies.empty()) {
        throw std::runtime_error("the shipped configuration was not applied");
    }
    // Gives a filled value a visible use, so the optimiser can't treat it as unneeded.
    benchmark::DoNotOptimize(proto->Constants.MaxSpeed);
}

// Both fetches over the configuration resources, the remote one given the local values as defaults,
// then every configuration class filled: the two start-up steps without their waiting.
void BM_ReadAndApplyShippedConfiguration(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Runtime runtime(Engine::RuntimeOptions{{}, Resources(), Engine::ClockMode::Simulated});
    for (auto _ : state) {
        auto local = std::make_shared<ConfigFetcher>(std::make_shared<ResourcesConfigWrapper>());
        auto remote = std::make_shared<ConfigFetcher>(std::make_shared<ResourcesConfigWrapper>());
        local->StartFetching();
        local->Wait();
        // The order matters: the local fetch is waited for before its pairs are read, and the
        // defaults are in place before the remote fetch starts.
        remote->SetDefault(local->GetAllConfigPairs());
        remote->StartFetching();
        remote->Wait();
        // Building the filler is part of the timed work here, unlike in
        // BM_ApplyFetchedConfiguration, where it is built once before the loop.
        auto filler = MakeFiller(remote, local);
        FillAll(*filler);
    }
}
BENCHMARK(BM_ReadAndApplyShippedConfiguration)->Unit(benchmark::kMicrosecond);

// Only the parsing and filling, from values already fetched.
void BM_ApplyFetchedConfiguration(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Runtime runtime(Engine::RuntimeOptions{{}, Resources(), Engine::ClockMode::Simulated});
    auto local = std::make_shared<ConfigFetcher>(std::make_shared<ResourcesConfigWrapper>());
    local->StartFetching();
    local->Wait();
    // One fetcher serves as both remote and local, so a single fetch is enough before timing
    // starts.
    auto filler = MakeFiller(local, local);
    for (auto _ : state) FillAll(*filler);
}
BENCHMARK(BM_ApplyFetchedConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
