/*
 * Checks how an account changes its total and its spent sum, what it announces, and which input it
 * refuses. Accounts come from the factory of a wallet context, and their changes arrive in the
 * context's shared list in the order they were made. Refused operations must throw before they
 * touch a sum or announce anything.
 */
#include <Brisendo.Currencies/CurrencyErrors.h>
#include <Brisendo.Wallet/IAccountFactory.h>
#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>

#include "WalletTestSupport.h"

namespace WalletTests {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct AccountTest : testing::Test {
    // Declared before the factory, whose initialiser already asks this context's binder for it.
    WalletContext context;
    std::shared_ptr<IAccountFactory> factory = context.binder.GetInstance<IAccountFactory>();
};

TEST_F(AccountTest, AccountsFromTheFactoryAnnounceOnTheSharedSignal) {
    auto coins = factory->Create(CoinsType(), 10);
    // A saved record gives the currency by name, then the total, then the sum already spent.
    auto gems = factory->Create(AccountSaveModel{"Gems", 3.5, 1.25});
    EXPECT_EQ(&gems->Currency(), &GemsType());
    EXPECT_EQ(gems->Amount(), Amount(3.5));
    EXPECT_EQ(gems->Spent(), Amount(1.25));

    coins->Add(CoinsMoney(2.5), "Floor_4");
    gems->Spend(GemsMoney(0.5), "UpgradeJump_2");
    gems->Refresh();

    // An assertion that ends the test, because the entries are read by index below.
    ASSERT_EQ(context.announced.size(), 3u);
    const auto& received = context.announced[0];
    EXPECT_FALSE(received.IsInitialization);
    EXPECT_EQ(received.Type, &CoinsType());
    // 10 + 2.5 = 12.5. Money received leaves the spent sum at 0.
    EXPECT_EQ(received.Value, Amount(12.5));
    EXPECT_EQ(received.Delta, Amount(2.5));
    EXPECT_EQ(received.TotalSpent, Amount(0));
    EXPECT_EQ(received.TransactionInfo, TransactionInfo("Floor_4", TransactionType::Received));

    const auto& spent = context.announced[1];
    EXPECT_EQ(spent.Type, &GemsType());
    EXPECT_EQ(spent.Value, Amount(3.0));
    // Spending is announced as a negative change, 3.5 - 0.5 = 3.0, while the spent sum grows from
    // 1.25 to 1.75.
    EXPECT_EQ(spent.Delta, Amount(-0.5));
    EXPECT_EQ(spent.TotalSpent, Amount(1.75));
    EXPECT_EQ(spent.TransactionInfo, TransactionInfo("UpgradeJump_2", TransactionType::Spend));

    const auto& refreshed = context.announced[2];
    // A refresh repeats the current sums, marked as initialization, with no change and no
    // transaction.
    EXPECT_TRUE(refreshed.IsInitialization);
    EXPECT_EQ(refreshed.Value, Amount(3.0));
    EXPECT_EQ(refreshed.Delta, Amount(0));
    EXPECT_EQ(refreshed.TotalSpent, Amount(1.75));
    EXPECT_FALSE(refreshed.TransactionInfo.has_value());

    EXPECT_EQ(gems->ToSave(), (AccountSaveModel{"Gems", 3.0, 1.75}));
    // Accounts themselves never ask for saves.
    EXPECT_EQ(context.saveRequests, 0);
}

TEST_F(AccountTest, MoneyOfAnotherCurrencyIsRefusedAndChangesNothing) {
    auto coins = factory->Create(CoinsType(), 10);
    EXPECT_THAT([&] { coins->Add(GemsMoney(1), "x"); },
                ThrowsMessage<std::invalid_argument>("Can not add currency of type Gems to Coins account"));
    EXPECT_THAT(
        [&] { coins->Spend(GemsMoney(1), "x"); },
        ThrowsMessage<std::invalid_argument>("Can not spend currency of type Gems from Coins account"));
    EXPECT_EQ(coins->Amount(), Amount(10));
    EXPECT_EQ(coins->Spent(), Amount(0));
    EXPECT_TRUE(context.announced.empty());
}

TEST_F(AccountTest, ASavedRecordOfAnUnknownCurrencyIsTheRegistrysNotFoundError) {
    EXPECT_THAT(
        [&] {
            // Currency names are matched with their case, so "coins" does not find "Coins".
            factory->Create(AccountSaveModel{"coins", 1, 0});
        },
        ThrowsMessage<Brisendo::Currencies::KeyNotFoundError>(
            HasSubstr("No such currency found. Try these: \"Coins\", \"Gems\"")));
}

TEST_F(AccountTest, AnAccountMadeWithoutItsFactoryFailsBeforeChangingAnything) {
    // Built directly, the account has not been set up by a factory. Both operations must fail
    // before the sums change, or money would move without an announcement.
    Account loose(CoinsType(), 5, 0);
    EXPECT_THROW(loose.Add(CoinsMoney(1), "x"), std::logic_error);
    EXPECT_THROW(loose.Spend(CoinsMoney(1), "x"), std::logic_error);
    EXPECT_EQ(loose.Amount(), Amount(5));
    EXPECT_EQ(loose.Spent(), Amount(0));
}

TEST_F(AccountTest, NeverStartsFromATotalThatIsNotAFiniteNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first record has a bad total and the second a bad spent sum. The last case calls the
    // constructor directly, so the check does not depend on the factory.
    EXPECT_THROW(factory->Create(AccountSaveModel{"Coins", nan, 0}), std::invalid_argument);
    EXPECT_THROW(factory->Create(AccountSaveModel{"Coins", 0, inf}), std::invalid_argument);
    EXPECT_THROW(Account(CoinsType(), -inf, 0), std::invalid_argument);
}

}  // namespace
}  // namespace WalletTests
