/*
 * Declares the core library's own module, which adds no bindings and goes in the earliest priority
 * group.
 */
#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

namespace Brisendo::Core {

class CoreInstaller : public ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Core"; }
    Core::Priority Priority() const override { return Core::Priority::Highest; }
};

}  // namespace Brisendo::Core
