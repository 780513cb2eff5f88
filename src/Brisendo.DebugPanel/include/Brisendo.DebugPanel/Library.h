#pragma once

// Brisendo.DebugPanel: an in-game panel for developers, and runtime options (named numeric sliders
// whose values are kept across runs).
//
// Entry points: DebugButton (opens the panel template "Debug Panel" on its canvas), DebugPanel
// (stacks every template registered under "DebugPanel/" below a DebugComponentHeader, then the
// OptionsPanel section with one OptionView per option), RuntimeOption and IRuntimeOptions /
// RuntimeOptions (the option registry), DebugPanelInstaller ("Brisendo.DebugPanel": binds the
// registry; its initializer offers "Time Scale"), DebugToolsEnabled (whether this build keeps the
// tools: a debug build does, the shipped build removes the button and ignores options).
// Builds on: Brisendo.Core, Brisendo.Utils, Engine, Inject.

#include <Brisendo.DebugPanel/DebugButton.h>
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Brisendo.DebugPanel/DebugPanelInstaller.h>
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Brisendo.DebugPanel/OptionView.h>
#include <Brisendo.DebugPanel/OptionsPanel.h>
#include <Brisendo.DebugPanel/RuntimeOption.h>
#include <Brisendo.DebugPanel/RuntimeOptions.h>

namespace Brisendo::Core {
class Registry;
}

namespace Brisendo::DebugPanel {

// Registers the debug module.
void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::DebugPanel
