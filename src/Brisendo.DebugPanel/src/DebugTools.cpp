/*
 * Keeps one program-wide switch for the debug tools, on at first only in a debug build; a
 * ScopedDebugTools overrides it and restores the earlier value when destroyed.
 */
#include <Brisendo.Core/BuildType.h>
#include <Brisendo.DebugPanel/DebugTools.h>

namespace Brisendo::DebugPanel {
namespace {

bool& Enabled() {
    static bool enabled = Core::RunningBuildType() == Core::BuildType::Debug;
    return enabled;
}

}  // namespace

bool DebugToolsEnabled() { return Enabled(); }

ScopedDebugTools::ScopedDebugTools(bool enabled) : previous_(Enabled()) { Enabled() = enabled; }

ScopedDebugTools::~ScopedDebugTools() { Enabled() = previous_; }

}  // namespace Brisendo::DebugPanel
