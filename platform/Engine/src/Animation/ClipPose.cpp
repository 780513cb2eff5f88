/*
 * Blends the values of several animation clips and writes the result to scene objects and
 * component properties. Bind resolves a clip's paths and property names once into indices, so
 * sampling needs no lookups by name. Each frame runs BeginFrame, then BeginLayer, any number of
 * Sample calls and EndLayer for each layer, and finally Apply. Clips that drive the same thing
 * share one target, which is where their weighted values meet. The scene is written only in Apply;
 * root movement bypasses the pose and is fetched through RootDelta.
 */
#include "ClipPose.h"

#include <Engine/Animation/AnimatableProperties.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Engine::detail {
namespace {

// Nine channels describe a transform: 0 to 2 are position, 3 to 5 rotation in Euler degrees, 6 to
// 8 scale. Bit c of a mask stands for channel c, so these masks must change together with the two
// start indices.
constexpr int kRotation = 3;
constexpr int kScale = 6;
constexpr std::uint16_t kPositionBits = 0b000000111;
constexpr std::uint16_t kRotationBits = 0b000111000;
constexpr std::uint16_t kScaleBits = 0b111000000;

// Walks down one child name per step, so "Arm/Hand" finds the child Arm and then its child Hand.
// An empty path gives the root itself, and a missing step gives null. Among siblings with the same
// name the first one wins.
SceneObject* FindByPath(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* next = nullptr;
        for (const auto& child : at->children()) {
            if (child->name() == step) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return at;
}

std::string Shown(const std::string& path) {
    return path.empty() ? std::string("the object itself") : "\"" + path + "\"";
}

}  // namespace

// Bindings hold indices into the two target lists, so all three must be emptied together. Indices
// returned by earlier Bind calls are no longer valid afterwards.
void ClipPose::Clear() {
    transforms_.clear();
    properties_.clear();
    bindings_.clear();
}

// Finds or creates the one target for an object. A matching address is not enough: an entry whose
// Ref tests as empty is passed over.
int ClipPose::TransformTargetFor(SceneObject& object) {
    for (std::size_t i = 0; i < transforms_.size(); ++i) {
        if (transforms_[i].object.Raw() == &object && transforms_[i].object) return static_cast<int>(i);
    }
    TransformTarget& target = transforms_.emplace_back();
    target.object = Ref<SceneObject>(&object);
    // Rest values are taken once, when the target is created. They are what a layer with partial
    // weight blends towards when no earlier layer has set the channel.
    for (int c = 0; c < kChannels; ++c) target.rest[static_cast<std::size_t>(c)] = CurrentValue(object, c);
    return static_cast<int>(transforms_.size() - 1);
}

// Returns an index for use with Sample and RootDelta. A clip that is already bound gets its
// existing index back, with the targets and root motion choice of the first call, until Clear.
// Curves that find no target are logged and skipped, so the rest of the clip still plays.
int ClipPose::Bind(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip, bool rootMotion,
                   const std::string& owner) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].clip == clip) return static_cast<int>(i);
    }
    Binding binding;
    binding.clip = clip;
    binding.rootMotion = rootMotion;
    const auto warn = [&](const std::string& what) {
        Log::Warning("Animator on \"" + owner + "\": clip \"" + clip->name() + "\" " + what);
    };
    const auto& transformCurves = clip->transformCurves();
    for (std::size_t c = 0; c < transformCurves.size(); ++c) {
        const AnimationClip::TransformCurve& curve = transformCurves[c];
        const int channel = static_cast<int>(curve.property);
        // With root motion on, the root's position curves are set aside for RootDelta and get no
        // pose target. Otherwise Apply would set the root to the clip's own position. Rotation and
        // scale curves of the root still go through the pose.
        if (rootMotion && curve.path.empty() && channel < kRotation) {
            binding.rootCurves[static_cast<std::size_t>(channel)] = static_cast<int>(c);
            continue;
        }
        SceneObject* object = FindByPath(root, curve.path);
        if (object == nullptr) {
            warn("drives " + Shown(curve.path) + ", which is not below the object");
            continue;
        }
        binding.transformCurves.push_back(
            CurveRef{TransformTargetFor(*object), channel, static_cast<int>(c)});
    }
    const auto& propertyCurves = clip->propertyCurves();
    for (std::size_t c = 0; c < propertyCurves.size(); ++c) {
        const AnimationClip::PropertyCurve& curve = propertyCurves[c];
        SceneObject* object = FindByPath(root, curve.path);
        if (object == nullptr) {
            warn("drives " + Shown(curve.path) + ", which is not below the object");
            continue;
        }
        Component* found = nullptr;
        int handle = -1;
        for (const auto& component : object->components()) {
            // The first component that passes the filter, offers animatable properties and knows
            // the property name takes the curve; later components are not asked.
            if (curve.filter != nullptr && !curve.filter(*component)) continue;
            auto* properties = dynamic_cast<IAnimatableProperties*>(component.get());
            if (properties == nullptr) continue;
            // handle stays at -1 if the guarded call does not assign it, so the search moves on to
            // the next component.
            Guarded(object->name(), "FindAnimatableProperty",
                    [&] { handle = properties->FindAnimatableProperty(curve.property); });
            if (handle >= 0) {
                found = component.get();
                break;
            }
        }
        if (found == nullptr) {
            warn("drives the property \"" + curve.property + "\" of " + Shown(curve.path) +
                 ", which no component there has");
            continue;
        }
        int target = -1;
        // Reuses a target with the same component and handle, so that two clips driving one
        // property are blended instead of overwriting each other.
        for (std::size_t i = 0; i < properties_.size() && target < 0; ++i) {
            if (properties_[i].component.Raw() == found && properties_[i].handle == handle)
                target = static_cast<int>(i);
        }
        if (target < 0) {
            PropertyTarget& added = properties_.emplace_back();
            added.component = Ref<Component>(found);
            added.handle = handle;
            auto* properties = dynamic_cast<IAnimatableProperties*>(found);
            Guarded(object->name(), "GetAnimatableProperty",
                    [&] { added.rest = properties->GetAnimatableProperty(handle); });
            // A NaN or infinite rest value would spread through each partial blend in EndLayer, so
            // 0 takes its place.
            if (!std::isfinite(added.rest)) added.rest = 0.f;
            target = static_cast<int>(properties_.size() - 1);
        }
        binding.propertyCurves.push_back(CurveRef{target, 0, static_cast<int>(c)});
    }
    bindings_.push_back(std::move(binding));
    return static_cast<int>(bindings_.size() - 1);
}

// Only the marks are cleared. Old values remain in place but are not read until EndLayer has set
// the mark again.
void ClipPose::BeginFrame() {
    for (TransformTarget& t : transforms_) t.has = 0;
    for (PropertyTarget& p : properties_) p.has = false;
}

// Sums and weights belong to one layer and start from zero, while value and has carry over, so
// that a layer can blend over those before it.
void ClipPose::BeginLayer() {
    for (TransformTarget& t : transforms_) {
        t.sum.fill(0.f);
        t.weight.fill(0.f);
    }
    for (PropertyTarget& p : properties_) {
        p.sum = 0.f;
        p.weight = 0.f;
    }
}

void ClipPose::Sample(int binding, float clipSeconds, float weight) {
    if (binding < 0 || !(weight > 0.f)) return;
    const Binding& b = bindings_[static_cast<std::size_t>(binding)];
    const auto& transformCurves = b.clip->transformCurves();
    for (const CurveRef& ref : b.transformCurves) {
        const float v = transformCurves[static_cast<std::size_t>(ref.curve)].curve.Evaluate(clipSeconds);
        TransformTarget& t = transforms_[static_cast<std::size_t>(ref.target)];
        t.sum[static_cast<std::size_t>(ref.channel)] += v * weight;
        t.weight[static_cast<std::size_t>(ref.channel)] += weight;
    }
    const auto& propertyCurves = b.clip->propertyCurves();
    for (const CurveRef& ref : b.propertyCurves) {
        const float v = propertyCurves[static_cast<std::size_t>(ref.curve)].curve.Evaluate(clipSeconds);
        PropertyTarget& p = properties_[static_cast<std::size_t>(ref.target)];
        p.sum += v * weight;
        p.weight += weight;
    }
}

float ClipPose::CurrentValue(const SceneObject& object, int channel) {
    const Transform& t = object.transform();
    if (channel < kRotation) return t.localPosition()[channel];
    if (channel < kScale) return ToEulerDegrees(t.localRotation())[channel - kRotation];
    return t.localScale()[channel - kScale];
}

// Turns the layer's sums into values. From a weight of 1 upwards the result is the weighted
// average: 10 and 20, each at weight 1, give 30 / 2 = 15. A channel that no clip touched keeps
// what earlier layers left.
void ClipPose::EndLayer() {
    for (TransformTarget& t : transforms_) {
        for (int c = 0; c < kChannels; ++c) {
            const float w = t.weight[static_cast<std::size_t>(c)];
            if (!(w > 0.f)) continue;
            const auto bit = static_cast<std::uint16_t>(1u << c);
            const float sum = t.sum[static_cast<std::size_t>(c)];
            float value = sum / w;
            // Below full weight, the missing share comes from the earlier layers, or from the rest
            // value if none has set the channel. With 10 at weight 0.25 over an earlier 4, the
            // result is 2.5 + 0.75 * 4 = 5.5.
            if (w < 1.f) {
                const float before = (t.has & bit) ? t.value[static_cast<std::size_t>(c)]
                                                   : t.rest[static_cast<std::size_t>(c)];
                value = sum + (1.f - w) * before;
            }
            t.value[static_cast<std::size_t>(c)] = value;
            t.has |= bit;
        }
    }
    for (PropertyTarget& p : properties_) {
        if (!(p.weight > 0.f)) continue;
        float value = p.sum / p.weight;
        if (p.weight < 1.f) value = p.sum + (1.f - p.weight) * (p.has ? p.value : p.rest);
        p.value = value;
        p.has = true;
    }
}

// Writes the finished pose to the scene. Targets whose object is gone, or that no layer set this
// frame, are skipped. Transform setters are called only when the value differs from the current
// one.
void ClipPose::Apply() {
    for (TransformTarget& t : transforms_) {
        SceneObject* object = t.object.Get();
        if (object == nullptr || t.has == 0) continue;
        Transform& transform = object->transform();
        // Axes that are not driven keep the object's current value, so a clip that moves only y
        // leaves x and z to other code.
        auto channel = [&](int c, float current) {
            return (t.has & (1u << c)) ? t.value[static_cast<std::size_t>(c)] : current;
        };
        if (t.has & kPositionBits) {
            const Vector3 was = transform.localPosition();
            const Vector3 now{channel(0, was.x), channel(1, was.y), channel(2, was.z)};
            if (now != was) transform.SetLocalPosition(now);
        }
        if (t.has & kRotationBits) {
            const Quaternion was = transform.localRotation();
            // Only a rotation driven on some axes needs the others read back.
            const Vector3 wasEuler =
                (t.has & kRotationBits) == kRotationBits ? Vector3{0.f} : ToEulerDegrees(was);
            const Vector3 euler{channel(3, wasEuler.x), channel(4, wasEuler.y), channel(5, wasEuler.z)};
            const Quaternion now = FromEulerDegrees(euler);
            if (now != was) transform.SetLocalRotation(now);
        }
        if (t.has & kScaleBits) {
            const Vector3 was = transform.localScale();
            const Vector3 now{channel(6, was.x), channel(7, was.y), channel(8, was.z)};
            if (now != was) transform.SetLocalScale(now);
        }
    }
    for (PropertyTarget& p : properties_) {
        // has is checked first, so a property that no clip drove this frame keeps whatever value
        // it holds now.
        if (!p.has || !p.component) continue;
        auto* properties = dynamic_cast<IAnimatableProperties*>(p.component.Get());
        if (properties == nullptr) continue;
        Guarded(p.component->sceneObject().name(), "SetAnimatableProperty",
                [&] { properties->SetAnimatableProperty(p.handle, p.value); });
    }
}

// Entries of rootCurves are curve indices, and a negative one means that the axis has no root
// curve. One driven axis is enough.
bool ClipPose::HasRootMotion(int binding) const {
    if (binding < 0) return false;
    const auto& roots = bindings_[static_cast<std::size_t>(binding)].rootCurves;
    return roots[0] >= 0 || roots[1] >= 0 || roots[2] >= 0;
}

// Gives the root's movement between two normalised times, where 1 is one full pass of the clip.
// The result is a difference of curve values, so the clip's starting position does not matter.
// Time that stands still or runs backwards gives zero, as does a binding without root curves.
Vector3 ClipPose::RootDelta(int binding, double fromNormalized, double toNormalized, bool loop) const {
    Vector3 delta{0.f};
    if (!HasRootMotion(binding) || !(toNormalized > fromNormalized)) return delta;
    const Binding& b = bindings_[static_cast<std::size_t>(binding)];
    const double length = b.clip->length();
    for (int axis = 0; axis < 3; ++axis) {
        const int index = b.rootCurves[static_cast<std::size_t>(axis)];
        if (index < 0) continue;
        const AnimationCurve& curve = b.clip->transformCurves()[static_cast<std::size_t>(index)].curve;
        auto at = [&](double n) {
            return static_cast<double>(curve.Evaluate(static_cast<float>(n * length)));
        };
        double move;
        if (!loop) {
            // Without looping, both ends are clamped, so movement stops at the end of the clip:
            // going from 0.9 to 1.3 counts only 0.9 to 1.
            move = at(std::clamp(toNormalized, 0.0, 1.0)) - at(std::clamp(fromNormalized, 0.0, 1.0));
        } else {
            // The whole part counts finished passes and the remainder is the place within the
            // current pass.
            const double fromPass = std::floor(fromNormalized);
            const double toPass = std::floor(toNormalized);
            const double fromRest = fromNormalized - fromPass;
            const double toRest = toNormalized - toPass;
            if (fromPass == toPass) {
                move = at(toRest) - at(fromRest);
            } else {
                const double whole = at(1.0) - at(0.0);
                // Adds the rest of the first pass, the full passes between and the start of the
                // last one. For a curve rising evenly from 0 to 4, going from 0.75 to 2.25 gives 1
                // + 1 * 4 + 1 = 6. Subtracting the two curve values directly would give 1 - 3 =
                // -2, a jump back at the loop.
                move = (at(1.0) - at(fromRest)) + (toPass - fromPass - 1.0) * whole + (at(toRest) - at(0.0));
            }
        }
        delta[axis] = static_cast<float>(move);
    }
    return delta;
}

}  // namespace Engine::detail
