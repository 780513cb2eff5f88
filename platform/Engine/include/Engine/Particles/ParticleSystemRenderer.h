#pragma once

#include <Engine/Component.h>
#include <Engine/Math.h>

#include <string>

namespace Engine {

// How particles look: a named material with a tint and an optional texture, read by the renderer.
struct ParticleMaterial {
    std::string name;
    Vector4 color{1.f};
    std::string texture;  // resource path; empty: plain quads
};

enum class ParticleSystemRenderMode { Billboard, Stretch };

// Sits beside a ParticleSystem and tells a renderer how to draw its particles. A particle's colour
// is its start colour times the material's tint.
class ParticleSystemRenderer : public Component {
public:
    ParticleMaterial material;
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float lengthScale = 2.f;  // stretched particles: length per unit of speed
    int sortingOrder = 0;
};

}  // namespace Engine
