/*
 * Checks how the rewarder pays rewards out, at once or when a flight ends, and what it asks of the
 * save system and the view meanwhile. A flying reward gets a pending id and a save request first,
 * is handed to the view, and is credited by the completion the view calls. The tests count coins,
 * wallet announcements, pop-ups and save requests, so both a lost and a doubled payment show.
 * Later tests cover failing views, listeners and rewards, the pending-id methods, the look at
 * pending rewards after the game starts, and the rewarder's own save record.
 */
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveModel.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Inject/InjectionError.h>
#include <gmock/gmock.h>

#include <TestSupport/LogCapture.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "RewardsTestSupport.h"

namespace RewardsTests {
namespace {

using testing::ElementsAre;

// The 36-character text form of a random GUID: lower-case hex in groups of 8-4-4-4-12, version 4,
// RFC 4122 variant.
bool IsGuid(const std::string& text) {
    // Has to come first: the fixed indexes 14 and 19 below rely on the length.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens follow from the group lengths: 8, then 8 + 1 + 4 = 13, 13 + 1 + 4 = 18 and
        // 18 + 1 + 4 = 23.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f');
        if (hyphen ? text[i] != '-' : !hex) return false;
    }
    // Index 14 opens the third group and holds the version. Index 19 opens the fourth, where the
    // variant's top bits 10 leave just 8, 9, a and b.
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

// Compares exactly, which suits positions copied straight from pointer coordinates without
// arithmetic.
void ExpectAt(const OptionalPosition& position, Engine::Vector3 expected) {
    EXPECT_TRUE(position.Activated);
    EXPECT_EQ(position.Position, expected);
}

struct AtOnceCase {
    const char* name;
    bool forceSave;
    // Requests expected in total: a plain reward makes one when it is given, and a forced save
    // adds a second.
    int saveRequests;
};
void PrintTo(const AtOnceCase& c, std::ostream* os) { *os << c.name; }

class RewardAtOnceTest : public testing::TestWithParam<AtOnceCase> {};

TEST_P(RewardAtOnceTest, GrowsTheWalletAtOnceWithItsSaveRequests) {
    // No visual rewarder: nothing flies and no pop-up is asked for, so none is needed.
    RewardsContext context(false);
    context.rewarder()->GiveReward(
        RewardsContext::AtOnce(RewardsContext::CoinReward(25, "Floor_3", GetParam().forceSave)));
    EXPECT_EQ(context.coins(), Amount(25));
    ASSERT_EQ(context.announced.size(), 1u);
    EXPECT_EQ(context.announced[0].TransactionInfo->Info(), "Floor_3");
    EXPECT_EQ(context.saveRequests, GetParam().saveRequests);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardAtOnceTest,
                         testing::Values(AtOnceCase{"Plain", false, 1}, AtOnceCase{"ForcedSave", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rewarder, ADefaultRewardFliesFromThePointerAndIsCreditedWhenItLands) {
    RewardsContext context;
    // Set before the reward is given, because the default options take their positions from the
    // pointer when they are made.
    context.runtime.input().SetPointerPosition({120.f, 340.f});
    const auto rewarder = context.rewarder();
    const auto reward = RewardsContext::CoinReward(25, "Floor_7", true);
    rewarder->GiveReward(reward);

    // Meanwhile nothing is credited; the pending id was saved.
    EXPECT_EQ(context.coins(), Amount(0));
    ASSERT_EQ(context.visual->flights.size(), 1u);
    const auto options = context.visual->flights[0].options;
    EXPECT_EQ(options->Reward, reward);
    ExpectAt(options->Particles, {120.f, 340.f, 0.f});
    EXPECT_EQ(options->DelayId.size(), 36u);
    EXPECT_TRUE(IsGuid(options->DelayId)) << options->DelayId;
    // This single request belongs to the pending id; the reward itself has not asked for a save
    // yet.
    EXPECT_EQ(context.saveRequests, 1);
    ASSERT_EQ(context.visual->popUps.size(), 1u);
    EXPECT_EQ(context.visual->popUps[0].position, Engine::Vector3(120.f, 340.f, 0.f));
    EXPECT_EQ(context.visual->popUps[0].scale, 1.f);
    EXPECT_THAT(context.visual->popUps[0].rewards, ElementsAre(reward));

    // Plays the view's part by reporting the end of the flight, which credits the coins and takes
    // the requests from 1 to 4.
    context.visual->Land(0);
    EXPECT_EQ(context.coins(), Amount(25));
    ASSERT_EQ(context.announced.size(), 1u);
    EXPECT_EQ(context.announced[0].TransactionInfo->Info(), "Floor_7");
    // The reward's save, its forced save, and the removal of the pending id.
    EXPECT_EQ(context.saveRequests, 4);
}

TEST(Rewarder, EveryFlyingRewardGetsItsOwnPendingId) {
    RewardsContext context;
    context.rewarder()->GiveRewards(
        std::vector<std::shared_ptr<Reward>>{RewardsContext::CoinReward(1), RewardsContext::CoinReward(2)});
    ASSERT_EQ(context.visual->flights.size(), 2u);
    const auto& flights = context.visual->flights;
    EXPECT_TRUE(IsGuid(flights[0].options->DelayId));
    EXPECT_TRUE(IsGuid(flights[1].options->DelayId));
    EXPECT_NE(flights[0].options->DelayId, flights[1].options->DelayId);
    EXPECT_EQ(flights[0].options->Reward->Amount(), Amount(1));
    EXPECT_EQ(flights[1].options->Reward->Amount(), Amount(2));
    // One pop-up for both, in order.
    ASSERT_EQ(context.visual->popUps.size(), 1u);
    EXPECT_THAT(context.visual->popUps[0].rewards,
                ElementsAre(flights[0].options->Reward, flights[1].options->Reward));

    // Lands the flights in reverse order: 2 coins first, then 2 + 1 = 3, so each completion pays
    // its own reward whatever the order.
    context.visual->Land(1);
    EXPECT_EQ(context.coins(), Amount(2));
    context.visual->Land(0);
    EXPECT_EQ(context.coins(), Amount(3));
}

// A goal keeps only the completion of the latest flight towards it and hands it the options of
// whichever first item lands: each completion credits the flight it is handed, once.
TEST(Rewarder, ACompletionCreditsTheFlightWhoseOptionsItIsHanded) {
    RewardsContext context;
    context.rewarder()->GiveRewards(
        std::vector<std::shared_ptr<Reward>>{RewardsContext::CoinReward(10), RewardsContext::CoinReward(25)});
    ASSERT_EQ(context.visual->flights.size(), 2u);
    const auto& first = context.visual->flights[0];
    const auto& latest = context.visual->flights[1];

    // Calls the second flight's completion with the first flight's options: 10 coins arrive, not
    // 25, so the options decide what is paid.
    latest.onCompleted(first.options);
    EXPECT_EQ(context.coins(), Amount(10));
    latest.onCompleted(latest.options);
    EXPECT_EQ(context.coins(), Amount(35));
    // Both flights are paid by now, so repeating the first one's options through either completion
    // leaves 10 + 25 = 35.
    first.onCompleted(first.options);
    latest.onCompleted(first.options);
    EXPECT_EQ(context.coins(), Amount(35));
    EXPECT_EQ(context.announced.size(), 2u);
}

// No scene binds a visual rewarder yet: a reward with the default options used to ask for a save
// and then fail (no coins), and one given at once with the default pop-up paid and then failed, so
// a caller that tried again paid twice.
TEST(Rewarder, WithoutAVisualRewarderEveryRewardIsGivenAtOnceWithoutPopUp) {
    RewardsContext context(false);
    TestSupport::LogCapture log;
    const auto rewarder = context.rewarder();
    const auto flying = std::make_shared<RewardOptions>(RewardsContext::CoinReward(5, "Floor_2"));
    auto popUpOnly = std::make_shared<RewardOptions>(RewardsContext::CoinReward(7, "Floor_3", true));
    // Turns off the flight alone; the default pop-up stays on, which makes this the case of a
    // reward given at once that still asks for the view.
    popUpOnly->Particles = OptionalPosition::Empty();
    // Guards the premise: if the defaults stopped asking for a flight and a pop-up, the checks
    // below would pass without testing the fallback.
    ASSERT_TRUE(flying->Particles.Activated && flying->PopUp.Activated && popUpOnly->PopUp.Activated);

    EXPECT_NO_THROW(rewarder->GiveReward(flying));
    EXPECT_EQ(context.coins(), Amount(5));
    // No pending id is made when nothing will fly, so the one save request comes from the reward
    // itself.
    EXPECT_TRUE(flying->DelayId.empty());
    EXPECT_EQ(context.saveRequests, 1);
    EXPECT_NO_THROW(rewarder->GiveReward(popUpOnly));
    EXPECT_EQ(context.coins(), Amount(12));
    // The forced save makes two requests on top of the first reward's one: 1 + 2 = 3.
    EXPECT_EQ(context.saveRequests, 3);
    ASSERT_EQ(context.announced.size(), 2u);
    EXPECT_EQ(context.announced[1].TransactionInfo->Info(), "Floor_3");

    const auto texts = log.texts();
    // Two rewards were given, yet the notice appears once per rewarder and does not fill the log.
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "No visual rewarder is bound: rewards are given at once, without flight or pop-up"),
              1);
}

// One way for the view to go wrong; the flags are copied onto the context's view before the reward
// is given.
struct MisbehavingView {
    const char* name;
    int landsAtStart;
    bool failsToFly;
    bool failsPopUp;
};
void PrintTo(const MisbehavingView& c, std::ostream* os) { *os << c.name; }

class MisbehavingViewTest : public testing::TestWithParam<MisbehavingView> {};

// Whatever the view does, the reward is given exactly once and the caller sees no failure.
TEST_P(MisbehavingViewTest, TheRewardIsGivenExactlyOnce) {
    RewardsContext context;
    TestSupport::LogCapture log;
    context.visual->landsAtStart = GetParam().landsAtStart;
    context.visual->failsToFly = GetParam().failsToFly;
    context.visual->failsPopUp = GetParam().failsPopUp;

    EXPECT_NO_THROW(context.rewarder()->GiveReward(RewardsContext::CoinReward(5, "Floor_4")));
    ASSERT_EQ(context.visual->flights.size(), 1u);
    // For the view that already reported twice this is a third report, and the coins must stay at
    // 5. For the one that just fails its pop-up it is the first, and it is what pays.
    context.visual->Land(0);  // a late report after all
    EXPECT_EQ(context.coins(), Amount(5));
    EXPECT_EQ(context.announced.size(), 1u);
    // The attempt is recorded even when the view then fails, so this also shows that a failed
    // pop-up is not tried again.
    EXPECT_EQ(context.visual->popUps.size(), 1u);
    if (GetParam().failsToFly) {
        EXPECT_TRUE(log.ContainsPart("GiveRewardWithParticles of VisualRewarder"));
    }
    if (GetParam().failsPopUp) {
        EXPECT_TRUE(log.ContainsPart("ShowRewardsPopup of VisualRewarder"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MisbehavingViewTest,
                         testing::Values(MisbehavingView{"ReportsTheEndTwice", 2, false, false},
                                         MisbehavingView{"CannotFly", 0, true, false},
                                         MisbehavingView{"ReportsTheEndThenFails", 1, true, false},
                                         MisbehavingView{"CannotShowThePopUp", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rewarder, AFailingSaveListenerDoesNotMakeAGivenRewardFail) {
    RewardsContext context;
    TestSupport::LogCapture log;
    // This listener throws on each request; the result is kept in a local so that the subscription
    // is held for the whole test.
    const auto failing = context.binder.GetInstance<Brisendo::Saves::SaveRequested>()->Subscribe(
        [] { throw std::runtime_error("disk full"); });
    EXPECT_NO_THROW(context.rewarder()->GiveReward(RewardsContext::AtOnce(RewardsContext::CoinReward(3, "x", true))));
    EXPECT_EQ(context.coins(), Amount(3));
    // The forced save makes two requests, and both are still counted although the other listener
    // throws each time.
    EXPECT_EQ(context.saveRequests, 2);
    EXPECT_TRUE(log.ContainsPart("disk full"));
}

TEST(Rewarder, OnePopUpListsEveryRewardThatAsksForOneAtTheFirstOnesPlace) {
    RewardsContext context;
    // Asks for no pop-up and comes first, so taking the place from the head of the list instead of
    // from the first reward that asks would fail.
    const auto silent = RewardsContext::AtOnce(RewardsContext::CoinReward(1));
    const auto second = RewardsContext::AtOnce(RewardsContext::CoinReward(2));
    second->PopUp = OptionalPosition{true, {10.f, 20.f, 0.f}};
    second->PopUpScale = 2.f;
    const auto third = RewardsContext::AtOnce(RewardsContext::CoinReward(4));
    third->PopUp = OptionalPosition{true, {30.f, 40.f, 0.f}};
    third->PopUpScale = 3.f;

    context.rewarder()->GiveRewards(std::vector{silent, second, third});

    // The amounts 1, 2 and 4 make a missing reward recognisable: the sum would be 6, 5 or 3
    // instead of 7.
    EXPECT_EQ(context.coins(), Amount(7));
    EXPECT_TRUE(context.visual->flights.empty());
    ASSERT_EQ(context.visual->popUps.size(), 1u);
    // The place and scale of the third reward, (30, 40) and 3, are dropped; it joins the second
    // one's pop-up.
    EXPECT_EQ(context.visual->popUps[0].position, Engine::Vector3(10.f, 20.f, 0.f));
    EXPECT_EQ(context.visual->popUps[0].scale, 2.f);
    EXPECT_THAT(context.visual->popUps[0].rewards, ElementsAre(second->Reward, third->Reward));
}

TEST(Rewarder, AFailingRewardStopsTheRestOfTheList) {
    RewardsContext context;
    // Money without a currency passes the check for a missing reward and fails only when it is
    // given.
    const auto broken = RewardsContext::AtOnce(std::make_shared<CurrencyReward>(Money(), "NoCurrency"));
    const auto good = RewardsContext::AtOnce(RewardsContext::CoinReward(5));
    // Lets the good reward ask for a pop-up, so that an empty pop-up list proves the whole call
    // was cut short.
    good->PopUp = OptionalPosition{true, {}};
    EXPECT_THROW(context.rewarder()->GiveRewards(std::vector{broken, good}), std::invalid_argument);
    EXPECT_EQ(context.coins(), Amount(0));
    EXPECT_TRUE(context.visual->popUps.empty());

    EXPECT_THROW(context.rewarder()->GiveRewards(std::vector{std::make_shared<RewardOptions>()}),
                 std::invalid_argument);
    // An options object without a reward is found before anything is given.
    EXPECT_THROW(context.rewarder()->GiveRewards(std::vector{good, std::make_shared<RewardOptions>()}),
                 std::invalid_argument);
    // The good reward stood first in the last list and was still not paid, so the whole list is
    // checked before the first payment.
    EXPECT_EQ(context.coins(), Amount(0));
    EXPECT_TRUE(context.visual->popUps.empty());
}

TEST(Rewarder, ARewardThatWasNeverInjectedFailsBeforeGivingAnything) {
    RewardsContext context;
    // Calls Give directly, without the rewarder that would have supplied the reward with what it
    // needs.
    EXPECT_THROW(RewardsContext::CoinReward(5)->Give(), std::logic_error);
    EXPECT_EQ(context.coins(), Amount(0));
}

TEST(Rewarder, PendingRewardsAreNeverKept) {
    RewardsContext context;
    const auto rewarder = context.rewarder();
    // Starts the count afresh, so the totals below come from the pending-id methods alone.
    context.saveRequests = 0;

    std::set<std::string> ids;
    // The set drops duplicates, so a size of 3 afterwards means three different ids.
    for (int i = 0; i < 3; ++i) ids.insert(rewarder->SaveDelayReward(*RewardsContext::CoinReward(1)));
    EXPECT_EQ(ids.size(), 3u);
    for (const auto& id : ids) EXPECT_TRUE(IsGuid(id)) << id;
    EXPECT_EQ(context.saveRequests, 3);

    // Removal answers false for an id just handed out as well as for nonsense, but each call still
    // asks for a save: 3 + 2 = 5.
    EXPECT_FALSE(rewarder->RemoveDelayReward(*ids.begin()));
    EXPECT_FALSE(rewarder->RemoveDelayReward("not an id"));
    EXPECT_EQ(context.saveRequests, 5);

    // Answers true for a known id and for an empty one, with either flag, and asks for no save:
    // the count stays at 5.
    EXPECT_TRUE(rewarder->TryGiveDelayReward(*ids.begin(), true));
    EXPECT_TRUE(rewarder->TryGiveDelayReward("", false));
    EXPECT_EQ(context.saveRequests, 5);
}

TEST(Rewarder, PendingRewardsAreLookedAtOnceTheGameHasStarted) {
    {
        RewardsContext context;
        context.rewarder();
        // Making the rewarder asks for nothing by itself; the look at pending rewards, seen as one
        // save request, waits for the start.
        EXPECT_EQ(context.saveRequests, 0);
        context.GameStarts();
        EXPECT_EQ(context.saveRequests, 1);
        context.GameStarts();  // a restart does not look again
        EXPECT_EQ(context.saveRequests, 1);
    }
    {
        // The reverse order: the game starts before the rewarder exists. The awaiter made
        // beforehand has heard the start, so a late rewarder still looks once.
        RewardsContext context;
        context.binder
            .GetInstance<Game::Flow::GameStartedAwaiter>();  // listening from the start, as in the game
        context.GameStarts();
        context.rewarder();
        EXPECT_EQ(context.saveRequests, 1);
    }
}

TEST(Rewarder, IsSavedAsAnEmptyRewarderRecord) {
    RewardsContext context;
    const auto rewarder = context.rewarder();
    const auto& saveables = context.binder.GetInstance<Brisendo::Saves::ISaveablesRegistry>()->Saveables();
    ASSERT_EQ(saveables.size(), 1u);
    // The cast gives the address of the ISaveable base, which can differ from the rewarder's own
    // address when a class has several bases.
    EXPECT_EQ(saveables[0], static_cast<Brisendo::Saves::ISaveable<>*>(rewarder.get()));

    const auto save = context.binder.GetInstance<Brisendo::Saves::ISaver>()->CreateSave();
    const auto json = Brisendo::Saves::SaveParser().ToJson(*save->Result);
    // The record has to be present but empty: an object without fields, not a missing key or null.
    EXPECT_EQ(json["Rewarder"], Brisendo::Saves::Json::object());

    const auto before = rewarder->saveData();
    ASSERT_NE(before, nullptr);
    // Loads a record with a "pending" field that the rewarder does not write itself; loading has
    // to accept it.
    const auto document = Brisendo::Saves::Json::parse(
        R"({"header": {"serializationVersion": 8}, "Rewarder": {"pending": [1]}})");
    context.binder.GetInstance<Brisendo::Saves::ISaver>()->LoadFromSave(
        std::make_shared<Brisendo::Saves::LocalSaveData>(Brisendo::Saves::SaveParser().FromJson(&document)));
    EXPECT_NE(rewarder->saveData(), nullptr);
    // Loading replaces the record with a new object instead of changing the old one in place.
    EXPECT_NE(rewarder->saveData(), before);
}

}  // namespace
}  // namespace RewardsTests
