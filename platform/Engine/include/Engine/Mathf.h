#pragma once

namespace Engine {

struct Mathf {
    // Two-dimensional gradient (Perlin) noise in [0, 1]: smooth, the same for the same input on
    // every run and platform, 0.5 at whole-number coordinates.
    static float PerlinNoise(float x, float y);
};

}  // namespace Engine
