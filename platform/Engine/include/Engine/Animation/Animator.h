#pragma once

#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Animation/StateMachineBehaviour.h>
#include <Engine/Behaviour.h>
#include <Engine/Math.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
class ClipPose;
class MediaStage;
}

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an animator graph on its object. It advances once per frame in the animation stage by the
// frame's game time (real time with AnimatorUpdateMode::UnscaledTime) times `speed`; while it is not
// active and enabled nothing advances and no callback runs, and it resumes where it stopped.
//
// One frame of one layer, in this order:
//  1. a CrossFade or Play asked for before this frame's step takes effect;
//     otherwise the first transition without exit time whose conditions hold fires
//     (transitions from any state are looked at before those of the current state);
//  2. the current state's time moves on: its timed events fire in time order, and transitions with
//     exit time fire at the moment their exit time is reached, the rest of the frame's time going
//     on in the next state;
//  3. OnStateUpdate of the current state, unless it was entered during this step.
// Every switch of state runs OnStateExit of the state left, then OnStateEnter of the state entered,
// at once; a blend only fades the old state's pose out over the transition's duration (it gets no
// further callbacks or events). A CrossFade or Play asked for from a callback of the animator's own
// step takes effect in the next frame's step. The default states are entered in the first step.
//
// After the layers have stepped, the clips of the current states (and of the states fading out) are
// sampled at their normalised times and written to the object and the objects below it (see
// AnimationClip). In a layer the two sides of a fade blend by its progress, a number that only one
// side drives blending with its rest value (the one it had when bound); a later layer overrides the
// numbers it drives. The clips' targets are looked up in the first step after SetGraph; call Rebind
// after adding objects a clip drives. With applyRootMotion, the position curves of a clip's root
// ("" path) do not place the object: their change from frame to frame moves it, turned by its own
// rotation, so a run cycle carries the character forward; only the current states move it.
//
// State-behaviour callbacks and animation-event receivers are code the animator does not own: one
// that throws is logged with the object's name and the hook, and the step goes on.
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // Validates the graph (std::invalid_argument) and starts over with it: parameters at their
    // defaults, fresh behaviour instances, the default states entered in the next step. The states
    // playing before are left without exit callbacks.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
    const std::shared_ptr<const AnimatorGraph>& graph() const { return graph_; }

    float speed() const { return speed_; }
    void SetSpeed(float value);  // not below 0
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool value);
    // Looks the clips' targets up again in the next step (objects added or renamed since).
    void Rebind() { bound_ = false; }

    // A trigger stays set until a transition uses it or it is reset. Unknown names and names of the
    // other kind are logged as warnings and change nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // a trigger reads as whether it is set

    // Switches the layer (-1: the first layer that has such a state) to the named state, blending
    // over normalizedTransitionDuration passes of the state left; the state entered starts at
    // normalizedTimeOffset. An unknown state is logged as a warning.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);

    // Layer queries; layers are numbered from 0 (std::out_of_range for a layer the graph lacks).
    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;  // -1 if absent
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    // Whether the named state is the current state of the layer (-1: of any layer) and still
    // playing: a looping state for as long as it is current, one that does not loop until it has
    // reached its end. Not active and enabled, nothing plays.
    bool IsPlaying(std::string_view stateName, int layer = -1) const;
    // Whether a current state that is still playing (as above) plays the named clip.
    bool IsPlayingClip(std::string_view clipName) const;

    // The behaviour instances this animator made from its graph, in layer and state order.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& layer : layers_) {
            for (const auto& list : layer.behaviours) {
                for (const auto& b : list) {
                    if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> result;
        for (const auto& layer : layers_) {
            for (const auto& list : layer.behaviours) {
                for (const auto& b : list) {
                    if (auto* typed = dynamic_cast<T*>(b.get())) result.push_back(typed);
                }
            }
        }
        return result;
    }

    // One step of the given seconds (before `speed`); the engine calls it every frame. Does nothing
    // while the animator is not active and enabled or has no graph.
    void Advance(float seconds);

private:
    enum class Callback { Enter, Update, Exit };
    struct Request {
        int state;
        float duration;
        float offset;
    };
    struct Fade {
        int state = -1;
        double time = 0.0;
        double duration = 0.0;  // seconds
        double elapsed = 0.0;
    };
    struct LayerState {
        int state = -1;
        double time = 0.0;         // normalised
        bool freshEntry = false;   // events at exactly `time` still due
        unsigned enteredStep = 0;  // the step in which the state was entered
        Fade fade;
        std::optional<Request> pending;
        std::optional<Request> due;  // the request this step carries out
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
        std::vector<int> clipBindings;  // per state, -1 for a state without a clip
        double rootTime = 0.0;          // where root motion was last taken, in the current state
        Vector3 rootMove{0.f};          // root motion of states left during this step
    };
    struct DueEvent {
        double at;
        std::size_t index;
    };
    struct ExitCandidate {
        const AnimatorTransition* transition;
        double at;
    };

    const AnimatorLayer& GraphLayer(int layer) const;
    const AnimatorState& CurrentState(int layer) const;
    AnimatorStateInfo Info(int layer, int state, double time) const;
    // Fills `info` in place, so a name that fits its buffer costs no allocation.
    void FillInfo(AnimatorStateInfo& info, int layer, int state, double time) const;
    bool StatePlaying(int layer) const;
    void Bind();
    int BindingOf(int layer, int state) const;
    void TakeRootMotion(int layer, int state, double from, double to);
    void ApplyClips();
    int RequireLayer(int layer) const;
    int FindParameterOrWarn(std::string_view name, bool wantTrigger, const char* operation) const;
    bool Parameter(int index) const;
    void SetParameter(int index, bool value);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    const AnimatorTransition* FindConditionTransition(int layer) const;
    std::optional<ExitCandidate> FindExitTransition(int layer, double from, double to, bool inclusive) const;
    void Enqueue(std::string_view stateName, float duration, int layer, float offset, const char* operation);

    // Each returns false when the step has to end: the animator was destroyed, switched off or
    // given another graph by a callback.
    bool StepLayer(int layer, double seconds, const std::optional<Request>& request);
    bool AdvanceTime(int layer, double seconds);
    bool SwitchTo(int layer, int state, float normalizedDuration, float offset);
    bool Notify(int layer, int state, Callback callback, const AnimatorStateInfo& info);
    bool FireEvents(int layer, double from, double to, bool inclusive);
    bool Dispatch(const AnimationEvent& animationEvent, const std::string& stateName);
    static bool StepMayGoOn(const Ref<Animator>& self, unsigned generation);

    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<LayerState> layers_;
    std::vector<char> parameters_;  // bool values and set triggers, by graph parameter index
    bool initialized_ = false;
    unsigned generation_ = 0;
    unsigned stepCounter_ = 0;
    float speed_ = 1.f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::weak_ptr<detail::MediaStage> stage_;
    bool applyRootMotion_ = false;
    bool bound_ = false;
    bool stepping_ = false;
    std::unique_ptr<detail::ClipPose> pose_;
    // What callbacks are told, reused from step to step so that a steady step allocates nothing;
    // shared so that a call can keep it alive should its callback destroy the animator.
    struct CallbackInfos {
        AnimatorStateInfo enter;
        AnimatorStateInfo update;
        AnimatorStateInfo exit;
    };
    std::shared_ptr<CallbackInfos> infos_;
    std::vector<DueEvent> dueEvents_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace Engine
