/*
 * Pins down the wallet's rules for receiving, spending and refusing money. A typical test loads
 * records, forgets the signals so far, acts on the wallet, and then checks three things: the saved
 * records, the announcements and the number of save requests. A successful spend asks for a save,
 * while an addition is announced without one. A refused call must leave balances, announcements
 * and requests alone, though a spend refused for lack of funds may leave a newly opened, empty
 * account.
 */
#include <gmock/gmock.h>

#include <Brisendo.Currencies/CurrencyErrors.h>
#include <Brisendo.Currencies/UnknownCurrency.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "WalletTestSupport.h"

namespace WalletTests {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

// Built anew for each test, so accounts and extra currencies do not leak from one test to the
// next. The wallet is resolved from the context and must be declared after it.
struct WalletTest : testing::Test {
    WalletContext context;
    std::shared_ptr<Wallet> wallet = context.wallet();
};

// Questions have no side effects. A missing account reads as a balance of 0, so spending 0 is
// possible and 0.01 is not, while asking for the account itself gives null. The wallet is not
// initialized because no record was loaded.
TEST_F(WalletTest, AskingAboutAnUnknownCurrencyOpensNoAccount) {
    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(0));
    EXPECT_EQ(wallet->GetAccount(CoinsType()), nullptr);
    EXPECT_TRUE(wallet->CanSpend(CoinsMoney(0)));
    EXPECT_FALSE(wallet->CanSpend(CoinsMoney(0.01)));
    EXPECT_TRUE(context.Saved().empty());
    EXPECT_FALSE(wallet->WasInitialized());
}

TEST_F(WalletTest, AddOpensAMissingAccountAfterTheOthersWithoutAskingForASave) {
    // An existing account shows the order: the new Coins account must come after Gems in the saved
    // records.
    context.Load({{"Gems", 4, 1}});
    context.Forget();

    wallet->Add(CoinsMoney(12.5), "Floor_3");
    wallet->Add(CoinsMoney(0), "Nothing");  // nothing is still a receipt

    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(12.5));
    EXPECT_THAT(context.Saved(),
                ElementsAre(AccountSaveModel{"Gems", 4, 1}, AccountSaveModel{"Coins", 12.5, 0}));
    ASSERT_EQ(context.announced.size(), 2u);
    EXPECT_EQ(context.announced[0].Value, Amount(12.5));
    EXPECT_EQ(context.announced[0].Delta, Amount(12.5));
    EXPECT_EQ(context.announced[0].TransactionInfo, TransactionInfo("Floor_3", TransactionType::Received));
    EXPECT_EQ(context.announced[1].Value, Amount(12.5));
    EXPECT_EQ(context.announced[1].Delta, Amount(0));
    // Two additions, one of which opened an account, and still no save request: money received
    // waits for a save that something else asks for.
    EXPECT_EQ(context.saveRequests, 0);
}

TEST_F(WalletTest, SpendingTheWholeBalanceLeavesZeroAndCountsAsSpent) {
    // Starts with 20 already spent, so the total must grow to 20 + 150 = 170 and not be replaced
    // by 150. Spending exactly the balance is the limit that is still allowed.
    context.Load({{"Coins", 150, 20}});
    context.Forget();
    ASSERT_TRUE(wallet->CanSpend(CoinsMoney(150)));

    wallet->Spend(CoinsMoney(150), "UpgradeJump_1");

    const auto account = wallet->GetAccount(CoinsType());
    EXPECT_EQ(account->Amount(), Amount(0));
    EXPECT_EQ(account->Spent(), Amount(170));
    ASSERT_EQ(context.announced.size(), 1u);
    EXPECT_EQ(context.announced[0].Value, Amount(0));
    // The delta is signed, so a spend reports minus the amount while the total spent goes up.
    EXPECT_EQ(context.announced[0].Delta, Amount(-150));
    EXPECT_EQ(context.announced[0].TotalSpent, Amount(170));
    EXPECT_EQ(context.announced[0].TransactionInfo, TransactionInfo("UpgradeJump_1", TransactionType::Spend));
    EXPECT_EQ(context.saveRequests, 1);
}

TEST_F(WalletTest, SpendingNothingIsAnnouncedAndSaved) {
    context.Load({{"Coins", 7, 0}});
    context.Forget();
    // An amount of 0 takes the full path of a spend: it is announced with a delta of 0 and asks
    // for a save, although the balance stays at 7.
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

// One spend that the balance can not cover. The records after it are given separately from those
// before, because the failed attempt may open an account.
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
    // Asked before the attempt, so that the question and the spend are judged against the same
    // balance. The question must not open an account either.
    EXPECT_FALSE(wallet->CanSpend(CoinsMoney(c.spend)));
    EXPECT_THAT([&] { wallet->Spend(CoinsMoney(c.spend), "UpgradeSpeed_2"); },
                ThrowsMessage<std::runtime_error>(c.message));
    // The comparison covers the spent total as well as the balance, so a spend that fails halfway
    // would be noticed.
    EXPECT_EQ(context.Saved(), c.after);
    EXPECT_TRUE(context.announced.empty());
    EXPECT_EQ(context.saveRequests, 0);
}

// The messages give the requested amount in short form, not the balance: 100.5 appears as 100 even
// though the account holds 100, and 1234.5 appears as 1.23k. Code that needs the exact amount can
// not take it from the text.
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

// An amount that is invalid whatever the balance, with the message expected from each operation.
// These are argument errors, a different exception type from the one thrown when the funds are
// short.
struct RefusedAmount {
    const char* name;
    double amount;
    const char* addMessage;
    const char* spendMessage;
};
// Names the case in failure messages instead of dumping the struct.
void PrintTo(const RefusedAmount& c, std::ostream* os) { *os << c.name; }

class RefusedAmountTest : public WalletTest, public testing::WithParamInterface<RefusedAmount> {};

// A negative spend would create money (10 coins, spend -5: 15 coins and -5 spent), and a NaN or an
// infinity would stay in the balance for good. Neither opens an account for the attempt.
TEST_P(RefusedAmountTest, IsAnArgumentErrorThatChangesNothing) {
    const auto& c = GetParam();
    context.Load({{"Coins", 10, 2}});
    context.Forget();

    EXPECT_THAT([&] { wallet->Add(CoinsMoney(c.amount), "x"); }, ThrowsMessage<std::invalid_argument>(c.addMessage));
    EXPECT_THAT([&] { wallet->Spend(CoinsMoney(c.amount), "x"); },
                ThrowsMessage<std::invalid_argument>(c.spendMessage));
    // The question answers false for an invalid amount instead of throwing. For -5 this matters: a
    // bare comparison with the balance of 10 would say yes.
    EXPECT_FALSE(wallet->CanSpend(CoinsMoney(c.amount)));
    // Gems has no account in this test, so one opened by a refused call would show up as a second
    // record in the check below.
    EXPECT_THROW(wallet->Add(GemsMoney(c.amount), "x"), std::invalid_argument);
    EXPECT_THROW(wallet->Spend(GemsMoney(c.amount), "x"), std::invalid_argument);
    // Straight at the account too.
    const auto account = wallet->GetAccount(CoinsType());
    // The account makes the same checks itself, so code that holds an account can not get round
    // them by leaving out the wallet.
    EXPECT_THROW(account->Add(CoinsMoney(c.amount), "x"), std::invalid_argument);
    EXPECT_THROW(account->Spend(CoinsMoney(c.amount), "x"), std::invalid_argument);

    EXPECT_EQ(context.Saved(), (std::vector<AccountSaveModel>{{"Coins", 10, 2}}));
    EXPECT_TRUE(context.announced.empty());
    EXPECT_EQ(context.saveRequests, 0);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Minus infinity is expected to be reported as not finite rather than as negative, so the test for
// a finite number has to come before the one for the sign. These messages keep the fraction of
// -0.25, unlike the short form used when the funds are missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAmountTest,
    testing::Values(RefusedAmount{"Negative", -5, "Can not add a negative amount of Coins (-5)",
                                  "Can not spend a negative amount of Coins (-5)"},
                    RefusedAmount{"SlightlyNegative", -0.25, "Can not add a negative amount of Coins (-0.25)",
                                  "Can not spend a negative amount of Coins (-0.25)"},
                    RefusedAmount{"NaN", kNaN, "Can not add an amount of Coins that is not a finite number (nan)",
                                  "Can not spend an amount of Coins that is not a finite number (nan)"},
                    RefusedAmount{"Infinite", kInf,
                                  "Can not add an amount of Coins that is not a finite number (inf)",
                                  "Can not spend an amount of Coins that is not a finite number (inf)"},
                    RefusedAmount{"NegativeInfinite", -kInf,
                                  "Can not add an amount of Coins that is not a finite number (-inf)",
                                  "Can not spend an amount of Coins that is not a finite number (-inf)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both the balance and the added amount are finite, so each is valid alone, but their sum
// overflows a double to infinity. The sum has to be checked before it is stored, since the old
// balance must survive the refusal.
TEST_F(WalletTest, ABalanceThatWouldOverflowIsRefusedAndKept) {
    const double huge = std::numeric_limits<double>::max();
    context.Load({{"Coins", huge, 0}});
    context.Forget();
    EXPECT_THROW(wallet->Add(CoinsMoney(huge), "Floor_1"), std::invalid_argument);
    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(huge));
    EXPECT_TRUE(context.announced.empty());
}

// A default-constructed Money names no currency. Adding or spending it is an argument error,
// whereas the question simply answers false.
TEST_F(WalletTest, MoneyWithoutACurrencyIsRefusedAndChangesNothing) {
    context.Load({{"Coins", 10, 0}});
    context.Forget();
    EXPECT_THROW(wallet->Add(Money(), "x"), std::invalid_argument);
    EXPECT_FALSE(wallet->CanSpend(Money()));
    EXPECT_THROW(wallet->Spend(Money(), "x"), std::invalid_argument);
    EXPECT_EQ(context.Saved(), (std::vector<AccountSaveModel>{{"Coins", 10, 0}}));
    EXPECT_TRUE(context.announced.empty());
    EXPECT_EQ(context.saveRequests, 0);
}

constexpr const char* kNotSingleInstance =
    "You should only use the reference to ICurrencyType provided by SingleInstance property.";

// A second Coins object used to open a second "Coins" account keyed by its address: the next start
// let that account's 5 replace the real 72.5, and once the object was gone the next save read a
// dangling pointer.
TEST_F(WalletTest, AForeignCurrencyObjectNeverReachesAnAccount) {
    context.Load({{"Coins", 72.5, 3}});
    context.Forget();
    {
        // Scoped so that the object is destroyed before the records are written and read again
        // below.
        const Coins foreign;
        const Money fake(foreign, 5);
        // The name matches a registered currency but the object does not, so the check has to
        // compare identity; comparing names would let it through.
        EXPECT_THAT([&] { wallet->Add(fake, "Floor_1"); }, ThrowsMessage<std::runtime_error>(kNotSingleInstance));
        EXPECT_THAT([&] { wallet->Spend(fake, "UpgradeJump_1"); },
                    ThrowsMessage<std::runtime_error>(kNotSingleInstance));
        // Here even the questions throw, in contrast to money without a currency, for which the
        // same question answers false.
        EXPECT_THROW(wallet->CanSpend(fake), std::runtime_error);
        EXPECT_THROW(wallet->GetAmountOf(foreign), std::runtime_error);
        EXPECT_THROW(wallet->GetAccount(foreign), std::runtime_error);
        // The account factory refuses the object too, so an account can not be made for it by
        // going around the wallet.
        EXPECT_THROW(context.binder.GetInstance<IAccountFactory>()->Create(foreign, 5), std::runtime_error);
        // Straight at the real account, it is another currency.
        EXPECT_THROW(wallet->GetAccount(CoinsType())->Add(fake, "x"), std::invalid_argument);
    }
    // A currency class that was never registered is the registry's not-found error.
    EXPECT_THROW(wallet->Add(Money(Brisendo::Currencies::UnknownCurrency::Instance(), 5), "x"),
                 Brisendo::Currencies::KeyNotFoundError);

    EXPECT_TRUE(context.announced.empty());
    EXPECT_EQ(context.saveRequests, 0);
    const auto saved = context.Saved();  // the foreign object is gone: nothing may refer to it
    EXPECT_EQ(saved, (std::vector<AccountSaveModel>{{"Coins", 72.5, 3}}));
    // Loading the written records again must give the same balance: a second Coins record among
    // them would have replaced 72.5, since the later duplicate wins.
    context.Load(saved);
    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(72.5));
}

// A third currency used by one test, for an account that is not among the loaded ones.
class Pearls final : public Brisendo::Currencies::CurrencyType<Pearls> {
public:
    Pearls() = default;
    std::string Name() const override { return "Pearls"; }
};

TEST_F(WalletTest, AListenerMayOpenAnAccountWhileTheWalletAnnouncesItsLoad) {
    // Registration has to precede the announcements: adding money of an unregistered currency
    // throws, and here that would happen inside the listener.
    context.binder.GetInstance<MoneyFactory>()->Register<Pearls>();
    // Two accounts read into a list with no room to spare: opening a third moves it in memory.
    context.Load({{"Coins", 1, 0}, {"Gems", 2, 0}});
    context.Forget();
    // The subscription is held in a local so that it lasts through the announcements below.
    const auto subscription = context.binder.GetInstance<AccountValueChanged>()->Subscribe(
        [&](const AccountChangedArgs& args) {
            // Reacts to the Coins initialization alone. The addition is itself announced to this
            // same listener, and without the condition each announcement would cause another
            // addition without end.
            if (args.IsInitialization && args.Type == &CoinsType()) wallet->Add(Money(Pearls::Instance(), 3), "Welcome");
        });
    // Starts the announcements directly, since the helper's load leaves them out.
    wallet->OnPostLoad({}, {});

    // The Pearls account is announced once, between the other two, because it is opened while the
    // Coins announcement is still being delivered. It counts as an ordinary change, and the walk
    // over the loaded accounts does not announce it again as an initialization. The walk must
    // still reach Gems after the list has grown from two accounts to three.
    ASSERT_EQ(context.announced.size(), 3u);
    EXPECT_TRUE(context.announced[0].IsInitialization);
    EXPECT_EQ(context.announced[0].Type, &CoinsType());
    EXPECT_FALSE(context.announced[1].IsInitialization);
    EXPECT_EQ(context.announced[1].Type, &Pearls::Instance());
    EXPECT_TRUE(context.announced[2].IsInitialization);
    EXPECT_EQ(context.announced[2].Type, &GemsType());
    EXPECT_THAT(context.Saved(), ElementsAre(AccountSaveModel{"Coins", 1, 0}, AccountSaveModel{"Gems", 2, 0},
                                             AccountSaveModel{"Pearls", 3, 0}));
}

}  // namespace
}  // namespace WalletTests
