/*
 * Draws a number by scaling one random value: range (2, 6) and 0.25 give 3.
 */
#include <Brisendo.Utils/Extensions.h>
#include <Engine/Random.h>

namespace Brisendo::Utils::Extensions {

float FromRange(Engine::Vector2 range) {
    const float min = range.x;
    const float max = range.y;
    return min + (max - min) * Engine::Random::value();
}

}  // namespace Brisendo::Utils::Extensions
