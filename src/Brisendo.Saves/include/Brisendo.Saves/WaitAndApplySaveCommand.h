#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Saves/ISaver.h>
#include <Brisendo.Saves/SaveHolder.h>
#include <Inject/Command.h>

#include <memory>

namespace Brisendo::Saves {

// Start-up: holds the sequence until the loaded save has been applied to every component. If the
// apply fails, the error is logged and the sequence stays held: the game does not go on, saving stays
// blocked and the stored save is left untouched.
class WaitAndApplySaveCommand : public Inject::Command {
public:
    std::shared_ptr<Saves::SaveHolder> SaveHolder;
    std::shared_ptr<ISaver> Saver;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

private:
    AsyncTools::Task<void> ApplyWhenReady();
};

}  // namespace Brisendo::Saves
