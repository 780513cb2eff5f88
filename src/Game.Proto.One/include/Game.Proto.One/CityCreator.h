#pragma once

#include <Engine/Behaviour.h>

namespace Engine {
class RandomSource;
class Scene;
}  // namespace Engine

namespace Game::Proto::One {

// A distant city of boxes, built once when the object starts, with its ground at the object's own
// height. Depth runs along +z from 0 to kDepth: near boxes stand close to the centre line and are
// often tall; far ones spread wide and are almost always low. Low boxes cast no shadow: they are
// many, far away and too small for their shadows to be seen. The boxes are plain renderers with no
// behaviour of their own, so they cost a frame nothing but their drawing.
class CityCreator final : public Engine::Behaviour {
public:
    static constexpr int kBoxCount = 5000;
    static constexpr int kDepth = 10000;
    static constexpr int kLowestTall = 25;  // boxes at least this high are tall

    void Start() override;

    // The city into the scene, its ground at height groundY, drawn from random.
    static void Build(Engine::Scene& scene, float groundY, Engine::RandomSource& random);
};

}  // namespace Game::Proto::One
