/*
 * Checks the models that pair an amount of money with its icon, the list that holds them and the
 * registry of icon sets behind them. Icon sets are written as JSON into a temporary folder,
 * registered through the resources and then looked up by the models. The registry is shared by the
 * whole program, so the fixture fills it before each test and clears it afterwards. Bindings and
 * list changes are heard as soon as a value changes, without running frames.
 */
#include <Binding/TextBinding.h>
#include <Binding/ValueAdapters.h>
#include <Brisendo.Wallet/CurrencyViewModel.h>
#include <Brisendo.Wallet/Icons.h>
#include <Engine/Ui/Text.h>
#include <Serialization/JsonReadError.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "CurrencyViewsTestSupport.h"

namespace WalletTests {
namespace {

using Binding::ListChange;
using testing::ElementsAre;

// Icon sets read from a resources folder of the test's own.
struct IconsScene : ::testing::Test {
    // Declared before the resources, which are built from its path; it is also destroyed after
    // them.
    TestSupport::TempDir folder;
    Engine::Resources resources{folder.path()};

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder.path() / "UI" / "Icons");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. Writing the same name again replaces the old text.
        std::ofstream(folder.path() / "UI" / "Icons" / (name + ".json")) << text;
    }
    void SetUp() override {
        // Only Coins has an icon here; the test for a missing currency relies on Gems being
        // absent.
        Write("WalletIcons", R"({"icons": [{"type": "Coins", "icon": "UI/Icons/Coin"}]})");
        // This set is written but not registered, so that a test can look at the default model
        // both without and with it.
        Write("DefaultIcons", R"({"nullIcon": "UI/Icons/Null", "starIcon": "UI/Icons/Star"})");
        Brisendo::Wallet::Icons::Register<WalletIcons>(resources);
    }
    void TearDown() override { Brisendo::Wallet::Icons::Clear(); }
};

TEST_F(IconsScene, AModelOfCoinsHasTheCoinIconItsTagAndTheTagBeforeTheAmount) {
    CurrencyViewModel model(CoinsMoney(1500));
    EXPECT_EQ(model.Icon.Get(), "UI/Icons/Coin");
    EXPECT_EQ(model.Amount.Get(), Amount(1500.0));
    EXPECT_EQ(model.IconString.Get(), "<sprite=1>");
    // The tag comes first, then the shortened amount: 1500 becomes 1.50k.
    EXPECT_EQ(model.FullString.Get(), "<sprite=1>1.50k");
    EXPECT_EQ(model.currency().Type(), &CoinsType());
}

TEST_F(IconsScene, ABoundTextFollowsTheModelThroughTheAmountAdapter) {
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    auto configurables = std::make_shared<Brisendo::Configs::ConfigurableProvider>();
    // The installer is run by hand instead of through a whole context, so the save signal and the
    // configurables are bound here before it runs.
    binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
    binder.Bind<Brisendo::Configs::IConfigurableProvider>().ToValue(configurables);
    WalletInstaller().ContextInstaller()->ExecuteAfterBind(binder, commands);
    const auto adapters = binder.GetInstance<Binding::ValueAdapters>();

    auto& text = runtime.scenes().persistentScene().CreateObject("Amount").AddComponent<Engine::Text>();
    Brisendo::Wallet::Icons::Register<WalletIcons>(resources);
    CurrencyViewModel model(CoinsMoney(999));
    Binding::TextBinding binding(model.Amount, text, *adapters, "AmountToBigNumberAdapter");
    // The binding writes the current amount when it is made, before any change.
    EXPECT_EQ(text.text(), "999");
    model.RefreshWith(CoinsMoney(123456));
    // The adapter writes this amount out in full, whereas the model's own string shortens 1500.
    EXPECT_EQ(text.text(), "123456");
}

TEST_F(IconsScene, ACurrencyMissingFromTheIconSetIsAnErrorThatLeavesTheModelAsItWas) {
    CurrencyViewModel model(CoinsMoney(10));
    EXPECT_THROW(model.RefreshWith(GemsMoney(20)), std::out_of_range);
    // The icon lookup has to fail before any field is assigned, or the model would show the amount
    // of one currency with the icon of another.
    EXPECT_EQ(model.Amount.Get(), Amount(10.0));
    EXPECT_EQ(model.currency().Type(), &CoinsType());
}

TEST_F(IconsScene, TheListIsRebuiltInOrderAndTheDefaultModelUsesTheNullIcon) {
    Engine::Runtime runtime;
    auto& list = runtime.scenes().persistentScene().CreateObject("List").AddComponent<CurrenciesList>();
    std::vector<ListChange> heard;
    // Subscribed before the first update, so the clearing of the still empty list is heard too.
    auto subscription = list.Currencies.Subscribe([&](const ListChange& change) { heard.push_back(change); });
    list.UpdateWith({CoinsMoney(1), CoinsMoney(2)});
    list.UpdateWith({CoinsMoney(3)});
    ASSERT_EQ(list.Currencies.size(), 1u);
    EXPECT_EQ(list.Currencies[0]->Amount.Get(), Amount(3.0));
    // The first update gives a clear and additions at 0 and 1, the second a clear and an addition
    // at 0: five changes. Every update starts from an empty list, even when the new one is
    // shorter.
    EXPECT_THAT(heard,
                ElementsAre(ListChange{ListChange::Kind::Cleared, 0}, ListChange{ListChange::Kind::Added, 0},
                            ListChange{ListChange::Kind::Added, 1}, ListChange{ListChange::Kind::Cleared, 0},
                            ListChange{ListChange::Kind::Added, 0}));

    EXPECT_EQ(CurrencyViewModel::Default()->Icon.Get(), "") << "no DefaultIcons registered";
    Brisendo::Wallet::Icons::Register<DefaultIcons>(resources);
    // Asked for again, because the icon is taken when the model is made.
    const auto model = CurrencyViewModel::Default();
    EXPECT_EQ(model->Icon.Get(), "UI/Icons/Null");
    EXPECT_EQ(model->Amount.Get(), Amount(1.0));
}

TEST_F(IconsScene, RegisteringAgainReplacesTheSetAndAMissingOrBrokenSetLeavesNoneBehind) {
    Write("WalletIcons", R"({"icons": [{"type": "Coins", "icon": "UI/Icons/Gold"}]})");
    Brisendo::Wallet::Icons::Register<WalletIcons>(resources);
    EXPECT_EQ(Brisendo::Wallet::Icons::Get<WalletIcons>()->IconByType(CoinsType()), "UI/Icons/Gold");

    // Valid JSON, but a number stands where the list belongs, so reading fails on its shape.
    Write("WalletIcons", R"({"icons": 3})");
    EXPECT_THROW(Brisendo::Wallet::Icons::Register<WalletIcons>(resources), Serialization::JsonReadError);
    // The earlier set with the gold icon is gone as well: a failed registration does not fall back
    // to the old one.
    EXPECT_EQ(Brisendo::Wallet::Icons::Get<WalletIcons>(), nullptr);

    std::filesystem::remove(folder.path() / "UI" / "Icons" / "WalletIcons.json");
    // Caught by hand so that the exact message can be compared. FAIL leaves the test if nothing
    // was thrown.
    try {
        Brisendo::Wallet::Icons::Register<WalletIcons>(resources);
        FAIL() << "a missing icon set is an error";
    } catch (const std::runtime_error& error) {
        // The message names the resource path without the folder or the .json ending.
        EXPECT_STREQ(error.what(), "There is no icon set at UI/Icons/WalletIcons");
    }
}

}  // namespace
}  // namespace WalletTests
