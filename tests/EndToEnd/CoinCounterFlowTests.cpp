// The coin counter of the running gameplay scene: at the top of the screen beside the best floor,
// the goal that a broken floor's coins fly to, credited when the first coin lands and rolled to on
// screen from there.
#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Rewards/FlyingRewardItem.h>
#include <Brisendo.Rewards/IVisualRewarder.h>
#include <Brisendo.Rewards/RewardGoals.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/CurrencyDebugPanel.h>
#include <Brisendo.Wallet/CurrencyIndicator.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/Floor.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IFloorProvider.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/StartGameWindow.h>
#include <TestSupport/BootedGame.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Brisendo::Currencies::Coins;
using Brisendo::Wallet::CurrencyIndicator;

// Boots the game and waits for the counter and its coin before each test. The two references
// become empty if their objects are destroyed, which a plain pointer would not show.
struct CoinCounterFlowTest : ::testing::Test, TestSupport::BootedGame {
    TestSupport::LogCapture log;
    Engine::Ref<CurrencyIndicator> counter;
    Engine::Ref<Brisendo::Rewards::CurrencyRewardGoal> coin;

    void SetUp() override {
        Boot();
        // Three things come up on their own schedule: the game's start, the rewarder in the
        // context and the counter in the scene. TryGetInstance is used for asking, since the
        // rewarder may not be there in the early frames.
        ASSERT_TRUE(RunUntil([&] {
            return GameStarted() && context().TryGetInstance<Brisendo::Rewards::IVisualRewarder>() &&
                   runtime().FindObjectOfType<CurrencyIndicator>() != nullptr;
        }));
        Frames(2);
        counter = runtime().FindObjectOfType<CurrencyIndicator>();
        coin = runtime().FindObjectOfType<Brisendo::Rewards::CurrencyRewardGoal>();
        ASSERT_TRUE(counter);
        ASSERT_TRUE(coin);
    }
    void TearDown() override { Shutdown(); }

    // Reads the wallet itself and not the number on screen; the two differ while the counter
    // rolls.
    double Balance() {
        return context().GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Coins::Instance()).Value();
    }
    std::vector<Brisendo::Rewards::FlyingRewardItem*> InFlight() {
        return runtime().FindObjectsOfType<Brisendo::Rewards::FlyingRewardItem>();
    }
    // A tap on the button where the player sees it.
    void Tap(Engine::Button& button) {
        // Works from the rectangle on screen, so layout and scaling are included: x = 100 with a
        // width of 40 gives 120. The press and the release get a frame each, and both have been
        // handled when this returns.
        const Engine::Rect rect = button.rectTransform().GetScreenRect();
        const Engine::Vector2 centre{rect.x + rect.width / 2.f, rect.y + rect.height / 2.f};
        runtime().input().QueuePointer(true, centre);
        host->RunFrame();
        runtime().input().QueuePointer(false, centre);
        host->RunFrame();
    }
    // Looks for the name of the button's object, not for the text it shows. Since a reference
    // cannot be empty, an unknown key throws, which fails the test with that name.
    Engine::Button& Key(Engine::SceneObject& component, const std::string& caption) {
        for (auto* button : component.GetComponentsInChildren<Engine::Button>())
            if (button->sceneObject().name() == caption) return *button;
        throw std::logic_error("no key " + caption);
    }
};

TEST_F(CoinCounterFlowTest, TheCounterAndTheBestFloorSitAtTheTopOfTheScreen) {
    const auto& screen = runtime().screen();
    const Engine::Rect counterRect = counter->GetComponent<Engine::RectTransform>()->GetScreenRect();
    EXPECT_GE(counterRect.x, 0.f);
    EXPECT_LE(counterRect.xMax(), static_cast<float>(screen.width));
    // Screen y grows upwards, so `y` is the lower edge: on a screen 1000 high the whole counter
    // has to lie above 800. Its upper edge must also stay inside the safe area.
    EXPECT_GT(counterRect.y, screen.height * 0.8f) << "in the top fifth";
    EXPECT_LE(counterRect.yMax(), screen.safeArea.yMax());
    // The expected text is made from the current balance by the same formatting, so the check
    // holds whatever the wallet starts with.
    EXPECT_EQ(counter->counter->text(), Brisendo::Currencies::Amount(Balance()).ToString());
    EXPECT_NE(counter->icon->shownSprite(), nullptr) << "the coin picture of the wallet's icon set is drawn";

    auto* start = runtime().FindObjectOfType<Game::Proto::Shared::StartGameWindow>();
    ASSERT_NE(start, nullptr);
    const Engine::Rect best = start->bestScore->rectTransform().GetScreenRect();
    EXPECT_GT(best.y, screen.height * 0.8f);
    EXPECT_LT(best.xMax(), counterRect.x) << "the best floor on the left, the coins on the right";
}

// What "<sprite=N>" shows: the coin in cell 1 (the coins' tag), a gem in cell 4 (any other currency).
TEST_F(CoinCounterFlowTest, TheInlineIconSheetHasTheCoinAndTheOtherCurrencyWhereTheirTagsPoint) {
    const auto sheet = runtime().resources().LoadSpriteSheet(Engine::Text::kDefaultSpriteSheet);
    ASSERT_TRUE(sheet.has_value());
    ASSERT_TRUE(sheet->Contains(4));
    // Pixels are stored row by row with four bytes each, alpha last. In a sheet 256 wide, pixel
    // (10, 2) has its alpha at (2 * 256 + 10) * 4 + 3 = 2091.
    const auto alphaAtCentre = [&](int index) {
        const Engine::Sprite cell = sheet->Get(index);
        const int x = static_cast<int>(cell.rect.x + cell.rect.width / 2);
        const int y = static_cast<int>(cell.rect.y + cell.rect.height / 2);
        const auto& pixels = cell.texture->pixels();
        return pixels[static_cast<std::size_t>((y * cell.texture->width() + x) * 4 + 3)];
    };
    EXPECT_EQ(alphaAtCentre(1), 255);
    EXPECT_EQ(alphaAtCentre(4), 255);
    EXPECT_EQ(alphaAtCentre(2), 0) << "an unused cell stays empty";
    const Engine::Sprite coinCell = sheet->Get(1);
    const Engine::Sprite gemCell = sheet->Get(4);
    // Samples the first byte of a pixel, its red, a third of the way across the cell. Gold has
    // much red and blue has little, so this tells the two pictures apart where alpha could not.
    const auto red = [](const Engine::Sprite& cell) {
        const int x = static_cast<int>(cell.rect.x + cell.rect.width / 3);
        const int y = static_cast<int>(cell.rect.y + cell.rect.height / 2);
        return cell.texture->pixels()[static_cast<std::size_t>((y * cell.texture->width() + x) * 4)];
    };
    EXPECT_GT(red(coinCell), 200) << "gold";
    EXPECT_LT(red(gemCell), 160) << "blue";
}

TEST_F(CoinCounterFlowTest, AFloorsCoinsFlyToTheCounterAreCreditedWhenTheFirstLandsAndTheCounterRollsToThem) {
    // Counts the wallet's change signals, so that a credit split over several coins would show
    // even if the total came out right.
    int changes = 0;
    auto listening = context().GetInstance<Brisendo::Wallet::AccountValueChanged>()->Subscribe(
        [&](const Brisendo::Wallet::AccountChangedArgs&) { ++changes; });
    context().GetInstance<Game::Proto::Shared::StartGame>()->Dispatch();
    auto& top = *context().GetInstance<Game::Proto::Shared::IFloorProvider>()->Floors().front();
    const double before = Balance();

    // Breaks the top floor directly, without a character falling on it. The coins exist as soon as
    // the call returns, which is why they can be listed before a frame has run.
    top.Break(top.sceneObject().transform().position(), 1);
    const auto flying = InFlight();
    ASSERT_FALSE(flying.empty()) << "the coins fly";
    for (auto* item : flying) EXPECT_EQ(item->goal.Get(), coin.Get()) << "to the coin counter";
    EXPECT_EQ(Balance(), before) << "nothing is credited before a coin lands";

    // Where the first coin is drawn, frame by frame, until it lands.
    Engine::Ref<Brisendo::Rewards::FlyingRewardItem> first;
    // Item 0 is the one whose landing brings the credit. It is held by a reference that empties
    // when the item is destroyed.
    for (auto* item : flying)
        if (item->n == 0) first = item;
    ASSERT_TRUE(first);
    const auto centreOf = [](const Engine::Component& component) {
        const Engine::Rect rect =
            component.sceneObject().GetComponent<Engine::RectTransform>()->GetScreenRect();
        return Engine::Vector2(rect.x + rect.width / 2.f, rect.y + rect.height / 2.f);
    };
    Engine::Vector2 lastSeen = centreOf(*first);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The item may already be gone in the frame that credits the wallet, so its last known
            // place is kept. The tolerance of 40 pixels below leaves room for the final step that
            // was not seen.
            if (first) lastSeen = centreOf(*first);
            return Balance() > before;
        },
        120));
    const Engine::Vector2 target = centreOf(*coin);
    EXPECT_NEAR(lastSeen.x, target.x, 40.f) << "the first coin ends its flight on the counter's coin";
    EXPECT_NEAR(lastSeen.y, target.y, 40.f);
    const double after = Balance();
    EXPECT_EQ(changes, 1);
    // At this moment the wallet is ahead of the screen: with 100 before and 110 credited, the
    // balance is 110 while the counter still says 100.
    EXPECT_EQ(counter->value(), before) << "the roll starts from the number shown";
    // Turns the length of the roll into frames and adds two to spare; a roll of half a second
    // would get 30 + 2 = 32.
    ASSERT_TRUE(RunUntil([&] { return counter->value() == after; },
                         static_cast<int>(CurrencyIndicator::kRollSeconds * 60.f) + 2));
    EXPECT_EQ(counter->counter->text(), Brisendo::Currencies::Amount(after).ToString());

    // Gives the other coins two seconds to land. They must all disappear without moving the
    // balance or sending a second change.
    Frames(120);
    EXPECT_TRUE(InFlight().empty());
    EXPECT_EQ(Balance(), after) << "later coins are decoration";
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(log.ContainsPart("Exception"));
}

// The coins' debug component as the debug panel builds it from its template: its keys change the
// amount at hand and move the wallet.
TEST_F(CoinCounterFlowTest, TheCoinsDebugComponentAddsAndResetsTheBalanceFromItsKeys) {
    Engine::Ref<Game::Proto::Shared::LevelFader> fader =
        runtime().FindObjectOfType<Game::Proto::Shared::LevelFader>();
    ASSERT_TRUE(fader);
    // The wait has to come before the first tap, as the fader covers the screen until it is fully
    // transparent.
    ASSERT_TRUE(RunUntil([&] { return fader->Opacity() == 0.f; })) << "taps reach the screen";
    Engine::SceneObject* canvas = nullptr;
    // The component is placed under the scene's own interface root, found by name among the root
    // objects, so that it is laid out and tapped like the rest of the screen.
    for (Engine::SceneObject* root : runtime().scenes().GetActiveScene()->GetRootObjects())
        if (root->name() == "UiRoot (Local)") canvas = root;
    ASSERT_NE(canvas, nullptr);
    Engine::SceneObject* component =
        runtime().resources().Instantiate("DebugPanel/CurrencyDebugComponent", &canvas->transform());
    ASSERT_NE(component, nullptr);
    Engine::RectTransform::Of(*component).SetAnchoredPosition({0.f, -400.f});  // clear of the counter
    // One frame lets the new component start up before its text is read and its keys are tapped.
    host->RunFrame();
    auto* panel = component->GetComponent<Brisendo::Wallet::CurrencyDebugPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->amountText->text(), "100");

    // Multiplies the amount at hand, 100 * 10 = 1000, shown as "1.00k". The wallet moves only with
    // the next key, so the balance read between the two is the one to compare with.
    Tap(Key(*component, "x10"));
    EXPECT_EQ(panel->amountText->text(), "1.00k");
    const double before = Balance();
    Tap(Key(*component, "ADD"));
    EXPECT_EQ(Balance(), before + 1000.0);
    // Sets the balance to zero whatever it was, and not back to what it was before ADD.
    Tap(Key(*component, "RESET"));
    EXPECT_EQ(Balance(), 0.0);
    EXPECT_FALSE(log.ContainsPart("Exception"));
}

}  // namespace
