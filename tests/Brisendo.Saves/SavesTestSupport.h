#pragma once

#include "TestRecords.h"

#include <AsyncTools/AsyncTools.h>
#include <Brisendo.Saves/SaveEncryptionSettings.h>
#include <Brisendo.Saves/SaveModel.h>
#include <Brisendo.Saves/SavePacker.h>
#include <Brisendo.Saves/SaveScheduler.h>
#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace SavesTests {

inline std::filesystem::path AssetsResources() {
    const char* assets = std::getenv("JETFALL_ASSETS");
    return std::filesystem::path(assets != nullptr ? assets : "assets") / "Resources";
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The key settings the game ships with.
inline const SaveEncryptionSettings& ShippedSettings() {
    static const SaveEncryptionSettings settings =
        SaveEncryptionSettings::Parse(ReadText(AssetsResources() / "Settings" / "SaveEncryptionSettings.json"));
    return settings;
}

inline std::shared_ptr<SavePacker> ShippedPacker() { return std::make_shared<SavePacker>(ShippedSettings()); }

// UTF-16 little-endian bytes of ASCII or BMP text given as UTF-8 (enough for the tests' documents).
inline Bytes Utf16Le(const std::u16string& text) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

inline DateTime At(std::int64_t milliseconds) { return DateTime{std::chrono::milliseconds{milliseconds}}; }

inline std::shared_ptr<SaveModel> MakeModel(DateTime time, std::vector<std::shared_ptr<ISaveComponent>> records) {
    return std::make_shared<SaveModel>(SerializationHeader(time), std::move(records));
}

inline std::shared_ptr<CoinsSaveData> Coins(double amount) {
    auto record = std::make_shared<CoinsSaveData>();
    record->Coins = amount;
    return record;
}

// An engine with a fresh data directory and the game's resources, and the asynchronous tools bound to
// it. Background work (the worker pool) is finished before the engine goes.
class SavesEnvironment {
public:
    SavesEnvironment()
        : runtime_(Engine::RuntimeOptions{dataDirectory_.path(), AssetsResources(), Engine::ClockMode::Simulated}) {
        AsyncTools::Initialize();
    }
    ~SavesEnvironment() { AsyncTools::Shutdown(); }

    Engine::Runtime& runtime() { return runtime_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_.path(); }
    std::filesystem::path saveFile() const { return dataDirectory_.path() / "save.dat"; }

    // Lets every job of the worker pool finish (the next use starts a fresh pool).
    void FinishBackgroundWork() { AsyncTools::WorkerPool::ShutdownShared(); }
    void Frame() {
        runtime_.RunFrame(1.f / 60);
    }
    // One frame that ends past the scheduler's burst window: a request in it is saved at its end even
    // right after another save.
    void FrameAfterBurstWindow() {
        runtime_.RunFrame(static_cast<float>(Brisendo::Saves::SaveScheduler::DefaultBurstWindow));
    }

private:
    TestSupport::TempDir dataDirectory_;
    Engine::Runtime runtime_;
};

}  // namespace SavesTests
