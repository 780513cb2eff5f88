#pragma once

#include <Brisendo.Currencies/Amount.h>
#include <Engine/Math.h>
#include <Game.Proto.Shared/PerfectionScoreLabel.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>
#include <Inject/Signal.h>

#include <cstdint>
#include <string>

namespace Game::Proto::Shared {

// The game's events. Each is one object for the whole application; views of the gameplay scene
// subscribe for as long as they live.

class StartGame : public Inject::Signal<> {};
class CompleteGame : public Inject::Signal<> {};
// Floor level, impact tier.
class FloorDestroyed : public Inject::Signal<std::int32_t, std::int32_t> {};
// The coins the broken floor paid.
class DamageDealt : public Inject::Signal<Brisendo::Currencies::Amount> {};
// The upgrade, its new level, what it cost.
class StatsUpgraded : public Inject::Signal<PlayerUpgrade, std::int32_t, Brisendo::Currencies::Amount> {};
// Total earnings, earnings of the run, whether the ad bonus was earned.
class EarningsCollected : public Inject::Signal<std::int32_t, std::int32_t, bool> {};
// Where the character is and the fuel left (0 to 1) when the booster switches on.
class StartingUsingBooster : public Inject::Signal<Engine::Vector3, float> {};
// "Bad", "Nice" or "Perfect".
class CharacterJumped : public Inject::Signal<std::string> {};
class GotPerfectionScore : public Inject::Signal<PerfectionScoreLabel> {};
class TutorialStepCompleted : public Inject::Signal<> {};

// Not saved; lives as long as the application.
struct SessionTemporaryData {
    bool WatchedInterstitial = false;
};

}  // namespace Game::Proto::Shared
