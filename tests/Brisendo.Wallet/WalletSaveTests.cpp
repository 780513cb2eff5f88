// The wallet as the save system sees it: records read from and written to save documents through
// the real parser and saver.
#include <Brisendo.Currencies/CurrencyErrors.h>
#include <Brisendo.Saves/SaveData.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveModel.h>
#include <Brisendo.Saves/SaveParser.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include <limits>

#include "WalletTestSupport.h"

namespace WalletTests {
namespace {

using Brisendo::Saves::InitialSaveData;
using Brisendo::Saves::Json;
using Brisendo::Saves::LocalSaveData;
using Brisendo::Saves::SaveParser;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Goes through the real parser, so the member names and the header of the save format are tested
// together with the wallet.
std::shared_ptr<LocalSaveData> Document(const std::string& text) {
    const Json json = Json::parse(text);
    return std::make_shared<LocalSaveData>(SaveParser().FromJson(&json));
}

// Creating the wallet enrols it with the saveables registry, so the fixture resolves it up front,
// before a test lets the saver apply a document. The context has to stay the first member because
// the other two are resolved from it.
struct WalletSaveTest : testing::Test {
    WalletContext context;
    std::shared_ptr<Wallet> wallet = context.wallet();
    std::shared_ptr<Brisendo::Saves::ISaver> saver = context.binder.GetInstance<Brisendo::Saves::ISaver>();
};

// One first start: the configured starting balances and the accounts expected from them, in order.
// Null defaults stand for a configuration that was not delivered at all, as opposed to one with an
// empty list.
struct FirstStart {
    const char* name;
    std::shared_ptr<WalletDefaults> defaults;
    std::vector<AccountSaveModel> accounts;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const FirstStart& c, std::ostream* os) { *os << c.name; }

class FirstStartTest : public WalletSaveTest, public testing::WithParamInterface<FirstStart> {};

TEST_P(FirstStartTest, OpensTheConfiguredAccountsWithoutAnnouncingThem) {
    // The defaults must be in place before the load, because the wallet opens its starting
    // accounts while the save is applied.
    context.config()->Defaults = GetParam().defaults;
    saver->LoadFromSave(std::make_shared<InitialSaveData>());
    EXPECT_EQ(context.Saved(), GetParam().accounts);
    EXPECT_TRUE(wallet->WasInitialized());
    // Only a loaded save is announced.
    EXPECT_TRUE(context.announced.empty());
    // Opening the starting accounts does not count as a change worth saving, so a first start
    // leaves the save request count at 0.
    EXPECT_EQ(context.saveRequests, 0);
}

std::shared_ptr<WalletDefaults> Defaults(CurrencyBalances balances) {
    auto defaults = std::make_shared<WalletDefaults>();
    defaults->Currencies = std::move(balances);
    return defaults;
}

// Gems comes before Coins in one case although Coins is the currency listed first elsewhere, which
// shows that the accounts follow the configuration's order. Every opened account starts with 0
// spent. The empty list and the null defaults both give no accounts and still count as
// initialized.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStartTest,
    testing::Values(FirstStart{"HundredCoins", Defaults({{"Coins", 100}}), {{"Coins", 100, 0}}},
                    FirstStart{"InTheConfiguredOrder",
                               Defaults({{"Gems", 5}, {"Coins", 100}}),
                               {{"Gems", 5, 0}, {"Coins", 100, 0}}},
                    FirstStart{"NoCurrenciesMember", Defaults({}), {}},
                    // A currency this build does not know is skipped (and logged, below).
                    FirstStart{"AnUnknownCurrencySkipped",
                               Defaults({{"Gold", 5}, {"Coins", 100}}),
                               {{"Coins", 100, 0}}},
                    FirstStart{"NoWalletDefaultsAtAll", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gold is the sole entry, so skipping it leaves no accounts, yet the wallet still counts as
// initialized. The log line has to name both the configuration key and the currency.
TEST_F(WalletSaveTest, AnUnknownCurrencyInTheStartingBalancesIsLogged) {
    TestSupport::LogCapture log;
    context.config()->Defaults = Defaults({{"Gold", 5}});
    saver->LoadFromSave(std::make_shared<InitialSaveData>());
    EXPECT_TRUE(context.Saved().empty());
    EXPECT_TRUE(wallet->WasInitialized());
    EXPECT_TRUE(log.ContainsPart("\"wallet_defaults\" gives a starting balance of the currency \"Gold\", which "
                                 "this build does not know; it is skipped."));
}

// The first Coins record (5, spent 1) fixes the position and the last one (40.5, spent 2) supplies
// both values, so Coins stays ahead of Gems. The amounts are replaced, not summed: a sum would
// give 45.5. A name made of a space and a tab counts as blank, just like an empty one.
TEST_F(WalletSaveTest, ALoadedDocumentSkipsBlankCurrenciesAndLetsTheLaterDuplicateWinInPlace) {
    saver->LoadFromSave(Document(R"({
        "header": {"serializationVersion": 8},
        "Wallet": {"accounts": [
            {"currency": "Coins", "amount": 5, "spent": 1},
            {"currency": "", "amount": 9, "spent": 9},
            {"currency": " \t", "amount": 9, "spent": 9},
            {"currency": "Gems", "amount": 7, "spent": 0},
            {"currency": "Coins", "amount": 40.5, "spent": 2}
        ]}})"));

    EXPECT_TRUE(wallet->WasInitialized());
    EXPECT_THAT(context.Saved(),
                ElementsAre(AccountSaveModel{"Coins", 40.5, 2}, AccountSaveModel{"Gems", 7, 0}));
    // After loading, every account is announced once as an initialization.
    ASSERT_EQ(context.announced.size(), 2u);
    for (const auto& args : context.announced) {
        EXPECT_TRUE(args.IsInitialization);
        // The balance goes from nothing to 40.5, yet the delta is 0: an initialization reports a
        // state and not a change, so a listener that adds up deltas does not count loaded money as
        // earned.
        EXPECT_EQ(args.Delta, Amount(0));
        EXPECT_FALSE(args.TransactionInfo.has_value());
    }
    EXPECT_EQ(context.announced[0].Type, &CoinsType());
    EXPECT_EQ(context.announced[0].Value, Amount(40.5));
    EXPECT_EQ(context.announced[0].TotalSpent, Amount(2));
    EXPECT_EQ(context.announced[1].Type, &GemsType());
    EXPECT_EQ(context.announced[1].Value, Amount(7));
    // Applying a save must not ask for another one.
    EXPECT_EQ(context.saveRequests, 0);
}

TEST_F(WalletSaveTest, ADocumentWithoutAWalletRecordStartsFromTheDefaults) {
    context.config()->Defaults = Defaults({{"Coins", 100}});
    // Gives the wallet an account beforehand, so the test can tell replacing from adding: Gems
    // must be gone after the document is applied. This direct load makes no announcements, which
    // is why exactly one is expected below.
    context.Load({{"Gems", 1, 0}});
    saver->LoadFromSave(Document(R"({"header": {"serializationVersion": 8}})"));
    EXPECT_EQ(context.Saved(), (std::vector<AccountSaveModel>{{"Coins", 100, 0}}));
    // Unlike a first start, a document was loaded here, so the account is announced even though
    // its balance came from the defaults.
    ASSERT_EQ(context.announced.size(), 1u);
    EXPECT_TRUE(context.announced[0].IsInitialization);
}

// A record of a currency this build does not know, most likely written by a newer build: the other
// accounts play, and the record goes back into every later save unchanged, in its place.
TEST_F(WalletSaveTest, AnAccountOfAnUnknownCurrencyIsKeptAsSavedAndTakesNoPartInPlay) {
    TestSupport::LogCapture log;
    const std::string document = R"({"header": {"serializationVersion": 8}, "Wallet": {"accounts": [
        {"currency": "Coins", "amount": 5, "spent": 0},
        {"currency": "Gold", "amount": 3, "spent": 1.5},
        {"currency": "Gems", "amount": 1, "spent": 0}]}})";
    saver->LoadFromSave(Document(document));

    EXPECT_TRUE(wallet->WasInitialized());
    EXPECT_TRUE(log.ContainsPart(
        "The saved wallet has an account of the currency \"Gold\", which this build does not know; it is kept "
        "as saved and takes no part in play. No such currency found. Try these: \"Coins\", \"Gems\""));
    // Three records but two announcements: listeners do not hear about the Gold record.
    ASSERT_EQ(context.announced.size(), 2u);
    EXPECT_EQ(context.announced[0].Type, &CoinsType());
    EXPECT_EQ(context.announced[1].Type, &GemsType());
    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(5));

    // Changes the accounts on both sides of Gold: Coins goes from 5 to 3 with 2 spent, and Gems
    // from 1 to 5. The expected document then shows that Gold kept its values and its middle place
    // while its neighbours moved.
    wallet->Spend(CoinsMoney(2), "UpgradeJump_1");
    wallet->Add(GemsMoney(4), "Gift");
    const Json written = SaveParser().ToJson(*saver->CreateSave()->Result);
    EXPECT_EQ(written["Wallet"], Json::parse(R"({"accounts": [{"currency": "Coins", "amount": 3, "spent": 2},
                                                              {"currency": "Gold", "amount": 3, "spent": 1.5},
                                                              {"currency": "Gems", "amount": 5, "spent": 0}]})"));

    // And again by the next start of this build.
    WalletContext next;
    // Called for its effect: the new context's wallet has to exist, and so be enrolled, before its
    // saver applies the document.
    next.wallet();
    next.binder.GetInstance<Brisendo::Saves::ISaver>()->LoadFromSave(
        std::make_shared<LocalSaveData>(SaveParser().FromJson(&written)));
    EXPECT_THAT(next.Saved(), ElementsAre(AccountSaveModel{"Coins", 3, 2}, AccountSaveModel{"Gold", 3, 1.5},
                                          AccountSaveModel{"Gems", 5, 0}));
}

// One damaged record of the Coins account: what the save holds, what the wallet must hold after
// reading it, and the severity of the log line. The expected values are finite, since a NaN would
// not compare equal even to itself.
struct DamagedBalance {
    const char* name;
    AccountSaveModel saved;
    AccountSaveModel played;
    Engine::LogLevel level;
};
// Prints the case name in failure messages in place of the struct's bytes.
void PrintTo(const DamagedBalance& c, std::ostream* os) { *os << c.name; }

class DamagedBalanceTest : public WalletSaveTest, public testing::WithParamInterface<DamagedBalance> {};

// A balance can never go below zero in play and a non-finite one would stay in every later sum and
// save: both are read as 0, and the account plays on from there.
TEST_P(DamagedBalanceTest, IsReadAsZeroAndLogged) {
    const auto& c = GetParam();
    TestSupport::LogCapture log;
    // The healthy Gems record after the damaged one shows that the repair stays within one account
    // and that reading goes on past it.
    context.Load({c.saved, {"Gems", 1, 0}});
    EXPECT_EQ(context.Saved(), (std::vector<AccountSaveModel>{c.played, {"Gems", 1, 0}}));
    const auto lines = log.lines();
    // Exactly one line: the damage is reported once and the healthy account adds nothing to the
    // log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, c.level);
    EXPECT_THAT(lines[0].text, HasSubstr("The wallet record gives the Coins account a"));
    // Proves that the account is usable: a balance read as 0 becomes 1, and in the cases where
    // only the spent total was damaged, 4 becomes 5. A NaN or an infinity left in the balance
    // would have absorbed the addition.
    wallet->Add(CoinsMoney(1), "Floor_1");
    EXPECT_EQ(wallet->GetAmountOf(CoinsType()), Amount(c.played.Amount + 1));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each case damages one of the two numbers and expects the other to survive, so a bad balance
// keeps its 2 spent and a bad spent total keeps its balance of 4. Non-finite values are logged as
// errors and negative ones as warnings. The NaN with its sign flipped must still be an error: it
// is not a negative number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBalanceTest,
    testing::Values(
        DamagedBalance{"NaNBalance", {"Coins", kNaN, 2}, {"Coins", 0, 2}, Engine::LogLevel::Error},
        DamagedBalance{"InfiniteBalance", {"Coins", kInf, 2}, {"Coins", 0, 2}, Engine::LogLevel::Error},
        DamagedBalance{"NaNSpent", {"Coins", 4, -kNaN}, {"Coins", 4, 0}, Engine::LogLevel::Error},
        DamagedBalance{"NegativeBalance", {"Coins", -5, 2}, {"Coins", 0, 2}, Engine::LogLevel::Warning},
        DamagedBalance{"NegativeSpent", {"Coins", 4, -1}, {"Coins", 4, 0}, Engine::LogLevel::Warning}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletSaveTest, TheWrittenRecordHoldsEveryAccountInOrderAndSharesNothingWithThem) {
    context.Load({{"Coins", 12.5, 3}});
    wallet->Add(GemsMoney(2), "Gift");
    // The save is taken between two additions. The later 100 coins must not appear in it, so the
    // written balance is 12.5 and not 112.5, which would show up if the save still referred to the
    // live accounts.
    const auto save = saver->CreateSave();
    wallet->Add(CoinsMoney(100), "Later");

    const Json json = SaveParser().ToJson(*save->Result);
    EXPECT_EQ(json["Wallet"], Json::parse(R"({"accounts": [{"currency": "Coins", "amount": 12.5, "spent": 3},
                                                           {"currency": "Gems", "amount": 2, "spent": 0}]})"));

    // The document reads back into a fresh wallet as the same accounts.
    WalletContext restored;
    restored.wallet();  // enrolled before the save is applied, as its module initializer does
    restored.binder.GetInstance<Brisendo::Saves::ISaver>()->LoadFromSave(
        std::make_shared<LocalSaveData>(SaveParser().FromJson(&json)));
    EXPECT_THAT(restored.Saved(),
                ElementsAre(AccountSaveModel{"Coins", 12.5, 3}, AccountSaveModel{"Gems", 2, 0}));
}

TEST(WalletDefaultsJson, StartingBalancesAreReadInDocumentOrderAsWholeNumbers) {
    const auto defaults = Serialization::ParseJsonText<WalletDefaults>(
        R"({"currencies": {"Gems": 5, "Coins": 100}, "other": 1})");
    EXPECT_EQ(defaults.Currencies, (CurrencyBalances{{"Gems", 5}, {"Coins", 100}}));
    EXPECT_TRUE(Serialization::ParseJsonText<WalletDefaults>("{}").Currencies.empty());
    EXPECT_THAT([] { Serialization::ParseJsonText<WalletDefaults>(R"({"currencies": {"Coins": 1.5}})"); },
                ThrowsMessage<Serialization::JsonReadError>(HasSubstr("Path 'currencies.Coins'.")));
    EXPECT_THROW(Serialization::ParseJsonText<WalletDefaults>(R"({"currencies": [1]})"),
                 Serialization::JsonReadError);
    EXPECT_EQ(Serialization::ToJson(defaults), Json::parse(R"({"currencies": {"Gems": 5, "Coins": 100}})"));
}

}  // namespace
}  // namespace WalletTests
