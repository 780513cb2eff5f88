/*
 * Fills a clip with transform curves, component property curves and events. The setters check
 * their input before they change anything, throw std::invalid_argument when it is bad, and return
 * the clip so that calls can be chained. A curve set again for the same target replaces the
 * earlier one, while events are kept sorted by time and may share one.
 */
#include <Engine/Animation/AnimationClip.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// An empty path passes. Otherwise there must be a character on both sides of each slash: "a//b",
// "/a" and "a/" all throw, the last because the search after its slash starts at the end of the
// path.
void RequirePath(const std::string& clip, const std::string& path) {
    if (path.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end == start) {
            throw std::invalid_argument("Animation clip \"" + clip + "\": the path \"" + path +
                                        "\" has an empty step");
        }
        if (slash == std::string::npos) return;
        start = slash + 1;
    }
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {
    // AddEvent divides by the length, so it has to be above 0.
    if (!std::isfinite(length) || length <= 0.f) {
        throw std::invalid_argument("Animation clip \"" + name_ + "\" needs a finite length above 0");
    }
}

AnimationClip& AnimationClip::SetCurve(std::string path, TransformProperty property, AnimationCurve curve) {
    RequirePath(name_, path);
    for (TransformCurve& existing : transformCurves_) {
        if (existing.path == path && existing.property == property) {
            existing.curve = std::move(curve);
            return *this;
        }
    }
    transformCurves_.push_back(TransformCurve{std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetPropertyCurve(std::string path, ComponentFilter filter, std::string property,
                                               AnimationCurve curve) {
    RequirePath(name_, path);
    if (property.empty())
        throw std::invalid_argument("Animation clip \"" + name_ + "\": a property curve needs a name");
    for (PropertyCurve& existing : propertyCurves_) {
        // Path, filter and property together identify a curve; a difference in one of them makes a
        // new entry.
        if (existing.path == path && existing.filter == filter && existing.property == property) {
            existing.curve = std::move(curve);
            return *this;
        }
    }
    propertyCurves_.push_back(PropertyCurve{std::move(path), filter, std::move(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float seconds, AnimationEvent animationEvent) {
    if (!std::isfinite(seconds) || seconds < 0.f || seconds > length_) {
        throw std::invalid_argument("Animation event \"" + animationEvent.functionName + "\" of clip \"" +
                                    name_ + "\" needs a time between 0 and the clip's length");
    }
    if (animationEvent.functionName.empty()) {
        throw std::invalid_argument("An animation event of clip \"" + name_ + "\" has no operation name");
    }
    // Stored as a fraction of the clip: 0.5 seconds into a clip of length 2 becomes 0.25.
    animationEvent.time = std::clamp(seconds / length_, 0.f, 1.f);
    // The upper bound lies behind events of equal time, so those keep the order in which they were
    // added.
    auto at = std::upper_bound(events_.begin(), events_.end(), animationEvent.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(animationEvent));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float seconds, std::string functionName) {
    AnimationEvent animationEvent;
    animationEvent.functionName = std::move(functionName);
    return AddEvent(seconds, std::move(animationEvent));
}

}  // namespace Engine
