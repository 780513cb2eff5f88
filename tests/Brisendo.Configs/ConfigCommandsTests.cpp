/*
 * Runs the start-up commands that fetch and apply configurations on real fetchers, with both
 * sources scripted by the test. Start builds the objects, binds them and dispatches a sequence of
 * init, apply and a marker step; the tests then advance simulated frames and check the marker
 * count and the filled objects. Level tells where a value came from: 0 was never filled, 1 is the
 * backup, 2 the main source. Worker threads run in real time and frames in simulated time, so a
 * test expecting an answer waits for it before stepping on.
 */
#include "ConfigsTestSupport.h"

#include <Brisendo.Configs/ApplyFetchedConfigsCommand.h>
#include <Brisendo.Configs/ConfigTypeFiller.h>
#include <Brisendo.Configs/ConfigurableProvider.h>
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/InitConfigsFetchingCommand.h>
#include <Brisendo.Configs/Parser.h>

#include <AsyncTools/AsyncTools.h>
#include <Engine/Runtime.h>
#include <Inject/CommandBinder.h>
#include <TestSupport/LogCapture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ConfigCommandsTests {

using namespace Brisendo::Configs;
using ConfigsTests::TestServiceWrapper;
using ConfigsTests::WaitUntil;

struct Value {
    int Level = 0;
    static constexpr auto JsonMembers() { return std::tuple{Serialization::Member("Level", &Value::Level)}; }
};

struct FirstConfig {
    Value First;
    static std::vector<ConfigPropertyInfo> ConfigProperties() { return {ConfigJsonProperty("First", &FirstConfig::First, {.Key = "first"})}; }
};
// Lists no configuration properties, so its one effect on a pass is the exception from
// PostProcess.
struct FailingConfig : IPostProcessable {
    void PostProcess() override { throw std::runtime_error("post-processing failed"); }
};
struct LastConfig {
    Value Last;
    static std::vector<ConfigPropertyInfo> ConfigProperties() { return {ConfigJsonProperty("Last", &LastConfig::Last, {.Key = "last"})}; }
};

struct StartSequence : Inject::Signal<> {};

// The sequence creates the command from its type and leaves the test no instance to ask, so the
// count is static. It outlives a single test, which is why SetUp puts it back to 0.
int& MarkerRuns() {
    static int runs = 0;
    return runs;
}
// The step after the configuration in the start-up sequence.
struct NextStepCommand : Inject::Command {
    void Execute() override { ++MarkerRuns(); }
};

class ConfigCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        AsyncTools::Initialize();  // the fetch's answer comes back to the main thread through it
        MarkerRuns() = 0;
        localWrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{{"first", R"({"Level": 1})"}, {"last", R"({"Level": 1})"}});
    }
    void Start(TestServiceWrapper::Mode remoteMode, std::vector<ConfigurableObject> objects) {
        remoteWrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{{"first", R"({"Level": 2})"}, {"last", R"({"Level": 2})"}}, remoteMode);
        local = std::make_shared<ConfigFetcher>(localWrapper);
        remote = std::make_shared<ConfigFetcher>(remoteWrapper);
        // The first argument is the preferred source and the second the fallback; swapping them
        // would make the backup's Level 1 win over a fetched 2.
        auto applier = std::make_shared<BackedUpConfigApplier>(remote, local);
        binder.Bind<IConfigFetcher>().ToValue(remote).ToName(BindingName(FetcherOrigin::Remote));
        binder.Bind<IConfigFetcher>().ToValue(local).ToName(BindingName(FetcherOrigin::Local));
        binder.Bind<ConfigTypeFiller>().ToValue(std::make_shared<ConfigTypeFiller>(
            std::make_shared<ConfigPropertyFillerFactory>(applier, std::make_shared<Parser>()), std::make_shared<PostProcessorsFactory>()));
        auto provider = std::make_shared<ConfigurableProvider>();
        // Objects are configured in the order they are added, which the test with the failing
        // object relies on.
        for (const auto& object : objects) provider->AddObjectToConfigure(object);
        binder.Bind<IConfigurableProvider>().ToValue(provider);

        // InSequence holds each command back until the one before it has finished, so the marker
        // count stays 0 for as long as the apply step is waiting.
        commands.Bind<StartSequence>().To<InitConfigsFetchingCommand>().To<ApplyFetchedConfigsCommand>().To<NextStepCommand>().InSequence();
        binder.GetInstance<StartSequence>()->Dispatch();
    }

    // Steps frames of 1/60 s of simulated real time until the condition holds; the frame count it took.
    int StepUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        // The default limit of 2000 frames is about 33 simulated seconds, well past the
        // five-second time-out. Reaching it raises no failure here, so callers check the marker
        // count afterwards.
        int frames = 0;
        while (!condition() && frames < maxFrames) {
            ConfigsTests::FrameAfterTheWorkers(runtime);
            ++frames;
        }
        return frames;
    }
    void StepFrames(int frames) {
        // Unlike StepUntil, this does not wait for the workers, so it suits spans in which no
        // answer is on its way.
        for (int i = 0; i < frames; ++i) runtime.RunFrame(1.f / 60);
    }

    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    // Keeps to the binder, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    Inject::CommandBinder commands{binder};
    std::shared_ptr<TestServiceWrapper> localWrapper;
    std::shared_ptr<TestServiceWrapper> remoteWrapper;
    std::shared_ptr<ConfigFetcher> local;
    std::shared_ptr<ConfigFetcher> remote;
};

TEST_F(ConfigCommandsTest, InitReadsTheBackupAtOnceAndStartsTheMainSourceWithItsValuesAsDefaults) {
    TestSupport::LogCapture log;
    Start(TestServiceWrapper::Mode::AnswerLater, {});
    // The first line of the command itself (the sequence logs each step before running it).
    std::vector<std::string> ownLines;
    for (const auto& line : log.texts()) {
        if (line.rfind("Sequence step: ", 0) != 0) ownLines.push_back(line);
    }
    ASSERT_FALSE(ownLines.empty());
    EXPECT_EQ(ownLines.front(), "Init config fetching command");
    EXPECT_TRUE(local->IsLoaded());
    EXPECT_EQ(remoteWrapper->fetchCalls, 1);
    // The init command has handed the backup's pairs to the main fetcher as defaults, so both list
    // Level 1 while the remote answer is still pending.
    EXPECT_EQ(remote->GetAllConfigPairs(), local->GetAllConfigPairs());
    EXPECT_FALSE(remote->IsLoaded());
    EXPECT_EQ(MarkerRuns(), 0);
    remoteWrapper->Answer();
    ASSERT_TRUE(WaitUntil([&] { return remote->IsLoaded(); }));
}

TEST_F(ConfigCommandsTest, AppliesTheMainSourceOnceItHasAnswered) {
    auto first = std::make_shared<FirstConfig>();
    Start(TestServiceWrapper::Mode::AnswerAtOnce, {first});
    // No frame runs during this wait, so however slow the worker threads are, the simulated clock
    // gets no nearer to the time-out.
    ASSERT_TRUE(WaitUntil([&] { return remote->IsLoaded(); }));
    StepUntil([] { return MarkerRuns() > 0; });
    EXPECT_EQ(MarkerRuns(), 1);
    EXPECT_EQ(first->First.Level, 2);
}

TEST_F(ConfigCommandsTest, HoldsTheSequenceUntilASlowSourceAnswers) {
    TestSupport::LogCapture log;
    auto first = std::make_shared<FirstConfig>();
    Start(TestServiceWrapper::Mode::AnswerLater, {first});
    StepFrames(150);  // 2.5 s
    EXPECT_EQ(MarkerRuns(), 0);
    EXPECT_EQ(first->First.Level, 0);

    remoteWrapper->Answer();
    ASSERT_TRUE(WaitUntil([&] { return remote->IsLoaded(); }));
    StepUntil([] { return MarkerRuns() > 0; });
    EXPECT_EQ(MarkerRuns(), 1);
    EXPECT_EQ(first->First.Level, 2);
    // The 150 frames used up 2.5 s and the answer needs few more, so the sequence must have gone
    // on because of the answer and not the time-out.
    EXPECT_LT(runtime.time().realtimeSinceStartup, 5.0);
    EXPECT_FALSE(log.Contains("Configs fetching timeout reached."));
}

TEST_F(ConfigCommandsTest, ASourceThatNeverAnswersIsGivenFiveSecondsThenTheBackupValuesAreApplied) {
    TestSupport::LogCapture log;
    auto first = std::make_shared<FirstConfig>();
    Start(TestServiceWrapper::Mode::AnswerLater, {first});
    // 294 frames of 1/60 s stop six frames short of the limit, close enough to catch a time-out
    // that fires early.
    StepFrames(294);  // 4.9 s
    EXPECT_EQ(MarkerRuns(), 0);
    EXPECT_FALSE(log.Contains("Configs fetching timeout reached."));

    StepUntil([] { return MarkerRuns() > 0; });
    EXPECT_EQ(MarkerRuns(), 1);
    EXPECT_GE(runtime.time().realtimeSinceStartup, 5.0);
    EXPECT_TRUE(log.Contains("Configs fetching timeout reached."));
    EXPECT_EQ(first->First.Level, 1);

    // The answer that comes after the time-out changes nothing.
    remoteWrapper->Answer();
    // Returns once the late answer has been handled, so the log line checked next is already
    // written.
    remote->Wait();
    EXPECT_TRUE(log.Contains("Remote config loading error: canceled = False, faulted = False, timedOut = True"));
    EXPECT_EQ(remote->GetConfigOf("first"), R"({"Level": 1})");
    StepFrames(10);
    EXPECT_EQ(first->First.Level, 1);
    EXPECT_EQ(MarkerRuns(), 1);
}

TEST_F(ConfigCommandsTest, AnObjectsPostProcessingErrorStopsTheLaterObjectsButNotTheSequence) {
    TestSupport::LogCapture log;
    auto first = std::make_shared<FirstConfig>();
    auto last = std::make_shared<LastConfig>();
    Start(TestServiceWrapper::Mode::AnswerAtOnce, {first, std::make_shared<FailingConfig>(), last});
    ASSERT_TRUE(WaitUntil([&] { return remote->IsLoaded(); }));
    StepUntil([] { return MarkerRuns() > 0; });
    EXPECT_EQ(MarkerRuns(), 1);
    EXPECT_EQ(first->First.Level, 2);
    // The main source does hold Level 2 for this object; 0 shows that the pass ended at the
    // failing object before reaching it.
    EXPECT_EQ(last->Last.Level, 0);
    EXPECT_TRUE(log.Contains("post-processing failed"));
}

TEST_F(ConfigCommandsTest, AFailedMainSourceFallsBackToTheBackupValues) {
    TestSupport::LogCapture log;
    auto first = std::make_shared<FirstConfig>();
    Start(TestServiceWrapper::Mode::ThrowOnFetch, {first});
    // A failed fetch still ends as loaded here, because the backup's pairs were set as defaults
    // before it started.
    ASSERT_TRUE(WaitUntil([&] { return remote->IsLoaded(); }));
    StepUntil([] { return MarkerRuns() > 0; });
    EXPECT_EQ(MarkerRuns(), 1);
    EXPECT_EQ(first->First.Level, 1);
    EXPECT_TRUE(log.Contains("Remote config loading error: canceled = False, faulted = True, timedOut = False"));
}

}  // namespace ConfigCommandsTests
