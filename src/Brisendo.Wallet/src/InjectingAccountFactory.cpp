#include <Brisendo.Currencies/MoneyFactory.h>
#include <Brisendo.Wallet/InjectingAccountFactory.h>

#include <stdexcept>

namespace Brisendo::Wallet {

Inject::InjectionBinder& InjectingAccountFactory::RequireInjector() const {
    if (Injector == nullptr) throw std::logic_error("The account factory has not been injected");
    return *Injector;
}

std::shared_ptr<Account> InjectingAccountFactory::Injected(std::shared_ptr<Account> account) const {
    RequireInjector().Inject(*account);
    return account;
}

std::shared_ptr<Account> InjectingAccountFactory::Create(const AccountSaveModel& saveModel) {
    const auto& currency = RequireInjector().GetInstance<Currencies::MoneyFactory>()->TypeOf(saveModel.Type);
    return Injected(std::make_shared<Account>(currency, saveModel.Amount, saveModel.Spent));
}

std::shared_ptr<Account> InjectingAccountFactory::Create(const Currencies::ICurrencyType& currency,
                                                         std::int32_t amount) {
    // An account refers to its currency for as long as it lives, so only the registry's single
    // instance (which lives for the whole run) will do, never an object of the caller's.
    const auto& registered = RequireInjector().GetInstance<Currencies::MoneyFactory>()->Registered(currency);
    return Injected(std::make_shared<Account>(registered, amount, 0));
}

}  // namespace Brisendo::Wallet
