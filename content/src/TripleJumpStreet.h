#pragma once

namespace Engine {
class Scene;
}

namespace Content {

// The street of "Game": the deck, the three springboards with their landing spots and fail spots, the
// three marks (a line on the street for the first, rings over the landing spots for the other two)
// with the one perfect ring they share, and the fail objects of the first two jumps.
void BuildTripleJumpStreet(Engine::Scene& scene);

}  // namespace Content
