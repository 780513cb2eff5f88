#pragma once

#include <Engine/Animation/AnimationCurve.h>
#include <Engine/Animation/AnimationEvent.h>

#include <string>
#include <vector>

namespace Engine {

class Component;

// The number of a transform a clip curve drives, in the transform's parent space. Rotations are
// Euler angles in degrees (the engine's z, x, y order); in a cross-fade they blend as numbers.
enum class TransformProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

// Content: keyframe curves over `length` seconds on the transforms of an object and of the objects
// below it, and on named properties of their components, plus timed events. Objects are addressed by
// a path of child names from the animated object ("" is the object itself, "Body/ArmL" the child
// "ArmL" of its child "Body"). A number no curve drives keeps whatever value it has. Curve times are
// seconds into the clip. Build a clip completely before handing it to a graph.
//
//   auto run = std::make_shared<AnimationClip>("Run", 0.8f);
//   run->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 0.8f, 4.f));
//   run->SetCurve("Body/ArmL", TransformProperty::RotationX, AnimationCurve::Smooth({{0.f, -30.f},
//   {0.4f, 30.f}, {0.8f, -30.f}})); run->SetPropertyCurve<Image>("Shadow", "alpha",
//   AnimationCurve::Linear(0.f, 1.f, 0.8f, 0.5f)); run->AddEvent(0.4f, "Footstep");
class AnimationClip {
public:
    // Which components a property curve may drive; nullptr: any that has the property.
    using ComponentFilter = bool (*)(const Component&);

    struct TransformCurve {
        std::string path;
        TransformProperty property;
        AnimationCurve curve;
    };
    struct PropertyCurve {
        std::string path;
        ComponentFilter filter;
        std::string property;
        AnimationCurve curve;
    };

    // The length must be a finite number above 0 (std::invalid_argument).
    AnimationClip(std::string name, float length);

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    // A second curve for the same path and property replaces the first. A path with an empty step
    // ("Body//ArmL", "/Body") is refused (std::invalid_argument).
    AnimationClip& SetCurve(std::string path, TransformProperty property, AnimationCurve curve);
    // The curve drives `property` of the first component on the object that is a T and has it.
    template <class T>
    AnimationClip& SetPropertyCurve(std::string path, std::string property, AnimationCurve curve) {
        return SetPropertyCurve(std::move(path), &IsA<T>, std::move(property), std::move(curve));
    }
    // The curve drives `property` of the first component on the object that has it.
    AnimationClip& SetPropertyCurve(std::string path, std::string property, AnimationCurve curve) {
        return SetPropertyCurve(std::move(path), nullptr, std::move(property), std::move(curve));
    }
    AnimationClip& SetPropertyCurve(std::string path, ComponentFilter filter, std::string property,
                                    AnimationCurve curve);

    // An event `seconds` into the clip (between 0 and the length); a state playing the clip fires it
    // as one of its own timed events. The event's own `time` is ignored.
    AnimationClip& AddEvent(float seconds, AnimationEvent animationEvent);
    AnimationClip& AddEvent(float seconds, std::string functionName);

    const std::vector<TransformCurve>& transformCurves() const { return transformCurves_; }
    const std::vector<PropertyCurve>& propertyCurves() const { return propertyCurves_; }
    // Events with normalised times (0 the start of the clip, 1 its end), in time order.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    template <class T>
    static bool IsA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    std::string name_;
    float length_;
    std::vector<TransformCurve> transformCurves_;
    std::vector<PropertyCurve> propertyCurves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
