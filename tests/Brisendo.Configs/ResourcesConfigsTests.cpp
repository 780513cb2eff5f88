/*
 * Tests configuration values that come from text resources under "Configs", on the wrapper itself
 * and through a ConfigFetcher. The fixture writes files to a temporary folder, and Start then
 * makes an engine runtime with that folder as its resources; without a runtime a fetch fails.
 * Direct tests examine what FetchAsync returns, while fetcher tests call StartFetching, then Wait,
 * and only then look at values.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <TestSupport/Libraries.h>
#include <Brisendo.Configs/ConfigFetcher.h>
#include <Brisendo.Configs/ConfigServiceProviders.h>
#include <Brisendo.Configs/ResourcesConfigWrapper.h>
#include <Brisendo.Configs/ResourcesConfigs.h>

#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using Brisendo::Configs::ConfigFetcher;
using Brisendo::Configs::ResourcesConfigs;
using Brisendo::Configs::ResourcesConfigWrapper;

class ResourcesConfigsTest : public testing::Test {
protected:
    // Creates the folders in between, which an output stream does not do itself. Binary mode keeps
    // line ends as given, and opening cuts the file to nothing, so a second call for one path
    // replaces its text. The temporary stream closes at the end of the statement, so the text is
    // on disk on return.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Called by the tests and not by SetUp, so that one test can run with no engine at all.
    Engine::Runtime& Start() {
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{{}, dir.path(), Engine::ClockMode::Simulated});
        return *runtime;
    }

    // Declared before the runtime and so destroyed after it: the folder outlives the engine that
    // reads from it.
    TestSupport::TempDir dir;
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(ResourcesConfigsTest, ProviderNamesItselfAndMakesANewWrapperEachTime) {
    ResourcesConfigs provider;
    EXPECT_EQ(provider.Name(), "Resources Configs");
    EXPECT_EQ(provider.Priority(), 0);
    auto first = provider.CreateWrapper();
    EXPECT_NE(dynamic_cast<ResourcesConfigWrapper*>(first.get()), nullptr);
    // The first wrapper is still alive here, so the second cannot happen to get the same address.
    EXPECT_NE(first, provider.CreateWrapper());
}

TEST_F(ResourcesConfigsTest, EveryTextUnderConfigsIsAValueNamedAsItsFile) {
    Write("Configs/constants.json", "{\"MaxSpeed\": 25}");
    Write("Configs/nested/Debug.json", "{}");
    Write("Configs/readme.md", "not a text resource");
    Write("Other/jump.json", "{}");
    Start();
    ResourcesConfigWrapper wrapper;
    auto fetch = wrapper.FetchAsync();
    ASSERT_TRUE(fetch.IsCompleted());
    // Throws if the fetch failed, so the checks below work on values that were really read.
    fetch.GetResult();
    EXPECT_TRUE(wrapper.ApplyFetched());
    // The key is the file name without folder and extension: nested/Debug.json gives "Debug". The
    // .md file is not a text resource, and the namespace passed in may be arbitrary.
    EXPECT_THAT(wrapper.GetKeys("any namespace"), testing::UnorderedElementsAre("constants", "Debug"));
    EXPECT_EQ(wrapper.GetValue("constants", "")->StringValue(), "{\"MaxSpeed\": 25}");
    // The file exists as a resource, but outside Configs, so its key is as unknown as a missing
    // one.
    EXPECT_THROW(wrapper.GetValue("jump", ""), Brisendo::Configs::ConfigKeyNotFoundError);
}

TEST_F(ResourcesConfigsTest, NewLineMarksBecomeCrLf) {
    Write("Configs/text.json", "\"first<NEWLINE>second<NEWLINE><NEWLINE>\"");
    Start();
    ResourcesConfigWrapper wrapper;
    wrapper.FetchAsync().GetResult();
    // Each mark gives one CR LF, so two marks in a row give an empty line.
    EXPECT_EQ(wrapper.GetValue("text", "")->StringValue(), "\"first\r\nsecond\r\n\r\n\"");
    // The stored text stays as shipped.
    EXPECT_EQ(wrapper.values().front().second, "\"first<NEWLINE>second<NEWLINE><NEWLINE>\"");
    // A mark without its closing bracket is ordinary text and stays.
    EXPECT_EQ(ResourcesConfigWrapper::ReplaceNewLineMarks("<NEWLINE"), "<NEWLINE");
}

TEST_F(ResourcesConfigsTest, TwoResourcesWithOneNameFailTheFetch) {
    Write("Configs/constants.json", "{}");
    // Folder and extension differ, but both files would get the key "constants".
    Write("Configs/more/constants.txt", "{}");
    Start();
    ResourcesConfigWrapper wrapper;
    auto fetch = wrapper.FetchAsync();
    ASSERT_TRUE(fetch.IsFaulted());
    EXPECT_THAT([&] { fetch.GetResult(); }, testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("Key: constants")));

    // Through a fetcher: the failure is logged with the source's details, nothing is loaded.
    TestSupport::LogCapture log;
    ConfigFetcher fetcher(std::make_shared<ResourcesConfigWrapper>());
    fetcher.StartFetching();
    fetcher.Wait();
    // Wait returns after a failed fetch as well, so IsLoaded is what tells the outcomes apart.
    EXPECT_FALSE(fetcher.IsLoaded());
    EXPECT_TRUE(log.Contains("Remote config loading error: canceled = False, faulted = True, timedOut = False"));
    EXPECT_TRUE(log.ContainsPart("An item with the same key has already been added. Key: constants"));
}

// The main and the backup fetchers share one wrapper when one source is both: the texts are read
// once, and a failed read is tried again rather than remembered as an empty success.
TEST_F(ResourcesConfigsTest, ASecondFetchServesWhatTheFirstRead) {
    Write("Configs/constants.json", "{\"a\": 1}");
    Start();
    auto wrapper = std::make_shared<ResourcesConfigWrapper>();
    ConfigFetcher backup(wrapper);
    backup.StartFetching();
    backup.Wait();
    // Both changes come after the first fetch, so the second fetcher must still see {"a": 1} and
    // no key "added".
    Write("Configs/constants.json", "{\"a\": 2}");
    Write("Configs/added.json", "{}");
    ConfigFetcher main(wrapper);
    main.StartFetching();
    main.Wait();
    ASSERT_TRUE(main.IsLoaded());
    EXPECT_EQ(main.GetConfigOf("constants"), "{\"a\": 1}");
    EXPECT_EQ(main.GetAllConfigPairs(), backup.GetAllConfigPairs());

    // Together with added.json this makes two files for one key, so a new wrapper fails. Once the
    // file is removed, the same wrapper must read the folder afresh.
    Write("Configs/more/added.txt", "{}");
    ResourcesConfigWrapper failing;
    ASSERT_TRUE(failing.FetchAsync().IsFaulted());
    std::filesystem::remove(dir.path() / "Configs/more/added.txt");
    auto retried = failing.FetchAsync();
    ASSERT_TRUE(retried.IsCompleted() && !retried.IsFaulted());
    EXPECT_THAT(failing.GetKeys(""), testing::UnorderedElementsAre("constants", "added"));
}

TEST_F(ResourcesConfigsTest, MissingFolderGivesNoValues) {
    Start();
    ConfigFetcher fetcher(std::make_shared<ResourcesConfigWrapper>());
    fetcher.StartFetching();
    fetcher.Wait();
    EXPECT_TRUE(fetcher.IsLoaded());
    EXPECT_TRUE(fetcher.GetAllConfigPairs().empty());
    // A missing folder counts as an empty set of values, and only asking for a key throws. The
    // message is compared whole, so its list of available keys must be empty.
    EXPECT_THAT([&] { fetcher.GetConfigOf("constants"); },
                testing::ThrowsMessage<std::out_of_range>(testing::StrEq("Config of constants wasn't found. Available configs are: ")));
}

TEST_F(ResourcesConfigsTest, KeysAreFoundWhateverTheirCase) {
    Write("Configs/constants.json", "{\"a\": 1}");
    Start();
    ConfigFetcher fetcher(std::make_shared<ResourcesConfigWrapper>());
    fetcher.StartFetching();
    fetcher.Wait();
    EXPECT_EQ(fetcher.GetConfigOf("Constants"), "{\"a\": 1}");
}

TEST_F(ResourcesConfigsTest, WithoutAnEngineTheFetchFails) {
    ResourcesConfigWrapper wrapper;
    EXPECT_TRUE(wrapper.FetchAsync().IsFaulted());
}

TEST(ResourcesConfigsRegistration, TheResourcesProviderIsRegistered) {
    const auto providers = TestSupport::Libraries().PartsOrEmpty<Brisendo::Configs::ConfigServiceProviders>().CreateAll();
    // Looks for the type at any position, as other providers may be registered beside it.
    EXPECT_TRUE(std::any_of(providers.begin(), providers.end(),
                            [](const auto& p) { return dynamic_cast<ResourcesConfigs*>(p.get()) != nullptr; }));
}

}  // namespace
