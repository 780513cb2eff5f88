#pragma once

#include "GameOneCharacter.h"

namespace Content::TripleJump {

// The street of the scene "Game": a deck at the height of the played variant's run-up deck that leads
// along +x up to the building (whose roof spans x from -6 to 6 at height 0). The character starts far
// back, meets the first mark on the street and hops from springboard to springboard; the last one
// launches it over the building's centre line.
inline constexpr float kStreetHeight = kRunDeckHeight;
inline constexpr float kStandY = kStreetHeight + kCharacterStandHeight;
inline constexpr float kStartX = -40.f;
// Ten units of run-up at the run's pace (5 units a second) before the first mark, as in the played
// variant; taps in the first second are far too early (more than five units before the mark).
inline constexpr float kFirstMarkX = -30.f;
// Three units past the first mark the first jump counts as missed.
inline constexpr float kFirstFailX = kFirstMarkX + 3.f;
// The springboards, in the order they are met. The first stands where the played variant's stands
// from its mark; the hops between them are seven and a half units, about the run's pace over a hop.
inline constexpr float kBoardX[3] = {kFirstMarkX + 4.5f, -18.f, -10.5f};
// The worst early and late taps land this far short of a board and beyond it.
inline constexpr float kShortOfBoard = 3.f;
inline constexpr float kBeyondBoard = 3.5f;
// The street ends a little before the roof's edge.
inline constexpr float kStreetEndX = -7.5f;

// Animation state lengths (seconds). A hop lands at 80 % of its state; the next tap may follow until
// a quarter second after the landing (the second jump's fail timer, and the end of the hop to the
// second board), so a hop state of one second leaves 1.05 seconds from take-off.
inline constexpr float kHopLength = 1.f;
inline constexpr float kTapWindow = 1.05f;
inline constexpr float kLastHopLength = 0.8f;
inline constexpr float kJumpOverLength = 1.2f;
inline constexpr float kTimeInAir = 0.6f;
inline constexpr float kFallLength = 1.1f;

}  // namespace Content::TripleJump
