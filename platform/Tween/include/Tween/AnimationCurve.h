#pragma once

#include <Engine/Animation/AnimationCurve.h>

namespace Tween {

// Tweens ease with the engine's curves; these names let tween code and its callers spell them as
// part of the tween API.
using Engine::AnimationCurve;
using Engine::CurveInterpolation;
using Engine::Keyframe;

}  // namespace Tween
