#pragma once

#include <Brisendo.Wallet/IAccountFactory.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Wallet {

// Makes accounts and injects them from the context it was made in; saved records find their
// currency in the context's currency registry (MoneyFactory).
class InjectingAccountFactory final : public IAccountFactory, public virtual Inject::IInjectable {
public:
    Inject::InjectionBinder* Injector = nullptr;

    void InjectFrom(Inject::InjectionBinder& binder) override { Injector = &binder; }

    std::shared_ptr<Account> Create(const AccountSaveModel& saveModel) override;
    std::shared_ptr<Account> Create(const Currencies::ICurrencyType& currency, std::int32_t amount) override;

private:
    Inject::InjectionBinder& RequireInjector() const;
    std::shared_ptr<Account> Injected(std::shared_ptr<Account> account) const;
};

}  // namespace Brisendo::Wallet
