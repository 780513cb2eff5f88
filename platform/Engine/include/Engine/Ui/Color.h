#pragma once

#include <Engine/Math.h>

namespace Engine {

// Red, green, blue and alpha, each nominally 0..1 (glm's vec4 names them r, g, b, a).
using Color = Vector4;

namespace Colors {
inline const Color white{1.f, 1.f, 1.f, 1.f};
inline const Color black{0.f, 0.f, 0.f, 1.f};
inline const Color clear{0.f, 0.f, 0.f, 0.f};
inline const Color red{1.f, 0.f, 0.f, 1.f};
inline const Color green{0.f, 1.f, 0.f, 1.f};
inline const Color blue{0.f, 0.f, 1.f, 1.f};
inline const Color yellow{1.f, 0.92f, 0.016f, 1.f};
}  // namespace Colors

}  // namespace Engine
