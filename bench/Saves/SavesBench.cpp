// The cost of a save: packing a typical document (JSON conversion, BSON, AES) next to AES alone over
// the same number of bytes, packing and storing it in the save file, and what one save request costs
// the main thread, from the request through the scheduler to the write handed to the worker pool.
//
// Medians: Saves.Bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <AsyncTools/AsyncTools.h>
#include <Brisendo.Core/ICoroutineProvider.h>
#include <Brisendo.Saves/SaveComponentTypes.h>
#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveOrigin.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SaveScheduler.h>
#include <Brisendo.Saves/SaveableComponent.h>
#include <Brisendo.Saves/SavesInstaller.h>
#include <Crypto/Aes.h>
#include <Engine/Runtime.h>
#include <Game.Proto.Shared/PlayerStatsData.h>
#include <Inject/CommandBinder.h>
#include <Serialization/Bson.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

namespace {

using namespace Brisendo::Saves;
using Game::Proto::Shared::PlayerStatsData;

// Records shaped like the game's other saved components.
struct BenchWalletData final : ISaveComponent {
    std::map<std::string, double> Balances;
    std::map<std::string, double> Spent;
    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("Balances", &BenchWalletData::Balances), ::Serialization::Member("Spent", &BenchWalletData::Spent)};
    }
};

struct BenchRewarderData final : ISaveComponent {
    static constexpr auto JsonMembers() { return std::tuple{}; }
};

struct BenchAdsData final : ISaveComponent {
    bool ShouldDisable = false;
    static constexpr auto JsonMembers() { return std::tuple{::Serialization::Member("ShouldDisable", &BenchAdsData::ShouldDisable)}; }
};

// The save names of the records, registered once before the first record is written.
void RegisterRecordNames() {
    static const bool registered = [] {
        SaveComponentTypes::Register<BenchWalletData>("Wallet");
        SaveComponentTypes::Register<BenchRewarderData>("Rewarder");
        SaveComponentTypes::Register<BenchAdsData>("Ads");
        SaveComponentTypes::Register<PlayerStatsData>("PlayerStats");
        return true;
    }();
    (void)registered;
}

std::vector<std::shared_ptr<ISaveComponent>> TypicalRecords() {
    RegisterRecordNames();
    auto wallet = std::make_shared<BenchWalletData>();
    wallet->Balances["Coins"] = 123456.75;
    wallet->Spent["Coins"] = 98765.5;
    auto stats = std::make_shared<PlayerStatsData>();
    stats->ParamsLevels = {12, 9, 7, 4};
    stats->BestFloor = 48;
    stats->AttemptsCount = 131;
    return {wallet, std::make_shared<BenchRewarderData>(), std::make_shared<BenchAdsData>(), stats};
}

SaveModel TypicalSave() { return SaveModel(SerializationHeader(::Serialization::NowUtc()), TypicalRecords()); }

const SaveEncryptionSettings& BenchSettings() {
    static const SaveEncryptionSettings settings{Bytes(32, 0x3C), Bytes(8, 0x7E)};
    return settings;
}

std::size_t TypicalBsonSize() { return ::Serialization::ToBson(SaveParser().ToJson(TypicalSave())).size(); }

void SavePackTypical(benchmark::State& state) {
    const SavePacker packer(BenchSettings());
    const SaveParser parser;
    const SaveModel model = TypicalSave();
    for (auto _ : state) benchmark::DoNotOptimize(packer.Pack(parser.ToJson(model)));
    state.counters["document_bytes"] = static_cast<double>(TypicalBsonSize());
}
BENCHMARK(SavePackTypical);

// The parts of a pack before the encryption: the document as JSON, and its BSON form.
void SaveToJsonTypical(benchmark::State& state) {
    const SaveParser parser;
    const SaveModel model = TypicalSave();
    for (auto _ : state) benchmark::DoNotOptimize(parser.ToJson(model));
}
BENCHMARK(SaveToJsonTypical);

void SaveToBsonTypical(benchmark::State& state) {
    const Json json = SaveParser().ToJson(TypicalSave());
    for (auto _ : state) benchmark::DoNotOptimize(::Serialization::ToBson(json));
}
BENCHMARK(SaveToBsonTypical);

// The yardstick: AES-128-CBC alone over as many bytes as the typical document's BSON form.
void SaveAesSameBytes(benchmark::State& state) {
    const Bytes key(16, 1);
    const Bytes iv(16, 2);
    const Bytes plain(TypicalBsonSize(), 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(Crypto::AesCbcEncrypt(key, iv, plain));
    state.counters["document_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(SaveAesSameBytes);

void SavePackAndStoreTypical(benchmark::State& state) {
    const auto directory = std::filesystem::temp_directory_path() / ("jetfall-saves-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(directory);
    {
        const SavePacker packer(BenchSettings());
        const SaveParser parser;
        LocalSaveWorker worker(directory);
        const SaveModel model = TypicalSave();
        for (auto _ : state) {
            if (!worker.Write(packer.Pack(parser.ToJson(model)), std::nullopt).GetResult()) state.SkipWithError("the save was not stored");
        }
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(SavePackAndStoreTypical)->Unit(benchmark::kMicrosecond);

// ---- One save request through the scheduler, as the game makes it ------------------------------

class FrameCallbacks final : public Brisendo::Core::ICoroutineProvider {
public:
    Engine::RoutineHandle StartCoroutine(Engine::Routine) override { return {}; }
    void PerformOnUpdate(Brisendo::Core::Action) override {}
    void PerformOnLateUpdate(Brisendo::Core::Action action) override { late_.push_back(std::move(action)); }
    void StopAction(const Brisendo::Core::Action&) override {}
    void LateUpdate() {
        for (const auto& action : late_) action();
    }

private:
    std::vector<Brisendo::Core::Action> late_;
};

// Keeps the stored bytes in memory, so the worker pool is quick to be ready for the next request.
class MemoryWorker final : public ISaveIoWorker {
public:
    std::atomic<int> writes{0};
    AsyncTools::Task<std::optional<Bytes>> Read(const std::optional<std::string>&) override { return AsyncTools::FromResult(std::optional<Bytes>()); }
    AsyncTools::Task<bool> Write(const Bytes& data, const std::optional<std::string>&) override {
        stored_ = data;
        writes.fetch_add(1, std::memory_order_release);
        return AsyncTools::FromResult(true);
    }

private:
    Bytes stored_;
};

template <class T>
class BenchComponent final : public SaveableComponent<T> {
public:
    std::shared_ptr<T> Serialize() override { return std::make_shared<T>(state_); }
    void Deserialize(const T& save, DateTime) override { state_ = save; }
    T state_;
};

void SaveRequestMainThread(benchmark::State& state) {
    Engine::Runtime runtime;
    AsyncTools::Initialize();
    {
        Inject::InjectionBinder binder;
        Inject::CommandBinder commands(binder);
        SavesInstaller installer;
        static_cast<Brisendo::Core::IContextInstaller&>(installer).ExecuteAfterBind(binder, commands);
        FrameCallbacks frames;
        auto worker = std::make_shared<MemoryWorker>();
        binder.Bind<Brisendo::Core::ICoroutineProvider>().ToValue(frames);
        binder.Bind<ISavePacker>().ToValue(std::make_shared<SavePacker>(BenchSettings()));
        binder.Bind<ISaveIoWorker>().ToValue(worker).ToName(SaveOrigin::Local);
        binder.Bind<ISaveIoWorker>().ToValue(std::make_shared<MemoryWorker>()).ToName(SaveOrigin::Remote);
        // The injector list is program-wide and this function runs several times.
        static const bool registered = [] {
            SaveInjector::Register<BenchWalletData>();
            SaveInjector::Register<BenchRewarderData>();
            SaveInjector::Register<BenchAdsData>();
            SaveInjector::Register<PlayerStatsData>();
            return true;
        }();
        (void)registered;
        binder.Bind<BenchComponent<BenchWalletData>>().ToSingleton();
        binder.Bind<BenchComponent<BenchRewarderData>>().ToSingleton();
        binder.Bind<BenchComponent<BenchAdsData>>().ToSingleton();
        binder.Bind<BenchComponent<PlayerStatsData>>().ToSingleton();
        const auto records = TypicalRecords();
        binder.GetInstance<BenchComponent<BenchWalletData>>()->state_ = static_cast<BenchWalletData&>(*records[0]);
        binder.GetInstance<BenchComponent<BenchRewarderData>>();
        binder.GetInstance<BenchComponent<BenchAdsData>>();
        binder.GetInstance<BenchComponent<PlayerStatsData>>()->state_ = static_cast<PlayerStatsData&>(*records[3]);
        binder.GetInstance<SaveScheduler>();
        binder.GetInstance<ChangeSaveBehaviour>()->Dispatch(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
        const auto requested = binder.GetInstance<SaveRequested>();

        for (auto _ : state) {
            const int before = worker->writes.load(std::memory_order_acquire);
            const auto start = std::chrono::steady_clock::now();
            requested->Dispatch();  // a component's change
            frames.LateUpdate();    // the end of the frame: the document is made and handed to the pool
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            // Not measured: the pool packs and stores before the next request.
            while (worker->writes.load(std::memory_order_acquire) == before) std::this_thread::yield();
        }
        AsyncTools::Shutdown();
    }
}
BENCHMARK(SaveRequestMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
