#pragma once

#include <Brisendo.DebugPanel/RuntimeOption.h>

#include <memory>
#include <vector>

namespace Brisendo::DebugPanel {

// The registry of runtime options that the debug panel lists.
class IRuntimeOptions {
public:
    virtual ~IRuntimeOptions() = default;
    virtual const std::vector<std::shared_ptr<RuntimeOption>>& Options() const = 0;
    virtual void AddOption(std::shared_ptr<RuntimeOption> option) = 0;
};

// With the debug tools on, an added option is initialised (its stored value applied) and listed.
// In the shipped build AddOption does nothing: the list stays empty and no stored debug value
// (a time scale left at 0, say) ever reaches a player's game.
class RuntimeOptions final : public IRuntimeOptions {
public:
    const std::vector<std::shared_ptr<RuntimeOption>>& Options() const override { return options_; }
    // A null option, or a second one of a name already listed (the two would share one stored
    // value), is refused with std::invalid_argument.
    void AddOption(std::shared_ptr<RuntimeOption> option) override;

private:
    std::vector<std::shared_ptr<RuntimeOption>> options_;
};

}  // namespace Brisendo::DebugPanel
