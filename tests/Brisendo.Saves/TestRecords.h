#pragma once

#include <Brisendo.Saves/SaveComponentTypes.h>
#include <Brisendo.Saves/SaveableComponent.h>
#include <Serialization/JsonMembers.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace SavesTests {

using namespace Brisendo::Saves;

enum class Tier { Bronze = 0, Silver = 1, Gold = 2 };
constexpr auto JsonEnumNames(Tier) {
    using N = ::Serialization::EnumName<Tier>;
    return std::array{N{Tier::Bronze, "Bronze"}, N{Tier::Silver, "Silver"}, N{Tier::Gold, "Gold"}};
}

// A wallet-like record: a number, an optional text and an enumeration.
struct CoinsSaveData final : ISaveComponent {
    double Coins = 0;
    std::optional<std::string> Note;
    Tier Level = Tier::Bronze;
    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("Coins", &CoinsSaveData::Coins), ::Serialization::Member("Note", &CoinsSaveData::Note),
                          ::Serialization::Member("Level", &CoinsSaveData::Level)};
    }
};

struct FlagSaveData final : ISaveComponent {
    bool ShouldDisable = false;
    static constexpr auto JsonMembers() { return std::tuple{::Serialization::Member("ShouldDisable", &FlagSaveData::ShouldDisable)}; }
};

// A record type that declares no save name.
struct UnnamedSaveData final : ISaveComponent {
    int Value = 0;
    static constexpr auto JsonMembers() { return std::tuple{::Serialization::Member("Value", &UnnamedSaveData::Value)}; }
};

// A type that declares a save name without being a save record.
struct NotARecord {
    int Value = 0;
    static constexpr auto JsonMembers() { return std::tuple{::Serialization::Member("Value", &NotARecord::Value)}; }
};

// Two types that declare the same save name; the later registration keeps it.
struct ClashFirstData final : ISaveComponent {
    int First = 0;
    static constexpr auto JsonMembers() { return std::tuple{::Serialization::Member("First", &ClashFirstData::First)}; }
};
struct ClashSecondData final : ISaveComponent {
    int Second = 0;
    static constexpr auto JsonMembers() { return std::tuple{::Serialization::Member("Second", &ClashSecondData::Second)}; }
};

// The save names of the records above (Libraries.cpp registers them before the first test). Their
// injectors are left to the tests, which register them where they need them. The two clashing types
// register in this order, so the second keeps the name.
inline void RegisterTestRecords() {
    SaveComponentTypes::Register<CoinsSaveData>("Coins");
    SaveComponentTypes::Register<FlagSaveData>("Flag");
    SaveComponentTypes::Register<NotARecord>("NotARecord");
    SaveComponentTypes::Register<ClashFirstData>("Clash");
    SaveComponentTypes::Register<ClashSecondData>("Clash");
}

// A component that records what the save subsystem does to it.
class CoinsComponent : public SaveableComponent<CoinsSaveData> {
public:
    double coins = 0;
    std::vector<std::string> calls;
    std::optional<DateTime> lastSaveTime;
    std::optional<Duration> timeSinceSave;
    bool failDeserialize = false;  // refuses records of a document; the initial record always fits
    bool serializeNothing = false;
    double initialCoins = 0;

    CoinsSaveData PrepareInitialSave() override {
        calls.push_back("PrepareInitialSave");
        initialRecordComing_ = true;
        CoinsSaveData initial;
        initial.Coins = initialCoins;
        return initial;
    }
    std::shared_ptr<CoinsSaveData> Serialize() override {
        calls.push_back("Serialize");
        if (serializeNothing) return nullptr;
        auto save = std::make_shared<CoinsSaveData>();
        save->Coins = coins;
        return save;
    }
    void Deserialize(const CoinsSaveData& save, DateTime saveTime) override {
        calls.push_back("Deserialize");
        if (failDeserialize && !std::exchange(initialRecordComing_, false)) throw std::runtime_error("coins do not fit");
        coins = save.Coins;
        lastSaveTime = saveTime;
    }
    void OnPostLoad(Duration elapsed, DateTime) override {
        calls.push_back("OnPostLoad");
        timeSinceSave = elapsed;
    }

private:
    bool initialRecordComing_ = false;
};

class FlagComponent : public SaveableComponent<FlagSaveData> {
public:
    bool flag = false;
    std::vector<std::string> calls;
    std::shared_ptr<FlagSaveData> Serialize() override {
        auto save = std::make_shared<FlagSaveData>();
        save->ShouldDisable = flag;
        return save;
    }
    void Deserialize(const FlagSaveData& save, DateTime) override {
        calls.push_back("Deserialize");
        flag = save.ShouldDisable;
    }
    void PrepareInitial() override {
        calls.push_back("PrepareInitial");
        SaveableComponent<FlagSaveData>::PrepareInitial();
    }
};

// A component whose record type nobody registers with the save injector.
class UnnamedComponent : public SaveableComponent<UnnamedSaveData> {
public:
    std::shared_ptr<UnnamedSaveData> Serialize() override { return std::make_shared<UnnamedSaveData>(); }
    void Deserialize(const UnnamedSaveData&, DateTime) override {}
};

}  // namespace SavesTests
