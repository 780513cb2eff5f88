/*
 * Checks how a config value is handed to a callback from a primary provider, with a secondary
 * provider taking over when either the lookup or the callback throws. Map-backed providers play
 * both sources, and the boolean argument picks the plain or the multi-config lookup. The log is
 * captured before each call because every failed attempt must leave one message and a successful
 * one none.
 */
#include <Brisendo.Configs/BackedUpConfigApplier.h>
#include <Brisendo.Configs/ConfigErrors.h>

#include <TestSupport/LogCapture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using Brisendo::Configs::BackedUpConfigApplier;
using Brisendo::Configs::ConfigKeyNotFoundError;
using Brisendo::Configs::IConfigProvider;

class MapProvider final : public IConfigProvider {
public:
    explicit MapProvider(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::string GetConfigOf(const std::string& key) override {
        const auto found = values_.find(key);
        if (found == values_.end()) throw ConfigKeyNotFoundError("no " + key);
        return found->second;
    }
    // The prefix shows in the result which lookup was used. A missing key throws the same error as
    // in the plain lookup.
    std::string GetMultiConfigOf(const std::string& key) override { return "multi:" + GetConfigOf(key); }

private:
    std::map<std::string, std::string> values_;
};

BackedUpConfigApplier Applier(std::map<std::string, std::string> primary, std::map<std::string, std::string> secondary) {
    return BackedUpConfigApplier(std::make_shared<MapProvider>(std::move(primary)), std::make_shared<MapProvider>(std::move(secondary)));
}

TEST(BackedUpConfigApplier, PrimaryValueIsUsedQuietly) {
    TestSupport::LogCapture log;
    auto applier = Applier({{"k", "main"}}, {{"k", "backup"}});
    std::vector<std::string> applied;
    applier.ApplyConfigOf("k", [&](const std::string& v) { applied.push_back(v); }, false);
    applier.ApplyConfigOf("k", [&](const std::string& v) { applied.push_back(v); }, true);
    EXPECT_THAT(applied, testing::ElementsAre("main", "multi:main"));
    EXPECT_TRUE(log.texts().empty());
}

TEST(BackedUpConfigApplier, FallsBackWhenReadingOrApplyingThePrimaryValueFails) {
    {
        TestSupport::LogCapture log;
        std::string applied;
        Applier({}, {{"k", "backup"}}).ApplyConfigOf("k", [&](const std::string& v) { applied = v; }, false);
        EXPECT_EQ(applied, "backup");
        EXPECT_THAT(log.texts(), testing::ElementsAre("Exception while applying primary config values for key k, mc: False:\r\nno k"));
    }
    {
        TestSupport::LogCapture log;
        // Values are recorded before the callback can throw, so the rejected primary value is
        // visible next to the accepted secondary one.
        std::vector<std::string> seen;
        Applier({{"k", "bad"}}, {{"k", "good"}}).ApplyConfigOf("k", [&](const std::string& v) {
            seen.push_back(v);
            if (v == "multi:bad") throw std::runtime_error("cannot use bad");
        }, true);
        EXPECT_THAT(seen, testing::ElementsAre("multi:bad", "multi:good"));
        EXPECT_THAT(log.texts(), testing::ElementsAre("Exception while applying primary config values for key k, mc: True:\r\ncannot use bad"));
    }
}

TEST(BackedUpConfigApplier, BothFailingLogsBothAndPassesTheSecondaryErrorOn) {
    TestSupport::LogCapture log;
    auto applier = Applier({}, {});
    // With no value in either source there is nothing left to fall back on, so the secondary's
    // exception reaches the caller with its type and message unchanged, after both failures have
    // been logged.
    EXPECT_THAT([&] { applier.ApplyConfigOf("k", [](const std::string&) {}, false); },
                testing::ThrowsMessage<ConfigKeyNotFoundError>(testing::StrEq("no k")));
    EXPECT_THAT(log.texts(), testing::ElementsAre("Exception while applying primary config values for key k, mc: False:\r\nno k",
                                                  "Exception while applying secondary (!!!) config values for key k, mc: False:\r\nno k"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace
