/*
 * Lays out the street as separate root objects: the deck on its pillars, three springboards, the
 * jump marks and the objects that tell a missed jump. Positions come from the layout constants, so
 * a shift of the first mark carries the first board and the fail line with it, while the other two
 * boards have positions of their own. The helpers do not look one another's objects up; each gets
 * the scene or a parent and adds to it.
 */
#include "TripleJumpStreet.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Proto/FailObjects.h>
#include <Game.Proto/JumpMarks.h>
#include <Game.Proto/PerfectJumpTarget.h>

#include <string>

#include "GameOneCharacter.h"
#include "TripleJumpLayout.h"

namespace Content {
namespace {

using namespace Game::Proto;
using namespace TripleJump;

const Engine::Color kAsphalt{0.22f, 0.22f, 0.25f, 1.f};
const Engine::Color kLine{0.95f, 0.95f, 0.9f, 1.f};
const Engine::Color kBoard{0.98f, 0.8f, 0.15f, 1.f};
const Engine::Color kRing{1.f, 1.f, 1.f, 1.f};
const Engine::Color kPerfect{0.3f, 0.85f, 0.35f, 1.f};

// The rings float over the character's trunk.
constexpr float kRingHeight = kStandY + 0.7f;
constexpr float kRingSize = 1.6f;

void AddMesh(Engine::SceneObject& parent, const std::string& name, Engine::PrimitiveType shape, Engine::Vector3 at,
             Engine::Vector3 size, Engine::Color color) {
    Engine::SceneObject& mesh = parent.CreateChild(name);
    mesh.transform().SetLocalPosition(at);
    mesh.transform().SetLocalScale(size);
    auto& renderer = mesh.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(shape);
    renderer.SetColor(color);
    renderer.SetCastShadows(false);
}

// Takes a world position, unlike AddMesh, whose position is local to the parent.
Engine::SceneObject& Node(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 world) {
    Engine::SceneObject& node = parent.CreateChild(name);
    node.transform().SetPosition(world);
    return node;
}

// A disc facing the camera; `depth` keeps the perfect ring in front of the moving one where they meet.
Engine::SceneObject& Disc(Engine::SceneObject& parent, const std::string& name, float size, Engine::Color color,
                          float depth) {
    // The x comes from the parent, so the parent has to be placed before the call. Size is set on
    // the ring and not on its mesh, so whoever scales the ring scales the disc, and `depth` with
    // it: -0.05 at size 0.8 becomes -0.04.
    Engine::SceneObject& ring = parent.CreateChild(name);
    ring.transform().SetPosition({parent.transform().position().x, kRingHeight, 0.f});
    ring.transform().SetLocalScale(Engine::Vector3{size});
    Engine::SceneObject& mesh = ring.CreateChild("Mesh");
    mesh.transform().SetLocalPosition({0.f, 0.f, depth});
    // A quarter turn lays the flattened cylinder's axis along z, towards the camera, which stands
    // on the negative side; a negative depth is therefore nearer to it.
    mesh.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    mesh.transform().SetLocalScale({1.f, 0.02f, 1.f});
    auto& renderer = mesh.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::PrimitiveType::Cylinder);
    renderer.SetColor(color);
    renderer.SetCastShadows(false);
    return ring;
}

void BuildDeck(Engine::Scene& scene) {
    Engine::SceneObject& deck = scene.CreateObject("Street");
    // From -42 to -7.5 the deck is 34.5 long with its centre at -24.75. The slab is 0.2 thick and
    // its centre lies 0.1 below street height, so its top is level with it.
    const float from = kStartX - 2.f;
    const float length = kStreetEndX - from;
    deck.transform().SetPosition({from + length / 2.f, kStreetHeight - 0.1f, 0.f});
    AddMesh(deck, "Asphalt", Engine::PrimitiveType::Box, {0.f, 0.f, 0.f}, {length, 0.2f, 3.f}, kAsphalt);
    for (float x = -length / 2.f + 1.f; x < length / 2.f; x += 6.f)
        AddMesh(deck, "Pillar", Engine::PrimitiveType::Box, {x, -kStreetHeight / 2.f, 0.f}, {0.3f, kStreetHeight, 0.3f},
                kAsphalt);
}

PerfectJumpTarget& BuildSpringboard(Engine::Scene& scene, int index, float x) {
    Engine::SceneObject& board = scene.CreateObject("Springboard " + std::to_string(index + 1));
    // The board's origin is at the height of a standing character's origin, so landing spots and
    // character compare directly; the pad is lowered by the same amount back onto the street.
    board.transform().SetPosition({x, kStandY, 0.f});
    Engine::SceneObject& pad = board.CreateChild("Pad");
    pad.transform().SetLocalPosition({0.f, -kCharacterStandHeight, 0.f});
    AddMesh(pad, "Mesh", Engine::PrimitiveType::Box, {0.f, 0.1f, 0.f}, {1.4f, 0.2f, 1.2f}, kBoard);
    auto& wobble = board.AddComponent<Engine::Animator>();
    wobble.SetGraph(GameOneSpringboardGraph());

    auto& target = board.AddComponent<PerfectJumpTarget>();
    // For the first board, at -25.5, these come to -28.5 and -22, with the fail spot at -26.5.
    target.badTargetCloser = &Node(board, "BadTargetCloser", {x - kShortOfBoard, kStandY, 0.f});
    target.badTargetFar = &Node(board, "BadTargetFar", {x + kBeyondBoard, kStandY, 0.f});
    // A missed jump slumps on the street just short of the board.
    target.failTarget = &Node(board, "FailTarget", {x - 1.f, kStreetHeight + 0.1f, 0.f});
    target.springboardAnimator = &wobble;
    return target;
}

// The marks stand, before the run, where the character meets them: the controller puts them in that
// order. The later two move over their jump's landing spot once that jump has left the ground.
void BuildMarks(Engine::Scene& scene) {
    Engine::SceneObject& first = scene.CreateObject("PerfectJumpMarker 1");
    first.transform().SetPosition({kFirstMarkX, kRingHeight, 0.f});
    AddMesh(scene.CreateObject("Mark Line"), "Paint", Engine::PrimitiveType::Box,
            {kFirstMarkX, kStreetHeight + 0.01f, 0.f}, {0.25f, 0.02f, 3.f}, kLine);
    first.AddComponent<PerfectJumpMarker>().indicator = &Disc(first, "Ring", kRingSize * 0.5f, kRing, 0.f);

    for (int i = 0; i < 2; ++i) {
        // Marks 2 and 3 stand at the first and second boards, -25.5 and -18. The third board has
        // no mark, since the third hop runs on into the jump over by itself.
        Engine::SceneObject& mark = scene.CreateObject("PerfectJumpMarker " + std::to_string(i + 2));
        mark.transform().SetPosition({kBoardX[i], kRingHeight, 0.f});
        mark.AddComponent<PerfectJumpCircleMarker>().indicator = &Disc(mark, "Ring", kRingSize, kRing, 0.f);
    }

    // The perfect ring the marks share, a little in front of the moving rings.
    Engine::SceneObject& holder = scene.CreateObject("Perfect Ring");
    holder.transform().SetPosition({kFirstMarkX, kRingHeight, 0.f});
    Disc(holder, "PerfectMark", kRingSize * 0.5f, kPerfect, -0.05f).AddComponent<PerfectMark>();
}

void BuildFailObjects(Engine::Scene& scene) {
    Engine::SceneObject& line = scene.CreateObject("FailPlane");
    line.transform().SetPosition({kFirstFailX, kStreetHeight, 0.f});
    line.AddComponent<FailPlane>();
    // The second jump is missed when no tap has come a quarter second after the first hop landed.
    Engine::SceneObject& timer = scene.CreateObject("FailTimer");
    timer.transform().SetPosition({kBoardX[0], kStreetHeight, 0.f});
    // The window counts in hop lengths, so the product gives seconds: 1.05 times 1.
    timer.AddComponent<FailTimer>().time = kTapWindow * kHopLength;
}

}  // namespace

void BuildTripleJumpStreet(Engine::Scene& scene) {
    BuildDeck(scene);
    for (int i = 0; i < 3; ++i) BuildSpringboard(scene, i, kBoardX[i]);
    BuildMarks(scene);
    BuildFailObjects(scene);
}

}  // namespace Content
