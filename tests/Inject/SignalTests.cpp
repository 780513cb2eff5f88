/*
 * Pins down how a signal treats its listeners: the order of calls, changes to the list in the
 * middle of a dispatch, listeners that throw, and subscriptions that end before or after the
 * signal. Dispatch calls the listeners before it returns, so the tests compare what was recorded
 * straight afterwards. The listeners capture the tests' local variables by reference, so those
 * must outlive the last dispatch.
 */
#include <Inject/Signal.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using ::testing::ElementsAre;
using Inject::ListenerId;
using Inject::Signal;

namespace {

TEST(SignalTest, ListenersRunInSubscriptionOrderWithTheArguments) {
    Signal<int, std::string> signal;
    std::vector<std::string> calls;
    signal.AddListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    signal.AddListener([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    signal.Dispatch(1, "x");
    signal.Dispatch(2, "y");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1x", "a2y", "b2y"));
}

TEST(SignalTest, ListenerAddedDuringADispatchWaitsForTheNextOne) {
    Signal<> signal;
    std::vector<std::string> calls;
    signal.AddListener([&] {
        calls.push_back("first");
        // True in the first call alone: in the second dispatch the vector already holds two
        // entries, so no further listener is added.
        if (calls.size() == 1) signal.AddListener([&] { calls.push_back("added"); });
    });
    signal.Dispatch();
    EXPECT_THAT(calls, ElementsAre("first"));
    signal.Dispatch();
    EXPECT_THAT(calls, ElementsAre("first", "first", "added"));
}

TEST(SignalTest, ListenerRemovedDuringADispatchIsNotCalledAfterItsRemoval) {
    Signal<> signal;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures both by reference; the ids get their real
    // values before Dispatch runs it.
    ListenerId second = 0;
    ListenerId self = 0;
    self = signal.AddListener([&] {
        calls.push_back("remover");
        signal.RemoveListener(second);
        signal.RemoveListener(self);  // removing itself mid-call is safe
    });
    second = signal.AddListener([&] { calls.push_back("second"); });
    signal.AddListener([&] { calls.push_back("third"); });
    signal.Dispatch();
    signal.Dispatch();
    // The first dispatch gives "remover" and "third", the second just "third". Removing the
    // running listener must not make the loop skip the one after the removed pair.
    EXPECT_THAT(calls, ElementsAre("remover", "third", "third"));
    EXPECT_EQ(signal.listenerCount(), 1u);
}

TEST(SignalTest, SubscriptionRemovesItsListenerWhenItGoesAndOutlivingTheSignalIsSafe) {
    auto signal = std::make_unique<Signal<int>>();
    int total = 0;
    {
        auto subscription = signal->Subscribe([&](int n) { total += n; });
        signal->Dispatch(5);
    }
    signal->Dispatch(5);
    // The second dispatch comes after the subscription's block has ended; a listener left behind
    // would make this 10.
    EXPECT_EQ(total, 5);
    EXPECT_EQ(signal->listenerCount(), 0u);
    auto late = signal->Subscribe([&](int n) { total += n; });
    signal.reset();
    late.Reset();  // the signal is gone: nothing to remove, no crash
}

// A type of its own gives the log a readable signal name to report.
struct Scored : Signal<int> {};

TEST(SignalTest, AThrowingListenerIsLoggedAndTheOthersAreStillCalled) {
    TestSupport::LogCapture log;
    Scored signal;
    std::vector<std::string> calls;
    signal.AddListener([&](int n) { calls.push_back("before" + std::to_string(n)); });
    signal.AddListener([&](int) { throw std::runtime_error("boom"); });
    signal.AddListener([&](int) { throw 42; });  // not even an exception class
    signal.AddListener([&](int n) { calls.push_back("after" + std::to_string(n)); });
    EXPECT_NO_THROW(signal.Dispatch(1));
    EXPECT_NO_THROW(signal.Dispatch(2));
    EXPECT_THAT(calls, ElementsAre("before1", "after1", "before2", "after2"));
    // Throwing does not unsubscribe a listener: both failing ones are still there and are called
    // again by the second dispatch.
    EXPECT_EQ(signal.listenerCount(), 4u);
    EXPECT_TRUE(log.ContainsPart("Exception in listener of Scored: boom"));
    EXPECT_TRUE(log.ContainsPart("Exception in listener of Scored: unknown error"));
}

}  // namespace
