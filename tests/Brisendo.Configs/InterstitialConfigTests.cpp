/*
 * Checks how an interstitial configuration is read from JSON and how task data turns into tasks.
 * Parse sends a text through the configuration parser; texts with "$type" depend on
 * RegisterTestTypes having run, as it ties the type name to CooldownTaskData. The last test leaves
 * JSON aside and follows data through GenerateTask to the task's typed Data() and its ShowAd
 * signal.
 */
#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Brisendo.Advertising/InterstitialTask.h>
#include <Brisendo.Configs/Parser.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace InterstitialConfigTests {

using namespace Brisendo::Advertising;

// Declared ahead because the data class takes its task as a template argument, while the task
// class in turn takes the data class.
class CooldownTask;
class CooldownTaskData final : public InterstitialTaskDataOf<CooldownTask> {
public:
    int Seconds = 0;
    static constexpr auto JsonMembers() {
        // The base list has to be joined in by hand: this static function hides the base's one, so
        // members left out here would not be read.
        return std::tuple_cat(InterstitialTaskData::JsonMembers(), std::tuple{Serialization::Member("Seconds", &CooldownTaskData::Seconds)});
    }
};
class CooldownTask final : public InterstitialTaskOf<CooldownTaskData> {};
class OtherTaskData final : public InterstitialTaskData {};

// Called by the test program's registration (Libraries.cpp), as a library's registration function would.
void RegisterTestTypes() { JETFALL_JSON_TYPE(CooldownTaskData, "InterstitialConfigTests.CooldownTaskData, Tests", InterstitialTaskData); }

GeneralInterstitialConfig Parse(const std::string& text) { return Brisendo::Configs::Parser().ParseJson<GeneralInterstitialConfig>(text); }

TEST(InterstitialConfig, OptionalPartsLeftEmptyOrNullChangeNothing) {
    for (const char* text : {R"({"AttemptNumberToShowAd": 3})", R"({"AttemptNumberToShowAd": 3, "PlacementsForConfigs": null, "Tasks": null})"}) {
        const auto config = Parse(text);
        EXPECT_EQ(config.AttemptNumberToShowAd, 3);
        EXPECT_FALSE(config.PlacementsForConfigs.has_value());
        EXPECT_FALSE(config.Tasks.has_value());
    }
    // An empty object or list does give the optional a value, so it stays distinct from null or a
    // missing member.
    const auto empty = Parse(R"({"AttemptNumberToShowAd": 2, "PlacementsForConfigs": {}, "Tasks": []})");
    EXPECT_TRUE(empty.PlacementsForConfigs->empty());
    EXPECT_TRUE(empty.Tasks->empty());
    EXPECT_EQ(Parse("{}").AttemptNumberToShowAd, 0);
}

TEST(InterstitialConfig, PlacementsAndTasksAreReadWithoutLoss) {
    const auto config = Parse(R"({
        "AttemptNumberToShowAd": 4,
        "PlacementsForConfigs": {"Level_Complete": {"AdvertisementPerHour": 6, "AdvertisementShowRate": 2}},
        "Tasks": [{"$type": "InterstitialConfigTests.CooldownTaskData, Tests", "Seconds": 90}]})");
    EXPECT_EQ(config.PlacementsForConfigs->at("Level_Complete").AdvertisementPerHour, 6);
    EXPECT_EQ(config.PlacementsForConfigs->at("Level_Complete").AdvertisementShowRate, 2);
    ASSERT_EQ(config.Tasks->size(), 1u);
    // The list holds base pointers, so the cast shows that the type name chose the derived class.
    auto data = std::dynamic_pointer_cast<CooldownTaskData>(config.Tasks->front());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Seconds, 90);

    // A task without a kind cannot be made: the kind is abstract.
    EXPECT_THROW(Parse(R"({"Tasks": [{"Seconds": 90}]})"), Serialization::JsonReadError);
}

TEST(InterstitialConfig, TaskDataMakesTasksThatSeeItAsTheirOwnKind) {
    auto data = std::make_shared<CooldownTaskData>();
    data->Seconds = 30;
    auto task = data->GenerateTask();
    EXPECT_EQ(task->TaskData, data);
    ASSERT_EQ(task->Data(), data);
    EXPECT_EQ(task->Data()->Seconds, 30);

    CooldownTask foreign;
    // Data of another kind makes Data() give null instead of a wrongly typed pointer.
    foreign.TaskData = std::make_shared<OtherTaskData>();
    EXPECT_EQ(foreign.Data(), nullptr);

    std::vector<std::string> shown;
    task->TryShowAd("Level_Complete");  // nobody listens: nothing happens
    auto subscription = task->ShowAd.Subscribe([&](std::string placement) { shown.push_back(placement); });
    task->TryShowAd("Level_Complete");
    // One entry only: the call made before the subscription is not replayed.
    EXPECT_THAT(shown, testing::ElementsAre("Level_Complete"));
}

}  // namespace InterstitialConfigTests
