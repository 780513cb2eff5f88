#pragma once

#include <Engine/Animation/AnimatableProperties.h>
#include <Engine/Behaviour.h>

namespace Engine {

// Settings for a whole branch of UI. Groups nest: the opacities of all enabled groups above a
// graphic multiply, and their interactable and blocksRaycasts flags combine with AND.
// - alpha: opacity of everything below (0..1);
// - interactable: controls below accept input (graphics still catch the pointer);
// - blocksRaycasts: graphics below catch the pointer; when false the pointer goes through to
//   whatever lies beneath.
// A disabled group has no effect. Animation clips may drive its "alpha".
class CanvasGroup final : public Behaviour, public IAnimatableProperties {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);  // clamped to 0..1; not a number is an error
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);

    // The combined settings of every enabled group on the object and above it.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);

    int FindAnimatableProperty(std::string_view name) const override;
    float GetAnimatableProperty(int handle) const override;
    void SetAnimatableProperty(int handle, float value) override;

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Engine
