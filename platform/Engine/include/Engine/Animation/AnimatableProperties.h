#pragma once

#include <string_view>

namespace Engine {

// Implemented by components with numbers an animation clip may drive by name (an image's "alpha", a
// canvas group's "alpha"), so clips reach them without the animation code knowing their types. A
// handle is looked up once when a clip is bound; every frame after that uses the handle.
class IAnimatableProperties {
public:
    virtual ~IAnimatableProperties() = default;
    // A handle for the named property, or -1 when this component has none by that name.
    virtual int FindAnimatableProperty(std::string_view name) const = 0;
    virtual float GetAnimatableProperty(int handle) const = 0;
    // Values are finite (the caller never hands over anything else); out-of-range ones are clamped as
    // the property's own setter would.
    virtual void SetAnimatableProperty(int handle, float value) = 0;
};

}  // namespace Engine
