/*
 * Exercises the two wallet views, a price label and a currency debug panel, by running simulated
 * frames and then reading the text, colour, animation, preferences and wallet they leave behind.
 * Both fixtures take the published context and the runtime from their scene base, and put the view
 * beside a text component on one object. A test changes a price, a balance or a stored preference,
 * runs frames or presses a panel button, and then checks the result. View fields have to be filled
 * in before the first frame that runs the view.
 */
#include <Brisendo.Currencies/IHasPrice.h>
#include <Brisendo.Wallet/CurrencyDebugPanel.h>
#include <Brisendo.Wallet/PriceIndicator.h>
#include <Engine/Animation/Animation.h>
#include <Engine/Animation/AnimationClip.h>
#include <Engine/Ui/Text.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include "CurrencyViewsTestSupport.h"

namespace WalletTests {
namespace {

// Something for sale at a price the test sets.
class PricedThing final : public Engine::Behaviour, public Brisendo::Currencies::IHasPrice {
public:
    // Read from the field on each call, so a test can change the price between frames without
    // telling the indicator.
    Money Price() const override { return CoinsMoney(price); }
    double price = 0;
};

// The scene base is constructed before these members, so the runtime and the context exist when
// Object is called. The members initialize in declaration order, which is why the object comes
// before the components added to it.
struct PriceScene : ::testing::Test, ViewsScene {
    Engine::SceneObject& object = Object("UpgradeButton");
    PricedThing& thing = object.AddComponent<PricedThing>();
    Engine::Text& text = object.AddComponent<Engine::Text>();
    Engine::Animation& pulse = object.AddComponent<Engine::Animation>();
    PriceIndicator& indicator = object.AddComponent<PriceIndicator>();

    void SetUp() override {
        auto clip = std::make_shared<Engine::AnimationClip>("Pulse", 1.f);
        clip->SetCurve("", Engine::TransformProperty::ScaleX,
                       Engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 1.2f));
        pulse.SetClip(clip);
        pulse.SetLoop(true);
        // With automatic play off, a playing pulse shows that the indicator started it.
        pulse.SetPlayAutomatically(false);
        indicator.text = &text;
        indicator.animateWhenCanBuy = &pulse;
        wallet()->Add(CoinsMoney(100), "start");
    }
};

TEST_F(PriceScene, AnAffordablePriceIsGreenAndAnimatedAnUnaffordableOneRedStoppedAndRewound) {
    // The price equals the balance of 100, the boundary that still counts as affordable.
    thing.price = 100;
    Frames(2);
    EXPECT_EQ(text.text(), "100$");
    EXPECT_EQ(text.color(), PriceIndicator::kAffordable);
    EXPECT_TRUE(pulse.isPlaying());
    // Twenty frames of 1/60 s are about 0.33 s of a one-second loop, so the pulse is well away
    // from 0 and the rewind checked below can be seen.
    Frames(20);
    ASSERT_GT(pulse.time(), 0.f);

    thing.price = 1500;
    Frames(1);
    EXPECT_EQ(text.text(), "1.50k$");
    EXPECT_EQ(text.color(), PriceIndicator::kUnaffordable);
    EXPECT_FALSE(pulse.isPlaying());
    EXPECT_EQ(pulse.time(), 0.f);

    // 100 + 1400 reaches the price of 1500 exactly. The price itself stays put, so the colour has
    // to follow the wallet.
    wallet()->Add(CoinsMoney(1400), "gift");
    Frames(1);
    EXPECT_EQ(text.color(), PriceIndicator::kAffordable);
    EXPECT_TRUE(pulse.isPlaying());
}

TEST(PriceIndicatorAlone, WithoutAPricedComponentItSaysSoAndShowsNothing) {
    ViewsScene scene;
    Engine::SceneObject& object = scene.Object("Label");
    Engine::Text& text = object.AddComponent<Engine::Text>();
    object.AddComponent<PriceIndicator>().text = &text;
    // The capture starts after the component is added, so the message must come from the frames,
    // not from AddComponent.
    TestSupport::LogCapture log;
    scene.Frames(2);
    EXPECT_TRUE(log.ContainsPart("needs a component with a price"));
    EXPECT_EQ(text.text(), "");
}

struct DebugScene : ::testing::Test, ViewsScene {
    Engine::SceneObject& object = Object("CurrencyDebugComponent");
    Engine::Text& text = object.AddComponent<Engine::Text>();

    // Fills the fields before running the frame in which the panel first shows its amount. A
    // second call puts another panel on the same object, sharing the text.
    CurrencyDebugPanel& AddPanel(const std::string& currency = "Coins") {
        auto& panel = object.AddComponent<CurrencyDebugPanel>();
        panel.currencyName = currency;
        panel.amountText = &text;
        Frames(1);
        return panel;
    }
};

TEST_F(DebugScene, TheAmountStartsAt100IsKeptAcrossRunsAndNeverFallsBelowOne) {
    CurrencyDebugPanel& panel = AddPanel();
    EXPECT_EQ(text.text(), "100");
    // One press multiplies by ten: 100 becomes 1000, shown in short form and stored under a key
    // that ends in the currency name.
    panel.IncreaseAmount();
    EXPECT_EQ(text.text(), "1.00k");
    EXPECT_EQ(runtime.prefs().GetFloat("currency_debug_Coins"), 1000.f);

    // Changing the preference and adding a second panel stands for a later run that finds 5
    // stored.
    runtime.prefs().SetFloat("currency_debug_Coins", 5.f);
    CurrencyDebugPanel& again = AddPanel();
    EXPECT_EQ(again.currentAmount(), 5.0);
    again.DecreaseAmount();
    EXPECT_EQ(again.currentAmount(), 1.0) << "5 / 10 stops at 1";
    again.DecreaseAmount();
    EXPECT_EQ(again.currentAmount(), 1.0);
}

TEST_F(DebugScene, AStoredValueThatIsNotANumberStartsFromTheFirstAmount) {
    runtime.prefs().SetFloat("currency_debug_Coins", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(AddPanel().currentAmount(), 100.0);
}

TEST_F(DebugScene, AddingAndResettingMoveTheWalletWithTheirTransactionTexts) {
    CurrencyDebugPanel& panel = AddPanel();
    wallet()->Add(CoinsMoney(30), "start");
    // Drops the announcement of the starting 30, so that the first one recorded below is the
    // panel's own.
    context.Forget();
    panel.AddCurrent();
    EXPECT_EQ(wallet()->GetAmountOf(CoinsType()), 130.0);
    // Reset spends the whole balance, 30 + 100 = 130, which is why the total spent is 130 and not
    // 0.
    panel.Reset();
    EXPECT_EQ(wallet()->GetAmountOf(CoinsType()), 0.0);
    ASSERT_EQ(context.announced.size(), 2u);
    EXPECT_EQ(context.announced[0].TransactionInfo->Info(), "debug_add");
    EXPECT_EQ(context.announced[1].TransactionInfo->Info(), "debug_reset");
    EXPECT_EQ(context.announced[1].TotalSpent, Amount(130.0));
}

TEST_F(DebugScene, AnUnknownCurrencyFailsAtTheFirstPressAndMovesNothing) {
    // Adding the panel runs a frame without an error; the unknown name is looked up when a button
    // is pressed.
    CurrencyDebugPanel& panel = AddPanel("Diamonds");
    EXPECT_THROW(panel.AddCurrent(), std::out_of_range);
    EXPECT_THROW(panel.Reset(), std::out_of_range);
    EXPECT_TRUE(context.Saved().empty());
}

}  // namespace
}  // namespace WalletTests
