#include "GameOneCharacter.h"

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/Joints.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/SphereCollider.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Scene.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/JumpStates.h>
#include <Game.Proto.One/PerfectJumpTarget.h>
#include <Game.Proto.One/PerfectionScorePopup.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/SceneMarkers.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "FallCamera.h"
#include "SceneParts.h"
#include "VerdictFade.h"

namespace Content {
namespace {

using Engine::TransformProperty;
using Engine::AnimationCurve;
using namespace Game::Proto::One;

// The measures of the run. The character runs along +x on a deck that stands kDeckHeight above the
// roof; a missed jump stumbles off the deck and drops exactly that far, onto the roof. The deck is
// scenery only (no collider), so that the limp body of a missed jump lands on the roof itself.
constexpr float kDeckHeight = kRunDeckHeight;
// The character's origin is low on its shins: standing, its feet are this far below it, so that the
// floor check's sphere around the origin meets the ground as the feet do and a limp body dragged down
// with the origin stays on the roof. For the dive the parts move up in the figure (kDiveShift) so that
// the helmet leads at the origin.
constexpr float kStandHeight = kCharacterStandHeight;
constexpr float kDiveShift = 1.1f;
// Heights of the parts in the standing figure.
constexpr float kLegY = -0.1f;
constexpr float kTrunkY = 0.65f;
constexpr float kHeadY = 1.2f;
// Ten units of run-up at the run's pace give two seconds to find the moment to tap.
constexpr float kRunUp = 10.f;
constexpr float kRunCycle = 0.6f;
constexpr float kRunStride = 3.f;  // per cycle: 5 units a second
// The springboard stands past the fail line, so that an untapped run never reaches it; the landing
// spots of the worst early and late taps lie short of it on the deck and beyond the roof's edge.
constexpr float kSpringboardPastMark = 4.5f;
constexpr float kBadCloserPastMark = 1.5f;
constexpr float kBadFarPastMark = 8.f;
// The character's colliders sit on a layer of their own, left out of the floor check.
constexpr int kCharacterLayer = 8;

// State lengths (seconds): the hop to the board, the launch (a half-second crouch, then the rise),
// the flip at the peak and the moment before the fall.
constexpr float kJumpLength = 0.5f;
constexpr float kLaunchLength = 1.5f;
constexpr float kFlipLength = 0.6f;
constexpr float kJumpEndLength = 0.2f;

const Engine::Color kSuit{0.16f, 0.42f, 0.85f, 1.f};
const Engine::Color kSkin{0.95f, 0.78f, 0.62f, 1.f};
const Engine::Color kHelmet{0.95f, 0.3f, 0.2f, 1.f};
const Engine::Color kJetpack{0.55f, 0.57f, 0.6f, 1.f};
const Engine::Color kDeck{0.35f, 0.3f, 0.27f, 1.f};
const Engine::Color kBoard{0.98f, 0.8f, 0.15f, 1.f};

Engine::SceneObject* FindRoot(Engine::Scene& scene, const std::string& name) {
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

void AddMesh(Engine::SceneObject& parent, const std::string& name, Engine::PrimitiveType shape, Engine::Vector3 at,
             Engine::Vector3 size, Engine::Color color) {
    Engine::SceneObject& mesh = parent.CreateChild(name);
    mesh.transform().SetLocalPosition(at);
    mesh.transform().SetLocalScale(size);
    auto& renderer = mesh.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(shape);
    renderer.SetColor(color);
}

// A limb or the trunk: animated while the character runs and jumps (kinematic), its own body once the
// character goes limp. Collisions come on once the scene is under way.
Engine::Rigidbody& AddPart(Engine::SceneObject& part, float mass) {
    part.SetTag("Player");
    auto& body = part.AddComponent<Engine::Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(true);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.5f);
    // Limbs held by joints keep trembling a little where the limp figure lies; counted as rest, they
    // let the whole figure fall asleep on the results screen instead of being simulated every frame.
    body.SetSleepThreshold(0.4f);
    body.SetDetectCollisions(false);
    part.AddComponent<Game::Proto::Shared::DetectCollisions>();
    return body;
}

Engine::SceneObject& Box(Engine::SceneObject& model, const std::string& name, Engine::Vector3 at, Engine::Vector3 size,
                         Engine::Color color, float mass) {
    Engine::SceneObject& part = model.CreateChild(name);
    part.transform().SetLocalPosition(at);
    auto& collider = part.AddComponent<Engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetLayer(kCharacterLayer);
    AddPart(part, mass);
    AddMesh(part, "Mesh", Engine::PrimitiveType::Box, {0.f, 0.f, 0.f}, size, color);
    return part;
}

void Swing(Engine::ConeTwistJoint& joint, Engine::Rigidbody& trunk, Engine::Vector3 anchor, float swing, float twist) {
    joint.SetConnectedBody(&trunk);
    joint.SetAnchor(anchor);
    joint.SetAxis({0.f, 1.f, 0.f});
    joint.SetLimits(swing, swing, twist);
}

// The figure, under "Model" (the child kept at the character's origin). Limbs hang from the trunk:
// the head and arms on cone joints, the legs on hinges that bend them forwards only.
void BuildFigure(Engine::SceneObject& model) {
    Engine::SceneObject& trunk = Box(model, "Body", {0.f, kTrunkY, 0.f}, {0.5f, 0.7f, 0.3f}, kSuit, 10.f);
    auto& trunkBody = *trunk.GetComponent<Engine::Rigidbody>();
    AddMesh(trunk, "Jetpack", Engine::PrimitiveType::Box, {0.f, 0.05f, 0.25f}, {0.4f, 0.5f, 0.2f}, kJetpack);
    AddMesh(trunk, "Nozzle", Engine::PrimitiveType::Cylinder, {0.f, -0.3f, 0.25f}, {0.16f, 0.08f, 0.16f}, kJetpack);

    Engine::SceneObject& head = model.CreateChild("Head");
    head.transform().SetLocalPosition({0.f, kHeadY, 0.f});
    auto& skull = head.AddComponent<Engine::SphereCollider>();
    skull.SetRadius(0.24f);
    skull.SetLayer(kCharacterLayer);
    AddPart(head, 3.f);
    AddMesh(head, "Face", Engine::PrimitiveType::Sphere, {0.f, 0.f, 0.f}, Engine::Vector3{0.4f}, kSkin);
    AddMesh(head, "Helmet", Engine::PrimitiveType::Sphere, {0.f, 0.05f, 0.02f}, Engine::Vector3{0.48f}, kHelmet);
    Swing(head.AddComponent<Engine::ConeTwistJoint>(), trunkBody, {0.f, -0.2f, 0.f}, 40.f, 30.f);

    for (const float side : {-1.f, 1.f}) {
        const std::string suffix = side < 0.f ? "L" : "R";
        Engine::SceneObject& arm =
            Box(model, "Arm" + suffix, {0.34f * side, kTrunkY, 0.f}, {0.14f, 0.6f, 0.14f}, kSuit, 2.f);
        Swing(arm.AddComponent<Engine::ConeTwistJoint>(), trunkBody, {0.f, 0.28f, 0.f}, 80.f, 20.f);

        Engine::SceneObject& leg =
            Box(model, "Leg" + suffix, {0.13f * side, kLegY, 0.f}, {0.18f, 0.8f, 0.18f}, kSuit, 4.f);
        auto& hip = leg.AddComponent<Engine::HingeJoint>();
        hip.SetConnectedBody(&trunkBody);
        hip.SetAnchor({0.f, 0.4f, 0.f});
        hip.SetAxis({0.f, 0.f, 1.f});
        hip.SetUseLimits(true);
        hip.SetLimits(-90.f, 20.f);
    }
}


struct PartHeight {
    const char* path;
    float y;
};
constexpr PartHeight kParts[] = {{"Model/Body", kTrunkY}, {"Model/Head", kHeadY}, {"Model/ArmL", kTrunkY},
                                 {"Model/ArmR", kTrunkY}, {"Model/LegL", kLegY},  {"Model/LegR", kLegY}};

// The parts move up the figure from `from` to `to` (shares of kDiveShift) over the clip.
void Shift(Engine::AnimationClip& clip, float length, float from, float to) {
    for (const PartHeight& part : kParts) {
        clip.SetCurve(part.path, TransformProperty::PositionY,
                      AnimationCurve::EaseInOut(0.f, part.y - kDiveShift * from, length, part.y - kDiveShift * to));
    }
}

// Limb swings of one pass of a looping clip: the legs and arms about z (the run goes along x).
void Stride(Engine::AnimationClip& clip, float length, float legs, float arms) {
    const float half = length / 2.f;
    clip.SetCurve("Model/LegL", TransformProperty::RotationZ, AnimationCurve::Smooth({{0.f, legs}, {half, -legs}, {length, legs}}));
    clip.SetCurve("Model/LegR", TransformProperty::RotationZ, AnimationCurve::Smooth({{0.f, -legs}, {half, legs}, {length, -legs}}));
    clip.SetCurve("Model/ArmL", TransformProperty::RotationZ, AnimationCurve::Smooth({{0.f, -arms}, {half, arms}, {length, -arms}}));
    clip.SetCurve("Model/ArmR", TransformProperty::RotationZ, AnimationCurve::Smooth({{0.f, arms}, {half, -arms}, {length, arms}}));
}

std::shared_ptr<Engine::AnimatorGraph> CharacterGraph() {
    auto idle = std::make_shared<Engine::AnimationClip>("Idle", 1.2f);
    Stride(*idle, 1.2f, 0.f, 4.f);

    // Root motion: each pass carries the character one stride forward.
    auto run = std::make_shared<Engine::AnimationClip>("Run", kRunCycle);
    run->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, kRunCycle, kRunStride));
    Stride(*run, kRunCycle, 40.f, 50.f);

    auto jump = std::make_shared<Engine::AnimationClip>("Jump", kJumpLength);
    jump->SetCurve("Model/LegL", TransformProperty::RotationZ, AnimationCurve::Linear(0.f, 0.f, kJumpLength, 60.f));
    jump->SetCurve("Model/LegR", TransformProperty::RotationZ, AnimationCurve::Linear(0.f, 0.f, kJumpLength, 60.f));
    jump->SetCurve("Model/ArmL", TransformProperty::RotationZ, AnimationCurve::Linear(0.f, 0.f, kJumpLength, 150.f));
    jump->SetCurve("Model/ArmR", TransformProperty::RotationZ, AnimationCurve::Linear(0.f, 0.f, kJumpLength, 150.f));

    auto launch = std::make_shared<Engine::AnimationClip>("Launch", kLaunchLength);
    for (const char* leg : {"Model/LegL", "Model/LegR"})
        launch->SetCurve(leg, TransformProperty::RotationZ, AnimationCurve::Smooth({{0.f, 60.f}, {0.5f, 80.f}, {0.7f, 0.f}}));
    for (const char* arm : {"Model/ArmL", "Model/ArmR"})
        launch->SetCurve(arm, TransformProperty::RotationZ, AnimationCurve::Smooth({{0.f, 150.f}, {0.5f, 20.f}, {0.7f, 175.f}}));

    // Head over heels to a dive: the helmet leads the fall.
    auto flip = std::make_shared<Engine::AnimationClip>("Flip", kFlipLength);
    flip->SetCurve("Model", TransformProperty::RotationZ, AnimationCurve::EaseInOut(0.f, 0.f, kFlipLength, 180.f));
    Shift(*flip, kFlipLength, 0.f, 1.f);

    auto dive = std::make_shared<Engine::AnimationClip>("Dive", 0.8f);
    dive->SetCurve("Model", TransformProperty::RotationZ, AnimationCurve::Constant(0.f, 0.8f, 180.f));
    for (const char* arm : {"Model/ArmL", "Model/ArmR"})
        dive->SetCurve(arm, TransformProperty::RotationZ, AnimationCurve::Constant(0.f, 0.8f, 175.f));
    Stride(*dive, 0.8f, 6.f, 0.f);
    Shift(*dive, 0.8f, 1.f, 1.f);

    auto boost = std::make_shared<Engine::AnimationClip>("Boost", 0.3f);
    boost->SetCurve("Model", TransformProperty::RotationZ, AnimationCurve::Constant(0.f, 0.3f, 180.f));
    for (const char* arm : {"Model/ArmL", "Model/ArmR"})
        boost->SetCurve(arm, TransformProperty::RotationZ, AnimationCurve::Constant(0.f, 0.3f, 180.f));
    Stride(*boost, 0.3f, 15.f, 0.f);
    Shift(*boost, 0.3f, 1.f, 1.f);

    auto stumble = std::make_shared<Engine::AnimationClip>("Stumble", 1.1f);
    stumble->SetCurve("Model", TransformProperty::RotationZ, AnimationCurve::EaseInOut(0.f, 0.f, 1.1f, -70.f));
    Stride(*stumble, 0.55f, 30.f, 90.f);

    auto graph = std::make_shared<Engine::AnimatorGraph>("Character");
    graph->AddTrigger("Run").AddTrigger("Jump").AddTrigger("Fall").AddBool("Acceleration");
    auto& base = graph->AddLayer("Base");
    base.AddState("Idle", idle).Loop();
    base.AddState("Run", run).Loop();
    base.AddState("Jump", jump).AddBehaviour<JumpToSpringboard>();
    base.AddState("Launch", launch).AddBehaviour<JumpOverState>();
    base.AddState("Flip", flip).AddBehaviour<FlipState>();
    base.AddState("JumpEnd", kJumpEndLength).AddBehaviour<JumpOverBehaviour>();
    base.AddState("Dive", dive).Loop();
    base.AddState("Boost", boost).Loop();
    base.AddState("Fall", stumble).AddBehaviour<FallState>();
    base.AddTransition("Idle", "Run").When("Run").WithDuration(0.2f);
    // A miss overrules a tap of the same frame: the fall is looked at first.
    base.AddTransition("Run", "Fall").When("Fall").WithDuration(0.1f);
    base.AddTransition("Run", "Jump").When("Jump").WithDuration(0.1f);
    base.AddTransition("Jump", "Launch").AtExitTime(1.f).WithDuration(0.1f);
    base.AddTransition("Launch", "Flip").AtExitTime(1.f);
    base.AddTransition("Flip", "JumpEnd").AtExitTime(1.f);
    base.AddTransition("JumpEnd", "Dive").AtExitTime(1.f);
    base.AddTransition("Dive", "Boost").WhenBool("Acceleration", true).WithDuration(0.2f);
    base.AddTransition("Boost", "Dive").WhenBool("Acceleration", false).WithDuration(0.2f);
    return graph;
}

std::shared_ptr<Engine::AnimatorGraph> SpringboardGraph() {
    auto wobble = std::make_shared<Engine::AnimationClip>("Wobble", 0.6f);
    wobble->SetCurve("Pad", TransformProperty::ScaleY,
                     AnimationCurve::Smooth({{0.f, 1.f}, {0.1f, 0.4f}, {0.25f, 1.6f}, {0.4f, 0.8f}, {0.6f, 1.f}}));
    auto graph = std::make_shared<Engine::AnimatorGraph>("Springboard");
    graph->AddTrigger("Wobble");
    auto& base = graph->AddLayer("Base");
    base.AddState("Still", 1.f).Loop();
    base.AddState("Wobble", wobble);
    base.AddTransition("Still", "Wobble").When("Wobble");
    base.AddTransition("Wobble", "Still").AtExitTime(1.f);
    return graph;
}

Engine::SceneObject& Node(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 world) {
    Engine::SceneObject& node = parent.CreateChild(name);
    node.transform().SetPosition(world);
    return node;
}

void BuildSpringboard(Engine::Scene& scene, float markX) {
    const float standY = kDeckHeight + kStandHeight;
    Engine::SceneObject& board = scene.CreateObject("Springboard");
    board.transform().SetPosition({markX + kSpringboardPastMark, standY, 0.f});
    Engine::SceneObject& pad = board.CreateChild("Pad");
    pad.transform().SetLocalPosition({0.f, -kStandHeight, 0.f});
    AddMesh(pad, "Mesh", Engine::PrimitiveType::Box, {0.f, 0.1f, 0.f}, {1.4f, 0.2f, 1.2f}, kBoard);
    auto& wobble = board.AddComponent<Engine::Animator>();
    wobble.SetGraph(SpringboardGraph());

    auto& target = board.AddComponent<PerfectJumpTarget>();
    target.badTargetCloser = &Node(board, "BadTargetCloser", {markX + kBadCloserPastMark, standY, 0.f});
    target.badTargetFar = &Node(board, "BadTargetFar", {markX + kBadFarPastMark, standY, 0.f});
    target.failTarget = &Node(board, "FailTarget", {markX + kSpringboardPastMark, kStandHeight, 0.f});
    target.springboardAnimator = &wobble;
}

void BuildDeck(Engine::Scene& scene, float fromX, float toX) {
    Engine::SceneObject& deck = scene.CreateObject("Run-up Deck");
    const float length = toX - fromX;
    deck.transform().SetPosition({fromX + length / 2.f, kDeckHeight - 0.1f, 0.f});
    AddMesh(deck, "Boards", Engine::PrimitiveType::Box, {0.f, 0.f, 0.f}, {length, 0.2f, 1.4f}, kDeck);
    for (const float x : {-length / 2.f + 0.5f, 0.f, length / 2.f - 0.5f}) {
        AddMesh(deck, "Post", Engine::PrimitiveType::Box, {x, -kDeckHeight / 2.f, 0.f}, {0.2f, kDeckHeight, 0.2f}, kDeck);
    }
}

void BuildPopup(Engine::Scene& scene) {
    Engine::SceneObject& canvas = AddScreenCanvas(scene, "Verdict", 2);
    auto& popup = canvas.AddComponent<PerfectionScorePopup>();
    Engine::SceneObject& word = canvas.CreateChild("Verdict Label");
    auto& rect = Engine::RectTransform::Of(word);
    rect.SetAnchors({0.5f, 0.7f}, {0.5f, 0.7f});
    rect.SetSizeDelta({900.f, 160.f});
    auto& text = word.AddComponent<Engine::Text>();
    text.SetFontSize(110);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    word.AddComponent<VerdictFade>();
    word.SetActive(false);
    popup.label = &word;
}

}  // namespace

void BuildGameOneCharacter(Engine::Scene& scene) {
    Engine::SceneObject* mark = FindRoot(scene, "PerfectJumpMarker");
    if (mark == nullptr) throw std::logic_error("The character's run needs the building's jump mark");
    const float markX = mark->transform().position().x;
    const float startX = markX - kRunUp;

    Engine::SceneObject& character = scene.CreateObject("Character");
    character.transform().SetPosition({startX, kDeckHeight + kStandHeight, 0.f});
    Engine::SceneObject& model = character.CreateChild("Model");
    BuildFigure(model);

    auto& animator = character.AddComponent<Engine::Animator>();
    animator.SetApplyRootMotion(true);
    animator.SetGraph(CharacterGraph());

    auto& guy = character.AddComponent<TheGuy>();
    guy.floorLayers = Engine::Physics::AllLayers & ~Engine::Physics::LayerBit(kCharacterLayer);
    guy.SetEnabled(false);  // the jump's end switches it on
    auto& controller = character.AddComponent<CharacterController>();
    controller.keepAtZeroObject = &model;

    BuildDeck(scene, startX - 1.f, markX + kSpringboardPastMark + 1.f);
    BuildSpringboard(scene, markX);
    BuildPopup(scene);

    if (Engine::SceneObject* camera = FindRoot(scene, "Main Camera")) {
        // A portrait screen sees about four units to each side at this distance: the camera keeps
        // most of the run, so that the character stands inside the picture at the start.
        constexpr float kFollowX = 0.75f;
        camera->transform().SetPosition({startX * kFollowX, kDeckHeight + 3.f, -14.f});
        auto& follow = camera->AddComponent<FallCamera>();
        follow.target = &character;
        follow.followX = kFollowX;
    }
}

void BuildCharacterFigure(Engine::SceneObject& model) { BuildFigure(model); }

Engine::Physics::LayerMask CharacterFloorLayers() {
    return Engine::Physics::AllLayers & ~Engine::Physics::LayerBit(kCharacterLayer);
}

std::shared_ptr<const Engine::AnimatorGraph> GameOneCharacterGraph() { return CharacterGraph(); }

std::shared_ptr<const Engine::AnimatorGraph> GameOneSpringboardGraph() { return SpringboardGraph(); }

void BuildVerdictPopup(Engine::Scene& scene) { BuildPopup(scene); }

}  // namespace Content
