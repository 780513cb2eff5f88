#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "WalletTestSupport.h"

namespace WalletTests {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

struct WalletTest : testing::Test {
    WalletContext context;
    std::shared_ptr<Wallet> wallet = context.wallet();
};

TEST_F(WalletTest, AskingAboutAnUnknownCurrencyOpensNoAccount) {
    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(0));
    EXPECT_EQ(wallet->GetAccount(CoinsType()), nullptr);
    EXPECT_TRUE(wallet->CanSpend(CoinsMoney(0)));
    EXPECT_FALSE(wallet->CanSpend(CoinsMoney(0.01)));
    EXPECT_TRUE(context.Saved().empty());
    EXPECT_FALSE(wallet->WasInitialized());
}

TEST_F(WalletTest, AddOpensAMissingAccountAfterTheOthersWithoutAskingForASave) {
    context.Load({{"Gems", 4, 1}});
    context.Forget();

    wallet->Add(CoinsMoney(12.5), "Floor_3");
    wallet->Add(CoinsMoney(-2.5), "Correction");  // no sign check

    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(10));
    EXPECT_THAT(context.Saved(),
                ElementsAre(AccountSaveModel{"Gems", 4, 1}, AccountSaveModel{"Coins", 10, 0}));
    ASSERT_EQ(context.announced.size(), 2u);
    EXPECT_EQ(context.announced[0].Value, Amount(12.5));
    EXPECT_EQ(context.announced[0].Delta, Amount(12.5));
    EXPECT_EQ(context.announced[0].TransactionInfo, TransactionInfo("Floor_3", TransactionType::Received));
    EXPECT_EQ(context.announced[1].Delta, Amount(-2.5));
    EXPECT_EQ(context.saveRequests, 0);
}

TEST_F(WalletTest, SpendingTheWholeBalanceLeavesZeroAndCountsAsSpent) {
    context.Load({{"Coins", 150, 20}});
    context.Forget();
    ASSERT_TRUE(wallet->CanSpend(CoinsMoney(150)));

    wallet->Spend(CoinsMoney(150), "UpgradeJump_1");

    const auto account = wallet->GetAccount(CoinsType());
    EXPECT_EQ(account->Amount(), Amount(0));
    EXPECT_EQ(account->Spent(), Amount(170));
    ASSERT_EQ(context.announced.size(), 1u);
    EXPECT_EQ(context.announced[0].Value, Amount(0));
    EXPECT_EQ(context.announced[0].Delta, Amount(-150));
    EXPECT_EQ(context.announced[0].TotalSpent, Amount(170));
    EXPECT_EQ(context.announced[0].TransactionInfo, TransactionInfo("UpgradeJump_1", TransactionType::Spend));
    EXPECT_EQ(context.saveRequests, 1);
}

TEST_F(WalletTest, SpendingNothingIsAnnouncedAndSaved) {
    context.Load({{"Coins", 7, 0}});
    context.Forget();
    wallet->Spend(CoinsMoney(0), "Free");
    ASSERT_EQ(context.announced.size(), 1u);
    EXPECT_EQ(context.announced[0].Delta, Amount(0));
    EXPECT_EQ(context.announced[0].Value, Amount(7));
    EXPECT_EQ(context.saveRequests, 1);

    // On an empty wallet too: the account is opened at 0 for it.
    wallet->Spend(GemsMoney(0), "Free");
    EXPECT_NE(wallet->GetAccount(GemsType()), nullptr);
    EXPECT_EQ(context.saveRequests, 2);
}

struct FailedSpend {
    const char* name;
    std::vector<AccountSaveModel> saved;
    double spend;
    const char* message;
    std::vector<AccountSaveModel> after;
};
void PrintTo(const FailedSpend& c, std::ostream* os) { *os << c.name; }

class FailedSpendTest : public WalletTest, public testing::WithParamInterface<FailedSpend> {};

TEST_P(FailedSpendTest, ChangesNoBalanceAnnouncesNothingAndAsksForNoSave) {
    const auto& c = GetParam();
    context.Load(c.saved);
    context.Forget();
    EXPECT_FALSE(wallet->CanSpend(CoinsMoney(c.spend)));
    EXPECT_THAT([&] { wallet->Spend(CoinsMoney(c.spend), "UpgradeSpeed_2"); },
                ThrowsMessage<std::runtime_error>(c.message));
    EXPECT_EQ(context.Saved(), c.after);
    EXPECT_TRUE(context.announced.empty());
    EXPECT_EQ(context.saveRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSpendTest,
                         testing::Values(FailedSpend{"MoreThanTheBalance",
                                                     {{"Coins", 100, 5}},
                                                     100.5,
                                                     "Can not spend 100 of Coins!",
                                                     {{"Coins", 100, 5}}},
                                         FailedSpend{"ShortFormOfTheAmount",
                                                     {{"Coins", 100, 5}},
                                                     1234.5,
                                                     "Can not spend 1.23k of Coins!",
                                                     {{"Coins", 100, 5}}},
                                         // The account opened for the attempt stays, empty, after the others.
                                         FailedSpend{"NoAccountYet",
                                                     {{"Gems", 3, 0}},
                                                     5,
                                                     "Can not spend 5 of Coins!",
                                                     {{"Gems", 3, 0}, {"Coins", 0, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, MoneyWithoutACurrencyOrANumberIsRefusedAndChangesNothing) {
    context.Load({{"Coins", 10, 0}});
    context.Forget();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(wallet->Add(CoinsMoney(nan), "x"), std::invalid_argument);
    EXPECT_FALSE(wallet->CanSpend(CoinsMoney(nan)));
    EXPECT_THROW(wallet->Spend(CoinsMoney(nan), "x"), std::invalid_argument);
    EXPECT_THROW(wallet->Add(Money(), "x"), std::invalid_argument);
    EXPECT_FALSE(wallet->CanSpend(Money()));
    EXPECT_THROW(wallet->Spend(Money(), "x"), std::invalid_argument);
    EXPECT_EQ(context.Saved(), (std::vector<AccountSaveModel>{{"Coins", 10, 0}}));
    EXPECT_TRUE(context.announced.empty());
    EXPECT_EQ(context.saveRequests, 0);
}

}  // namespace
}  // namespace WalletTests
