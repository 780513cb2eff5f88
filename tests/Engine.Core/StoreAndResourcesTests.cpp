/*
 * Checks what is written to disk and read back: the key-value store, text resources and the log
 * file. Each test that needs files works in a temporary folder of its own. The store tests reopen
 * the same file with a second store or runtime, because a value read from the first could come
 * from its memory. Errors are counted through a log capture, which has to exist before the call
 * that reports them.
 */
#include <Engine/KeyValueStore.h>
#include <Engine/Log.h>
#include <Engine/Resources.h>
#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

using namespace Engine;

namespace {

// Makes missing folders first. The stream is a temporary, closed at the end of its statement, so
// the file is complete on return; binary mode keeps the bytes as given.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(KeyValueStoreTest, ValuesSurviveARestartOfTheRuntime) {
    TestSupport::TempDir dir;
    {
        Runtime runtime(RuntimeOptions{dir.path(), {}, ClockMode::Simulated});
        runtime.prefs().SetString("local:music", "True");
        runtime.prefs().SetInt("count", 7);
        runtime.prefs().SetFloat("Time Scale", 1.5f);
        // Nothing here calls Save, so the values must reach the file through the frame or the end
        // of this runtime, which the block forces before the second one starts.
        runtime.RunFrame(1.f / 60);
    }
    Runtime runtime(RuntimeOptions{dir.path(), {}, ClockMode::Simulated});
    EXPECT_EQ(runtime.prefs().GetString("local:music"), "True");
    EXPECT_EQ(runtime.prefs().GetInt("count"), 7);
    EXPECT_FLOAT_EQ(runtime.prefs().GetFloat("Time Scale"), 1.5f);
    EXPECT_EQ(runtime.prefs().GetInt("local:music", -1), -1);  // a value keeps its kind
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp"));
}

TEST(KeyValueStoreTest, ADamagedFileIsReportedKeptAsideAndReplacedByAnEmptyStore) {
    TestSupport::TempDir dir;
    // Nested far past any real file: an ordinary damaged file, not a stack overflow.
    const std::string deep = "{\"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Numbers that could not come back as they were read: an int beyond int, a float beyond float.
    const std::string badNumbers[] = {"{\"k\": {\"int\": 5000000000}}", "{\"k\": {\"int\": 1.5}}", "{\"k\": {\"float\": 1e300}}",
                                      "{\"k\": {\"float\": \"1\"}}"};
    // A stored value is an object that names its kind, such as {"k": {"int": 7}}, so a bare 5
    // counts as damage, as do a top-level array and an empty file.
    for (const std::string& damaged : {std::string("{not json"), std::string("[1,2]"), std::string("{\"k\": 5}"), std::string(), deep,
                                       badNumbers[0], badNumbers[1], badNumbers[2], badNumbers[3]}) {
        // Overwrites the good file that the round before saved.
        WriteFile(dir.path() / "prefs.json", damaged);
        // The store reads its file in the constructor, so the capture must be in place first.
        TestSupport::LogCapture log;
        KeyValueStore store(dir.path() / "prefs.json");
        // The deeply nested case is over 200000 characters long; 40 are enough to identify a case
        // in a failure message.
        const std::string shown = damaged.substr(0, 40);
        EXPECT_FALSE(store.HasKey("k")) << shown;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << shown;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json.damaged")) << shown;
        store.SetString("k", "v");
        store.Save();
        EXPECT_EQ(KeyValueStore(dir.path() / "prefs.json").GetString("k"), "v");
    }
}

TEST(KeyValueStoreTest, ANonFiniteFloatIsRefusedAndTheFileStaysReadable) {
    TestSupport::TempDir dir;
    KeyValueStore store(dir.path() / "prefs.json");
    store.SetFloat("volume", 0.5f);
    TestSupport::LogCapture log;
    // JSON has no number for infinity or NaN, so a stored one would make the file unreadable. The
    // refused calls leave the earlier 0.5 in place.
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    store.Save();
    EXPECT_FLOAT_EQ(KeyValueStore(dir.path() / "prefs.json").GetFloat("volume"), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.damaged"));
}

TEST(KeyValueStoreTest, DeleteAndMissingKeys) {
    KeyValueStore store;
    EXPECT_EQ(store.GetString("x", "default"), "default");
    store.SetString("x", "1");
    EXPECT_TRUE(store.HasKey("x"));
    store.DeleteKey("x");
    EXPECT_FALSE(store.HasKey("x"));
}

TEST(ResourcesTest, TextByPathAndByFolderInPathOrder) {
    TestSupport::TempDir dir;
    WriteFile(dir.path() / "Configs/b.json", "B");
    WriteFile(dir.path() / "Configs/a.txt", "A");
    WriteFile(dir.path() / "Configs/Nested/a.json", "nested");
    WriteFile(dir.path() / "Configs/ignored.png", "x");
    WriteFile(dir.path() / "Settings/Thing.json", "{}");
    Resources resources(dir.path());
    EXPECT_EQ(resources.LoadText("Settings/Thing"), "{}");
    EXPECT_EQ(resources.LoadText("Settings/Missing"), std::nullopt);
    EXPECT_EQ(resources.LoadText("../outside"), std::nullopt);
    auto all = resources.LoadAllText("Configs");
    ASSERT_EQ(all.size(), 3u);
    // Paths compare by character code, in which the capital N of Nested comes before a small a.
    // Extensions are dropped from path and name, and the .png is left out.
    EXPECT_EQ(all[0].path, "Configs/Nested/a");
    EXPECT_EQ(all[0].name, "a");
    EXPECT_EQ(all[1].text, "A");
    EXPECT_EQ(all[2].name, "b");
    EXPECT_TRUE(resources.LoadAllText("Missing").empty());
}

TEST(LogTest, MarkupIsStrippedForTheConsoleOnly) {
    EXPECT_EQ(Log::StripMarkup("<color=green>Active modules</color> <b>x</b>"), "Active modules x");
    // Angle brackets alone are not markup: here a space follows the first one, and the text must
    // come through whole.
    EXPECT_EQ(Log::StripMarkup("a < b and c > d"), "a < b and c > d");
    TestSupport::TempDir dir;
    Log::SetFile(dir.path() / "log.txt");
    Log::Error("<color=red>broken</color>");
    // Log is static, so the file setting would carry over into later tests; it is also released
    // before being read here and before the folder goes.
    Log::SetFile({});
    std::ifstream in(dir.path() / "log.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Error] <color=red>broken</color>");
}

}  // namespace
