/*
 * Assembles the playable character of the triple-jump scene: a root object with the figure as its
 * child, an animator, a voice, the falling body, the controller, and the camera set to follow it.
 * The animation graph is made anew on each call, with clips borrowed from the played variant's
 * graph but with states, lengths and behaviours of its own. Triggers start the run, the first hop
 * and the early failures; from the third hop on, states follow one another by exit time until the
 * dive, where the bool takes over. A clip missing from the borrowed graph ends the build with an
 * exception.
 */
#include "TripleJumpCharacter.h"

#include <Brisendo.Sounds/CharacterSounds.h>
#include <Brisendo.Sounds/RandomPitchSound.h>
#include <Content/SoundClips.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/JumpStates.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "FallCamera.h"
#include "GameOneCharacter.h"
#include "TripleJumpLayout.h"

namespace Content {
namespace {

using namespace Game::Proto;
using namespace TripleJump;
using Brisendo::Sounds::RandomSound;

// The played variant's clips, taken by the names of the states that play them there.
std::shared_ptr<const Engine::AnimationClip> ClipOf(const Engine::AnimatorGraph& graph, const char* state) {
    // Only the first layer is searched. A negative index means no such state, and it is tested
    // before the state is read, so a state renamed in the other graph stops the build instead of
    // leaving a hop without a clip.
    const Engine::AnimatorLayer& base = graph.layer(0);
    const int index = base.FindState(state);
    if (index < 0 || !base.state(index).clip())
        throw std::logic_error(std::string("The character's graph has no clip in its state ") + state);
    return base.state(index).clip();
}

RandomSound Sound(const char* path, float min = 0.9f, float max = 1.1f) {
    return RandomSound{Engine::Runtime::Current().resources().LoadAudioClip(path), min, max};
}

std::shared_ptr<Engine::AnimatorGraph> CharacterGraph() {
    const auto one = GameOneCharacterGraph();
    // The clips are shared pointers, so they stay alive when the borrowed graph goes away at the
    // end. All three hops use one clip, and so do the three falls.
    const auto hop = ClipOf(*one, "Jump");
    const auto stumble = ClipOf(*one, "Fall");
    const RandomSound jump = Sound(SoundClips::kJump);
    const RandomSound ouch = Sound(SoundClips::kOuch);
    const RandomSound springboard = Sound(SoundClips::kSpringboard, 0.8f, 1.2f);

    auto graph = std::make_shared<Engine::AnimatorGraph>("Triple Jump Character");
    graph->AddTrigger("Run").AddTrigger("Jump").AddTrigger("Fall").AddTrigger("FallEarly").AddBool("Acceleration");
    auto& base = graph->AddLayer("Base");
    base.AddState("Idle", ClipOf(*one, "Idle")).Loop();
    base.AddState("Run", ClipOf(*one, "Run")).Loop();
    // The first two hops give way to the next one when the tap comes; the third leads to the jump over.
    const char* hops[] = {"Jump1", "Jump2"};
    const char* next[] = {"Jump2", "Jump3"};
    // The first pass makes Jump1 with Jump2 as its next state, the second Jump2 with Jump3. The
    // graph has no transition between these hops, so the behaviour has to be told the name; the
    // lambda keeps its own copy of it.
    for (int i = 0; i < 2; ++i) {
        base.AddState(hops[i], kHopLength)
            .SetClip(hop)
            .AddBehaviour<JumpPrepare>()
            .AddBehaviour<JumpToTargetInterrupted>([jump, name = std::string(next[i])](JumpToTargetInterrupted& b) {
                b.jump = jump;
                b.nextStateName = name;
            });
    }
    base.AddState("Jump3", kLastHopLength).SetClip(hop).AddBehaviour<JumpPrepare>().AddBehaviour<JumpToTarget>(
        [jump](JumpToTarget& b) { b.jump = jump; });
    // Half of the state, 0.6 of 1.2 seconds, is given as time in the air.
    base.AddState("JumpOver", kJumpOverLength).SetClip(ClipOf(*one, "Launch")).AddBehaviour<JumpOverState>(
        [](JumpOverState& b) { b.timeInAir = kTimeInAir; });
    base.AddState("Flip", ClipOf(*one, "Flip"));
    base.AddState("JumpEnd", 0.2f).AddBehaviour<JumpOverBehaviour>(
        [springboard](JumpOverBehaviour& b) { b.springBoard = {springboard}; });
    base.AddState("Dive", ClipOf(*one, "Dive")).Loop();
    base.AddState("Boost", ClipOf(*one, "Boost")).Loop();
    base.AddState("Fail", kFallLength).SetClip(stumble).AddBehaviour<FailState>([ouch](FailState& b) { b.ouch = ouch; });
    base.AddState("FallEarly", kFallLength).SetClip(stumble).AddBehaviour<FallEarlyState>(
        [ouch](FallEarlyState& b) { b.ouch = ouch; });
    // The state Fall is not entered by the trigger Fall: that trigger leads to Fail, while this
    // state is reached when Jump2 runs past the tap window.
    base.AddState("Fall", kFallLength).SetClip(stumble).AddBehaviour<FallState>([ouch](FallState& b) { b.ouch = ouch; });

    base.AddTransition("Idle", "Run").When("Run").WithDuration(0.2f);
    // A miss overrules a tap of the same frame: the falls are looked at first.
    base.AddTransition("Run", "Fail").When("Fall").WithDuration(0.1f);
    base.AddTransition("Run", "FallEarly").When("FallEarly").WithDuration(0.1f);
    base.AddTransition("Run", "Jump1").When("Jump").WithDuration(0.1f);
    // The second tap did not come in time: the hop ends badly.
    base.AddTransition("Jump1", "Fail").When("Fall").WithDuration(0.1f);
    // Nor the third: the character tumbles off the second board towards the building.
    base.AddTransition("Jump2", "Fall").AtExitTime(kTapWindow).WithDuration(0.1f);
    // Exit times count in lengths of the state, not in seconds: at 1 Jump3 is left after 0.8
    // seconds and JumpOver after 1.2.
    base.AddTransition("Jump3", "JumpOver").AtExitTime(1.f).WithDuration(0.1f);
    base.AddTransition("JumpOver", "Flip").AtExitTime(1.f);
    base.AddTransition("Flip", "JumpEnd").AtExitTime(1.f);
    base.AddTransition("JumpEnd", "Dive").AtExitTime(1.f);
    base.AddTransition("Dive", "Boost").WhenBool("Acceleration", true).WithDuration(0.2f);
    base.AddTransition("Boost", "Dive").WhenBool("Acceleration", false).WithDuration(0.2f);
    return graph;
}

Engine::SceneObject* FindRoot(Engine::Scene& scene, const std::string& name) {
    for (Engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

}  // namespace

void BuildTripleJumpCharacter(Engine::Scene& scene) {
    Engine::SceneObject& character = scene.CreateObject("Character");
    character.transform().SetPosition({kStartX, kStandY, 0.f});
    Engine::SceneObject& model = character.CreateChild("Model");
    BuildCharacterFigure(model);

    auto& animator = character.AddComponent<Engine::Animator>();
    animator.SetApplyRootMotion(true);
    animator.SetGraph(CharacterGraph());

    auto& voice = character.AddComponent<Brisendo::Sounds::CharacterSounds>();
    voice.randomizer = &character.AddComponent<Brisendo::Sounds::RandomPitchSound>();
    voice.footstep = RandomSound{Engine::Runtime::Current().resources().LoadAudioClip(SoundClips::kFootstep), 0.9f, 1.1f};

    auto& guy = character.AddComponent<Game::Proto::One::TheGuy>();
    guy.floorLayers = CharacterFloorLayers();
    guy.SetEnabled(false);  // the jump over switches it on
    auto& controller = character.AddComponent<CharacterController>();
    controller.keepAtZeroObject = &model;

    // A scene without this camera still gets its character, only with nothing following it.
    if (Engine::SceneObject* camera = FindRoot(scene, "Main Camera")) {
        camera->transform().SetPosition({kStartX, kStreetHeight + 3.f, -14.f});
        auto& follow = camera->AddComponent<FallCamera>();
        follow.target = &character;
        // The street is long: the camera keeps up with the whole run.
        follow.followX = 1.f;
    }
}

}  // namespace Content
