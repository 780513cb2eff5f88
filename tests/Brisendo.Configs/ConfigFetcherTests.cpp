/*
 * Checks the fetcher's life cycle: optional defaults, one start, then an end by answer, failure,
 * cancellation or time-out, after which its values stay fixed. A scripted source decides when and
 * how the fetch ends, and a task completed by the test stands for the time-out delay. Completion
 * is handled on other threads, so tests call Wait or poll the waiting task before reading values.
 * Two separate conditions make values readable, being loaded and having timed out, and several
 * tests check one without the other.
 */
#include "ConfigsTestSupport.h"

#include <Brisendo.Configs/ConfigFetcher.h>

#include <AsyncTools/TaskCompletionSource.h>
#include <TestSupport/LogCapture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using Brisendo::Configs::ConfigFetcher;
using Brisendo::Configs::ConfigFetcherStateError;
using Brisendo::Configs::ConfigKeyNotFoundError;
using Brisendo::Configs::ConfigPairs;
using ConfigsTests::TestServiceWrapper;
using ConfigsTests::WaitUntil;
using testing::HasSubstr;

// Shared by a second StartFetching and by a SetDefault that comes after the start. Tests compare
// the whole text, spacing included, so any rewording must be made here too.
const char* const kStartedTwice =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code could be already "
    "using the values provided by the first run. Hence getting other values will lead to inconsistencies in config values.";
// Expected from both getters before the start, during the fetch, and after a failure that had no
// defaults to fall back on.
const char* const kNotLoaded =
    "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to finish.Providing "
    "you with default values here may lead to inconsistencies between default and server-config values!";

// Turns the outcome into a string, so that an action which wrongly succeeds shows up as "<no
// error>" in the failed comparison.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "<no error>";
}

using ConfigsTests::LoadedFetcher;

TEST(ConfigFetcher, KeysAreStoredLowerCaseAndFoundWhateverTheirCase) {
    auto fetcher = LoadedFetcher({{"Constants", "{\"a\":1}"}, {"floor_hardness", "{}"}});
    EXPECT_TRUE(fetcher->IsLoaded());
    EXPECT_EQ(fetcher->GetConfigOf("constants"), "{\"a\":1}");
    EXPECT_EQ(fetcher->GetConfigOf("CONSTANTS"), "{\"a\":1}");
    EXPECT_EQ(fetcher->GetConfigOf("Floor_Hardness"), "{}");
    EXPECT_EQ(fetcher->GetAllConfigPairs(), (ConfigPairs{{"constants", "{\"a\":1}"}, {"floor_hardness", "{}"}}));
}

TEST(ConfigFetcher, MissingKeyNamesTheSortedKeys) {
    auto fetcher = LoadedFetcher({{"debug", "{}"}, {"constants", "{}"}, {"floor_hardness", "{}"}});
    // The message quotes the key in lower case, as it was looked up, and lists the keys
    // alphabetically although they were supplied with debug first.
    EXPECT_THAT([&] { fetcher->GetConfigOf("Foo"); },
                testing::ThrowsMessage<ConfigKeyNotFoundError>(
                    testing::StrEq("Config of foo wasn't found. Available configs are: constants, debug, floor_hardness")));
}

TEST(ConfigFetcher, MultiConfigJoinsTheArraysOfEveryKeyWithThePrefix) {
    // The pieces cover each form an entry may take: items_a gives 1,2 and items_b gives 3 once its
    // surrounding blanks and line end are trimmed. The blank, the empty and the "[ ]" entries add
    // nothing, not even a comma, and "other" lacks the prefix.
    auto fetcher = LoadedFetcher({{"items_a", "[1,2]"}, {"other", "[9]"}, {"items_b", "  [3] \r\n"}, {"items_c", "   "},
                                  {"items_d", ""}, {"items_e", "[ ]"}});
    EXPECT_EQ(fetcher->GetMultiConfigOf("items"), "[1,2,3]");
    // A full key is also a prefix of itself, and the prefix is lowered like a key. A prefix that
    // matches nothing gives an empty array and no exception.
    EXPECT_EQ(fetcher->GetMultiConfigOf("ITEMS_B"), "[3]");
    EXPECT_EQ(fetcher->GetMultiConfigOf("missing"), "[]");
}

TEST(ConfigFetcher, DefaultsAreLoweredAndALaterPairReplacesAnEarlierOne) {
    ConfigFetcher fetcher(std::make_shared<TestServiceWrapper>());
    // Both spellings lower to jump, so the second value, 2, replaces the first, while the entry
    // keeps its place ahead of debug.
    fetcher.SetDefault({{"Jump", "1"}, {"JUMP", "2"}, {"debug", "3"}});
    EXPECT_EQ(fetcher.GetAllConfigPairs(), (ConfigPairs{{"jump", "2"}, {"debug", "3"}}));
}

TEST(ConfigFetcher, FetchedValuesReplaceDefaults) {
    auto wrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{{"Jump", "remote"}});
    ConfigFetcher fetcher(wrapper);
    // Fetched pairs are merged into the defaults key by key: "Jump" from the source lowers to jump
    // and replaces it, while debug, which the source does not have, keeps its local value.
    fetcher.SetDefault({{"jump", "local"}, {"debug", "local"}});
    fetcher.StartFetching();
    fetcher.Wait();
    EXPECT_TRUE(wrapper->applied);
    EXPECT_EQ(fetcher.GetConfigOf("jump"), "remote");
    EXPECT_EQ(fetcher.GetConfigOf("debug"), "local");
}

TEST(ConfigFetcher, UsedOutOfOrder) {
    ConfigFetcher fetcher(std::make_shared<TestServiceWrapper>(ConfigPairs{}, TestServiceWrapper::Mode::AnswerLater));
    EXPECT_EQ(MessageOf([&] { fetcher.Wait(); }), "You should call StartFetching first");
    // The delay passed in is already complete, yet the missing start is reported first; a time-out
    // cannot stand in for a fetch.
    EXPECT_EQ(MessageOf([&] { fetcher.WaitFor(AsyncTools::CompletedTask()); }), "You should call StartFetching first");
    EXPECT_EQ(MessageOf([&] { fetcher.GetConfigOf("a"); }), kNotLoaded);
    EXPECT_EQ(MessageOf([&] { fetcher.GetMultiConfigOf("a"); }), kNotLoaded);

    fetcher.StartFetching();
    EXPECT_EQ(MessageOf([&] { fetcher.StartFetching(); }), kStartedTwice);
    EXPECT_EQ(MessageOf([&] { fetcher.SetDefault({{"a", "b"}}); }), kStartedTwice);
    EXPECT_THROW(fetcher.StartFetching(), ConfigFetcherStateError);
    // Still fetching: values are not usable yet.
    EXPECT_EQ(MessageOf([&] { fetcher.GetConfigOf("a"); }), kNotLoaded);
}

TEST(ConfigFetcher, LogsTheEndOfTheFetchAndEveryLoadedFlag) {
    TestSupport::LogCapture log;
    auto fetcher = LoadedFetcher({{"a", "1"}});
    // ElementsAre requires exactly these lines in this order, so any extra log line on the
    // successful path breaks the test.
    EXPECT_THAT(log.texts(), testing::ElementsAre("Fetch over.", "Setting Fetcher IsLoaded to True"));
}

TEST(ConfigFetcher, FailedOrCanceledFetches) {
    struct Case {
        const char* name;
        // Doubles as the choice of mode: a null function selects ThrowOnFetch, any other selects
        // AnswerLater and is called after the start.
        std::function<void(TestServiceWrapper&)> end;  // null: FetchAsync throws
        bool withDefaults;
        const char* errorLine;
        // A cancellation carries no exception, so the source's LogExceptionDetails is expected
        // once in the other cases and not at all in that one.
        bool sourceLogsDetails;
    };
    const Case cases[] = {
        {"failed", [](TestServiceWrapper& w) { w.Fail("server down"); }, false,
         "Remote config loading error: canceled = False, faulted = True, timedOut = False", true},
        {"failed, defaults", [](TestServiceWrapper& w) { w.Fail("server down"); }, true,
         "Remote config loading error: canceled = False, faulted = True, timedOut = False", true},
        {"canceled, defaults", [](TestServiceWrapper& w) { w.Cancel(); }, true,
         "Remote config loading error: canceled = True, faulted = False, timedOut = False", false},
        {"throws", nullptr, true, "Remote config loading error: canceled = False, faulted = True, timedOut = False", true},
        {"keys fail", [](TestServiceWrapper& w) {
             // Must be set before Answer, since a worker may ask for the keys as soon as the
             // source has answered.
             w.failKeys = true;
             w.Answer();
         },
         true, "Remote config loading error: canceled = False, faulted = True, timedOut = False", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        auto wrapper = std::make_shared<TestServiceWrapper>(
            ConfigPairs{{"a", "remote"}}, c.end ? TestServiceWrapper::Mode::AnswerLater : TestServiceWrapper::Mode::ThrowOnFetch);
        ConfigFetcher fetcher(wrapper);
        if (c.withDefaults) fetcher.SetDefault({{"a", "default"}});
        fetcher.StartFetching();
        if (c.end) c.end(*wrapper);
        fetcher.Wait();

        EXPECT_TRUE(log.Contains(c.errorLine));
        EXPECT_EQ(wrapper->details().size(), c.sourceLogsDetails ? 1u : 0u);
        // After a failure only defaults can make the fetcher loaded; without them it stays
        // unloaded even though the fetch has ended.
        EXPECT_EQ(fetcher.IsLoaded(), c.withDefaults);
        if (c.withDefaults) {
            // The defaults stay whole and usable.
            EXPECT_EQ(fetcher.GetConfigOf("a"), "default");
            EXPECT_TRUE(log.Contains("Setting Fetcher IsLoaded to True"));
        } else {
            EXPECT_EQ(MessageOf([&] { fetcher.GetConfigOf("a"); }), kNotLoaded);
        }
    }
}

TEST(ConfigFetcher, WaitForCompletesAtOnceWhenAlreadyLoaded) {
    TestSupport::LogCapture log;
    auto fetcher = LoadedFetcher({{"a", "1"}});
    // Its task is never completed, so the wait can only end through the check for an already
    // loaded fetcher.
    AsyncTools::TaskCompletionSource<void> neverEnds;
    auto waiting = fetcher->WaitFor(neverEnds.GetTask());
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(log.Contains("Configs are already loaded, not waiting."));
}

TEST(ConfigFetcher, WaitForEndsWithTheFetch) {
    auto wrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{{"a", "remote"}}, TestServiceWrapper::Mode::AnswerLater);
    ConfigFetcher fetcher(wrapper);
    fetcher.SetDefault({{"a", "default"}});
    fetcher.StartFetching();
    AsyncTools::TaskCompletionSource<void> delay;
    auto waiting = fetcher.WaitFor(delay.GetTask());
    EXPECT_FALSE(waiting.IsCompleted());
    wrapper->Answer();
    ASSERT_TRUE(WaitUntil([&] { return waiting.IsCompleted(); }));
    EXPECT_EQ(fetcher.GetConfigOf("a"), "remote");
    // The delay ending later changes nothing.
    TestSupport::LogCapture log;
    delay.SetResult();
    // The test expects nothing to happen, which cannot be polled for, so it gives a worker 20 ms
    // in which a wrong reaction would appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(log.Contains("Configs fetching timeout reached."));
    EXPECT_EQ(fetcher.GetConfigOf("a"), "remote");
}

TEST(ConfigFetcher, TimeOutMakesTheDefaultsFinalAndLateValuesAreIgnored) {
    TestSupport::LogCapture log;
    auto wrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{{"a", "late"}, {"b", "late"}}, TestServiceWrapper::Mode::AnswerLater);
    ConfigFetcher fetcher(wrapper);
    fetcher.SetDefault({{"a", "default"}});
    fetcher.StartFetching();
    AsyncTools::TaskCompletionSource<void> delay;
    auto waiting = fetcher.WaitFor(delay.GetTask());
    delay.SetResult();
    ASSERT_TRUE(WaitUntil([&] { return waiting.IsCompleted(); }));
    EXPECT_TRUE(log.Contains("Configs fetching timeout reached."));
    // A time-out is recorded apart from being loaded: the flag stays false, yet the getters stop
    // refusing.
    EXPECT_FALSE(fetcher.IsLoaded());
    // Timed out: the defaults are served although the fetch never ended.
    EXPECT_EQ(fetcher.GetConfigOf("a"), "default");

    wrapper->Answer();
    fetcher.Wait();
    EXPECT_TRUE(log.Contains("Remote config loading error: canceled = False, faulted = False, timedOut = True"));
    EXPECT_EQ(fetcher.GetConfigOf("a"), "default");
    // Key b exists only in the late answer, so finding it would mean that late pairs had been
    // merged into the final defaults.
    EXPECT_THROW(fetcher.GetConfigOf("b"), ConfigKeyNotFoundError);
    // The late answer is dropped before ApplyFetched, so the source is not told to activate it
    // either.
    EXPECT_FALSE(wrapper->applied);
}

TEST(ConfigFetcher, TimeOutWithoutDefaultsLeavesNothingButStillAnswers) {
    auto wrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{{"a", "late"}}, TestServiceWrapper::Mode::AnswerLater);
    ConfigFetcher fetcher(wrapper);
    fetcher.StartFetching();
    // With a completed task as the delay the time-out is due at once, while the source is still
    // pending.
    auto waiting = fetcher.WaitFor(AsyncTools::CompletedTask());
    ASSERT_TRUE(WaitUntil([&] { return waiting.IsCompleted(); }));
    // The getter now fails on the missing key and no longer on the loading state; with no
    // defaults, its list of available keys is empty.
    EXPECT_THAT(MessageOf([&] { fetcher.GetConfigOf("a"); }), HasSubstr("Available configs are: "));
}

// The completion and the time-out end together, from two threads: whichever is recorded first
// decides, and a waiter never sees a mixture or a fetcher that is neither loaded nor timed out.
TEST(ConfigFetcher, CompletionAndTimeOutRacingGiveOneConsistentOutcome) {
    int fetchedWins = 0;
    int timeOutWins = 0;
    // One round shows only one interleaving, so the race is repeated, with 20 keys in each round
    // to make a partly merged set visible.
    for (int round = 0; round < 200; ++round) {
        TestSupport::LogCapture log;
        ConfigPairs remote;
        for (int i = 0; i < 20; ++i) remote.emplace_back("k" + std::to_string(i), "remote");
        auto wrapper = std::make_shared<TestServiceWrapper>(remote, TestServiceWrapper::Mode::AnswerLater);
        ConfigFetcher fetcher(wrapper);
        ConfigPairs defaults;
        for (int i = 0; i < 20; ++i) defaults.emplace_back("k" + std::to_string(i), "default");
        fetcher.SetDefault(defaults);
        fetcher.StartFetching();
        AsyncTools::TaskCompletionSource<void> delay;
        auto waiting = fetcher.WaitFor(delay.GetTask());

        std::thread answer([&] { wrapper->Answer(); });
        std::thread expire([&] { delay.SetResult(); });
        // Both threads are joined before the next ASSERT, which leaves the test body on failure;
        // destroying a thread still joinable would end the process.
        answer.join();
        expire.join();
        ASSERT_TRUE(WaitUntil([&] { return waiting.IsCompleted(); }));

        const bool timedOut = log.Contains("Configs fetching timeout reached.");
        // The time-out line in the log tells who won, and then all 20 keys must carry that side's
        // value.
        const std::string expected = timedOut ? "default" : "remote";
        for (int i = 0; i < 20; ++i) ASSERT_EQ(fetcher.GetConfigOf("k" + std::to_string(i)), expected) << "round " << round;
        (timedOut ? timeOutWins : fetchedWins) += 1;
        // Lets the fetch's handler finish even if it lost, then reads everything again to show
        // that the loser changed nothing.
        fetcher.Wait();
        for (int i = 0; i < 20; ++i) ASSERT_EQ(fetcher.GetConfigOf("k" + std::to_string(i)), expected) << "round " << round;
    }
    // How the wins are shared depends on thread scheduling, so only the sum is checked.
    EXPECT_EQ(fetchedWins + timeOutWins, 200);
}

TEST(ConfigFetcher, AFetchThatNeverEndsOutlivesNothing) {
    // Dropping the fetcher and the source while the fetch is pending must neither crash nor leak
    // (the leak checker of the sanitized build watches this).
    auto wrapper = std::make_shared<TestServiceWrapper>(ConfigPairs{}, TestServiceWrapper::Mode::AnswerLater);
    auto fetcher = std::make_shared<ConfigFetcher>(wrapper);
    fetcher->StartFetching();
    AsyncTools::TaskCompletionSource<void> delay;
    auto waiting = fetcher->WaitFor(delay.GetTask());
    // The test still holds the source and the delay, so both end after the fetcher is gone, and
    // the task already handed out must complete all the same.
    fetcher.reset();
    wrapper->Answer();
    delay.SetResult();
    ASSERT_TRUE(WaitUntil([&] { return waiting.IsCompleted(); }));
}

}  // namespace
