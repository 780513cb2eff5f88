#pragma once

// Brisendo.Utils: stored settings and small helpers shared by the framework and the game.
//
// Entry points: PrefsStoredValue<T> (a setting kept under "local:" + key), Extensions (component and
// vector helpers), the small scene behaviours (Bump, WanderAround, EnableSwitcher, VersionIndicator),
// TextFormat, ITime and ILogger facades, TestLabDetector. The library registers no parts, so it has no
// registration function. Builds on: Brisendo.Core, AsyncTools, Tween, Serialization, Engine, Inject.

#include <Brisendo.Utils/Bump.h>
#include <Brisendo.Utils/EnableSwitcher.h>
#include <Brisendo.Utils/Extensions.h>
#include <Brisendo.Utils/ILogger.h>
#include <Brisendo.Utils/ITime.h>
#include <Brisendo.Utils/PrefsStoredValue.h>
#include <Brisendo.Utils/TestLabDetector.h>
#include <Brisendo.Utils/TextFormat.h>
#include <Brisendo.Utils/VersionIndicator.h>
#include <Brisendo.Utils/WanderAround.h>
