/*
 * Checks how observable values and lists tell their listeners about changes. Set stores the value
 * and calls the listeners before it returns, in the order they subscribed, so the tests read the
 * results straight away. A listener stays attached as long as its subscription object does;
 * resetting or replacing that object detaches it.
 */
#include <Binding/Observable.h>
#include <Binding/ObservableList.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Binding::ListChange;
using Binding::Observable;
using Binding::ObservableList;
using testing::ElementsAre;

TEST(Observable, ListenersHearEachRealChangeInOrderAndNothingAfterUnsubscribing) {
    Observable<int> value(1);
    std::vector<std::string> heard;
    auto first = value.Subscribe([&](const int& v) { heard.push_back("first " + std::to_string(v)); });
    auto second = value.Subscribe([&](const int& v) { heard.push_back("second " + std::to_string(v)); });

    // Set returns whether the value changed. The equal value that follows returns false and adds
    // nothing to heard.
    EXPECT_TRUE(value.Set(2));
    EXPECT_FALSE(value.Set(2)) << "the same value again is no change";
    first.Reset();
    value = 3;

    EXPECT_EQ(value.Get(), 3);
    EXPECT_THAT(heard, ElementsAre("first 2", "second 2", "second 3"));
    // Assigning an empty subscription drops the old one, with the same effect as Reset.
    second = {};
    value.Set(4);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(value.listenerCount(), 0u);
}

TEST(Observable, AThrowingListenerDoesNotKeepTheOthersOrTheValueBack) {
    Observable<std::string> value;
    std::optional<std::string> heard;
    // It subscribes first, so its exception comes before the second listener's turn and would
    // silence it if it were let through.
    auto failing = value.Subscribe([](const std::string&) { throw std::runtime_error("broken view"); });
    auto listening = value.Subscribe([&](const std::string& v) { heard = v; });
    EXPECT_NO_THROW(value.Set("coins"));
    EXPECT_EQ(value.Get(), "coins");
    EXPECT_EQ(heard, "coins");
}

TEST(Observable, AListenerRemovedByAnotherDuringTheAnnouncementIsNotCalled) {
    Observable<int> value;
    int laterCalls = 0;
    // Declared ahead of both listeners because the first one captures it by reference and resets
    // it in the middle of an announcement. The removed listener was next in line, so the walk over
    // the listeners has to notice the removal.
    Inject::Subscription later;
    auto first = value.Subscribe([&](const int&) { later.Reset(); });
    later = value.Subscribe([&](const int&) { ++laterCalls; });
    value.Set(5);
    EXPECT_EQ(laterCalls, 0);
}

TEST(ObservableList, AdditionsAndClearingAreAnnouncedWithTheirIndex) {
    ObservableList<std::string> list;
    std::vector<ListChange> heard;
    auto subscription = list.Subscribe([&](const ListChange& change) { heard.push_back(change); });
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(list[1], "b");
    EXPECT_THROW(list[2], std::out_of_range);
    list.Clear();
    EXPECT_TRUE(list.empty());
    // Indices are the positions at the time of adding, 0 then 1; Cleared carries 0.
    EXPECT_THAT(heard,
                ElementsAre(ListChange{ListChange::Kind::Added, 0}, ListChange{ListChange::Kind::Added, 1},
                            ListChange{ListChange::Kind::Cleared, 0}));
}

}  // namespace
