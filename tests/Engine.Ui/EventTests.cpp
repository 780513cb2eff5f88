/*
 * Pins down how an event treats its list of listeners, above all when that list changes while it
 * is being run. Listeners record their calls in local variables, and most tests compare these
 * after one or two invocations. A removal takes effect within the running pass, while an addition
 * waits for the next one. Exceptions reach the caller of Invoke and leave the listeners
 * registered.
 */
#include <Engine/Ui/Event.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Event;
using testing::ElementsAre;

TEST(Event, ListenersRunInOrderWithTheArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    event.AddListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    event.AddListener([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(7, "x");
    EXPECT_THAT(calls, ElementsAre("a7x", "b7x"));
}

TEST(Event, RemovedListenersAreNotCalledAndUnknownIdsAreReported) {
    Event<> event;
    int a = 0, b = 0;
    const auto idA = event.AddListener([&] { ++a; });
    event.AddListener([&] { ++b; });
    EXPECT_TRUE(event.RemoveListener(idA));
    // Removing the same id twice reports false the second time, as does a number that belongs to
    // no listener.
    EXPECT_FALSE(event.RemoveListener(idA));
    EXPECT_FALSE(event.RemoveListener(12345));
    event.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(Event, ChangesDuringAnInvocation) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the listeners and captured by reference, so the first listener sees the
    // ids assigned after it was created.
    Event<>::ListenerId self = 0, later = 0;
    self = event.AddListener([&] {
        calls.push_back("self");
        event.RemoveListener(self);   // removing itself while running
        event.RemoveListener(later);  // a later listener is not reached any more
        event.AddListener([&] { calls.push_back("added"); });
    });
    later = event.AddListener([&] { calls.push_back("later"); });
    event.AddListener([&] { calls.push_back("last"); });

    // The first pass runs self, skips the removed later, reaches last and leaves added for the
    // next pass. Self is gone by then, so added is registered just once.
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("self", "last"));
    calls.clear();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("last", "added"));
}

TEST(Event, RemoveAllDuringAnInvocationStopsTheRest) {
    Event<> event;
    int after = 0;
    event.AddListener([&] { event.RemoveAllListeners(); });
    event.AddListener([&] { ++after; });
    event.Invoke();
    EXPECT_EQ(after, 0);
}

TEST(Event, AListenerMayDestroyTheEventItRuns) {
    auto event = std::make_unique<Event<>>();
    int second = 0;
    // Destroying the event does not cancel the pass, unlike RemoveAllListeners: the second
    // listener still runs. Invoke therefore cannot rely on the event's own storage once a listener
    // has been called.
    event->AddListener([&] { event.reset(); });
    event->AddListener([&] { ++second; });
    event->Invoke();  // must not touch freed memory (the sanitizers watch)
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(second, 1);
}

TEST(Event, AThrowingListenerStopsTheInvocationAndKeepsTheList) {
    Event<> event;
    int calls = 0;
    bool fail = true;
    event.AddListener([&] {
        if (fail) throw std::runtime_error("listener failed");
    });
    event.AddListener([&] { ++calls; });
    // The exception leaves Invoke before the counting listener is reached. With the failure
    // switched off, the same two listeners run again without being re-added.
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, 0);
    fail = false;
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST(Event, AnEmptyListenerIsRefused) {
    Event<> event;
    EXPECT_THROW(event.AddListener(nullptr), std::invalid_argument);
    EXPECT_EQ(event.listenerCount(), 0u);
}

}  // namespace
