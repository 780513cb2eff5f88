#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

namespace Brisendo::Ui {

// The module "Brisendo.Ui": the four window signals and the UiBuilder, each a single instance.
class UiInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Ui"; }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Ui
