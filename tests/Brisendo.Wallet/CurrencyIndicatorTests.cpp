/*
 * Drives a coin counter through wallet changes and frames and checks the number it holds against
 * the text it shows. The counter stays blank until the game starts, then shows the balance at
 * once; later changes of its own currency roll towards the new balance over a fixed time. Roll
 * lengths are counted in frames, so the tests can look just before and just after the end of a
 * roll.
 */
#include <Brisendo.Wallet/CurrencyIndicator.h>
#include <Engine/Ui/Text.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include "CurrencyViewsTestSupport.h"

namespace WalletTests {
namespace {

struct CounterScene : ::testing::Test, ViewsScene {
    Engine::SceneObject& object = Object("CoinCounter");
    Engine::Text& text = object.AddComponent<Engine::Text>();
    CurrencyIndicator* indicator = nullptr;

    void SetUp() override {
        // The wallet holds 100 before the indicator exists, so the later tests start from a
        // balance that was never announced to it.
        wallet()->Add(CoinsMoney(100), "start");
        indicator = &object.AddComponent<CurrencyIndicator>();
        indicator->counter = &text;
        Frames(1);
    }
    // The frames a roll of kRollSeconds takes, and one short of it.
    static int RollFrames() { return static_cast<int>(CurrencyIndicator::kRollSeconds / kFrame + 0.5f); }
};

TEST_F(CounterScene, ShowsNothingUntilTheGameHasStartedThenTheBalanceAtOnce) {
    wallet()->Add(CoinsMoney(20), "early");
    Frames(2);
    EXPECT_EQ(text.text(), "");
    GameStarts();
    // 100 + 20, with no frame run since the start: the first number is set directly, not rolled
    // to.
    EXPECT_EQ(text.text(), "120");
    EXPECT_EQ(indicator->value(), 120.0);
}

TEST_F(CounterScene, RollsToTheNewBalanceWithinTheRollTimeAndEndsOnIt) {
    GameStarts();
    wallet()->Add(CoinsMoney(50), "Floor_1");
    EXPECT_EQ(text.text(), "100") << "the roll starts from the number shown";
    Frames(RollFrames() / 2);
    EXPECT_GT(indicator->value(), 100.0);
    EXPECT_LT(indicator->value(), 150.0);
    EXPECT_EQ(text.text(), Brisendo::Currencies::Amount(indicator->value()).ToString());
    // For an even roll of N frames, N/2 and N/2 - 1 make N - 1, one frame short of the end. The
    // two frames after that go one past it.
    Frames(RollFrames() / 2 - 1);
    EXPECT_LT(indicator->value(), 150.0) << "not before the roll time is over";
    Frames(2);
    EXPECT_EQ(text.text(), "150");
    EXPECT_EQ(indicator->value(), 150.0);
}

TEST_F(CounterScene, AChangeDuringARollRestartsFromTheNumberShownAndEndsOnTheLatestBalance) {
    GameStarts();
    wallet()->Add(CoinsMoney(50), "Floor_1");
    Frames(RollFrames() / 2);
    const double shown = indicator->value();
    wallet()->Add(CoinsMoney(50), "Floor_2");
    // The new roll begins at the number on screen, so the counter does not jump when the target
    // changes from 150 to 200.
    EXPECT_EQ(indicator->value(), shown);
    Frames(1);
    EXPECT_GT(indicator->value(), shown);
    // With the frame above this makes N - 1 frames of the second roll, which must therefore still
    // be under way.
    Frames(RollFrames() - 2);
    EXPECT_LT(indicator->value(), 200.0) << "the second roll takes its own full time";
    Frames(2);
    EXPECT_EQ(text.text(), "200");
}

TEST_F(CounterScene, ChangesOfAnotherCurrencyLeaveTheCounterAlone) {
    GameStarts();
    wallet()->Add(GemsMoney(7000), "gift");
    // One frame more than a full roll, so a roll started by mistake would have finished and be
    // visible.
    Frames(RollFrames() + 1);
    EXPECT_EQ(text.text(), "100");
    EXPECT_EQ(indicator->value(), 100.0);
}

TEST_F(CounterScene, AGoneCounterStopsListeningAndAnUnknownCurrencyIsLoggedNotThrown) {
    GameStarts();
    const auto signal = context.binder.GetInstance<AccountValueChanged>();
    // Other parts may listen to the same signal, so the test compares counts instead of expecting
    // zero.
    const std::size_t listening = signal->listenerCount();
    Engine::Destroy(object);
    Frames(1);
    EXPECT_EQ(signal->listenerCount(), listening - 1);
    EXPECT_NO_THROW(wallet()->Add(CoinsMoney(5), "after"));

    TestSupport::LogCapture log;
    auto& other = Object("GemCounter").AddComponent<CurrencyIndicator>();
    // The name is set after the component is added but before its first frame, in time for the
    // currency to be looked up.
    other.currencyName = "Diamonds";
    Frames(1);
    EXPECT_TRUE(log.ContainsPart("No such currency found"));
    EXPECT_EQ(other.currency(), nullptr);
}

TEST_F(CounterScene, AddMoreAsksForMoreOfItsCurrency) {
    GameStarts();
    const Brisendo::Currencies::ICurrencyType* asked = nullptr;
    auto listening = context.binder.GetInstance<BuyMoreCurrency>()->Subscribe(
        [&](const Brisendo::Currencies::ICurrencyType* currency) { asked = currency; });
    indicator->AddMore();
    EXPECT_EQ(asked, &CoinsType());
}

}  // namespace
}  // namespace WalletTests
