#pragma once

// Brisendo.Sounds: the game's music, effects and haptics with the player's three switches ("music",
// "sound", "vibrations", kept in the key-value store).
//
// Entry points: ISounds/Sounds (music source and mixer of the one SoundsView, effects spawned as
// SoundObjects, muting for ads), IVibrations/Vibrations (light and heavy impacts through the
// haptics library), SoundSettings (the resource "Settings/SoundSettingsData": defaults for a new
// player, the theme, the tap and the floor sounds), RandomPitchSound and CharacterSounds (character
// sounds at random pitch), TapSound/SoundButton/ToggleSound (the tap sound on controls), the
// settings toggles MusicToggle/SoundToggle/VibroToggle. The services are bound by the gameplay
// module, whose GameSounds applies the defaults. The library registers no parts, so it has no
// registration function. Builds on: Brisendo.Core, Brisendo.Utils, Engine, Inject, Sdk.

#include <Brisendo.Sounds/CharacterSounds.h>
#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Brisendo.Sounds/SoundObject.h>
#include <Brisendo.Sounds/SoundSettings.h>
#include <Brisendo.Sounds/Sounds.h>
#include <Brisendo.Sounds/SoundsView.h>
#include <Brisendo.Sounds/TapSound.h>
#include <Brisendo.Sounds/ToggleAction.h>
#include <Brisendo.Sounds/Vibrations.h>
