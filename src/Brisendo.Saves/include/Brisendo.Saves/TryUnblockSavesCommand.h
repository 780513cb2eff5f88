#pragma once

#include <Brisendo.Saves/ChangeSaveBehaviour.h>
#include <Inject/Command.h>

#include <memory>

namespace Brisendo::Saves {

// Start-up: lifts the Initial block, so the next save request is written.
class TryUnblockSavesCommand : public Inject::Command {
public:
    std::shared_ptr<Saves::ChangeSaveBehaviour> ChangeSaveBehaviour;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;
};

}  // namespace Brisendo::Saves
