#pragma once

#include <Engine/Math.h>
#include <Engine/Ui/Color.h>

namespace Engine {
class Runtime;
class Scene;
}  // namespace Engine

namespace DesktopTests {

// A small scene that shows every kind of thing the renderer draws: a lit ground, boxes, a sphere, a
// capsule and a cylinder under the sun (one box hangs over the ground to cast a shadow), a particle
// effect, and a canvas with a plain image, a picture, a radial fill, a faded group, a rich text with
// an inline icon and a button. Sizes are for a 360 x 640 screen.
namespace Demo {
inline constexpr int kWidth = 360;
inline constexpr int kHeight = 640;
// Screen rectangles (pixels, origin bottom left) of the UI pieces the tests sample.
inline const Engine::Rect kSwatch{20.f, 20.f, 80.f, 60.f};
inline const Engine::Color kSwatchColor{1.f, 0.85f, 0.f, 1.f};
inline const Engine::Rect kTitle{20.f, 560.f, 320.f, 60.f};
inline const Engine::Rect kFaded{260.f, 20.f, 80.f, 60.f};  // pure red under a group of alpha 0.5, over blue
inline const Engine::Vector3 kHangingBox{0.f, 2.f, 0.f};  // over the ground at the origin
inline const Engine::Vector3 kRedBox{-2.5f, 0.5f, 1.f};
}  // namespace Demo

// Registers the pictures and the icon sheet the scene uses, and the scene itself as "Demo".
void RegisterDemo(Engine::Runtime& runtime);

}  // namespace DesktopTests
