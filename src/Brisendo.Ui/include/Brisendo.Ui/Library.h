#pragma once

// Brisendo.Ui: screen-space windows, their faders, and small reusable UI pieces.
//
// Entry points: UiBuilder (opens windows from the templates "UI/" + class name on a UiRoot, lists
// the open ones), Window and WindowOf<TOptions> (the bases of every window), the window signals
// (WindowSignals.h), InfoPopUp, WindowOpener<T>, UiInstaller (the module "Brisendo.Ui"). Faders:
// UiFader and DefaultFader, BottomUpFader and RightLeftFader, BumpCrossFader, CloudsFader with
// CloudsTransition. Components: AnimatedValue, NotificationIcon, OneClickButton, SmartHintButton,
// FollowingPopUp<T> with IFolowee. Builds on: Brisendo.Core, Brisendo.Utils, Engine, Inject, Tween.
//
// RegisterLibrary registers the library's parts (its module) in the program's registry; the
// program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Ui {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Ui
