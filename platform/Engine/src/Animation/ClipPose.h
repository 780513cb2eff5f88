#pragma once

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Math.h>
#include <Engine/Object.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace Engine::detail {

// What the clips of one animated object drive (transforms below it, properties of their
// components), looked up once when a clip is bound, and the pose built every frame from weighted
// samples of those clips. After binding nothing here allocates.
//
// One frame: BeginFrame; per layer BeginLayer, Sample for each clip playing in it, EndLayer; then
// Apply. Within a layer the samples blend by their weights; where they add up to less than 1 the
// rest is the number's rest value, the one it had when it was bound (so a number only one side of a
// cross-fade drives fades from or to its rest pose). A later layer overrides the numbers it drives.
class ClipPose {
public:
    void Clear();
    // The binding of `clip` on `root` (the same clip bound again gives the same binding). Targets that
    // are missing are logged as warnings naming `owner` and left out; objects made later need a fresh
    // binding. With rootMotion the root's position curves are left out of the pose, for RootDelta.
    int Bind(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip, bool rootMotion,
             const std::string& owner);

    void BeginFrame();
    void BeginLayer();
    void Sample(int binding, float clipSeconds, float weight);
    void EndLayer();
    void Apply();

    bool HasRootMotion(int binding) const;
    // How far the clip's root position curves move from one normalised time to a later one; looping,
    // every pass completed in between adds the clip's whole move.
    Vector3 RootDelta(int binding, double fromNormalized, double toNormalized, bool loop) const;

private:
    static constexpr int kChannels = 9;  // position, rotation (Euler degrees), scale: x, y, z each
    struct TransformTarget {
        Ref<SceneObject> object;
        std::array<float, kChannels> sum{};
        std::array<float, kChannels> weight{};
        std::array<float, kChannels> value{};
        std::array<float, kChannels> rest{};
        std::uint16_t has = 0;  // channels given a value this frame
    };
    struct PropertyTarget {
        Ref<Component> component;
        int handle = -1;
        float sum = 0.f;
        float weight = 0.f;
        float value = 0.f;
        float rest = 0.f;
        bool has = false;
    };
    struct CurveRef {
        int target;
        int channel;  // transform curves only
        int curve;    // index among the clip's curves of its kind
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<CurveRef> transformCurves;
        std::vector<CurveRef> propertyCurves;
        std::array<int, 3> rootCurves{-1, -1, -1};
        bool rootMotion = false;
    };

    int TransformTargetFor(SceneObject& object);
    static float CurrentValue(const SceneObject& object, int channel);

    std::vector<TransformTarget> transforms_;
    std::vector<PropertyTarget> properties_;
    std::vector<Binding> bindings_;
};

}  // namespace Engine::detail
