#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/Ui/Color.h>

#include <vector>

namespace Engine {

class Scene;

// A directional light (the sun): it shines along its object's forward axis from infinitely far
// away, with the same strength everywhere.
class Light : public Behaviour {
public:
    ~Light() override;

    Color color() const { return color_; }
    void SetColor(Color value);  // channels in 0..1
    float intensity() const { return intensity_; }
    void SetIntensity(float value);  // finite, not negative
    bool shadows() const { return shadows_; }
    void SetShadows(bool value) { shadows_ = value; }

    // The direction the light travels, in world space (unit length).
    Vector3 direction() const;

    // Every enabled light on an active object, in the order they were enabled.
    static const std::vector<Light*>& enabledLights();

    void OnEnable() final;
    void OnDisable() final;

private:
    Color color_ = Colors::white;
    float intensity_ = 1.f;
    bool shadows_ = true;
};

// The lighting of the scene it is placed in: the ambient colour that lights every surface from all
// sides, and which light is the sun. A renderer lights a frame with the active scene's settings.
class RenderSettings : public Behaviour {
public:
    static constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1.f};

    ~RenderSettings() override;

    Color ambientLight() const { return ambient_; }
    void SetAmbientLight(Color value);  // channels in 0..1
    // The light to treat as the sun; when none is set (or it is gone or disabled) the first
    // enabled light of the same scene is.
    void SetSun(Light* light) { sun_ = light; }

    // The enabled settings placed in the scene, or null.
    static RenderSettings* Of(const Scene* scene);

    // What a renderer lights the frame with: the active scene's ambient colour (the default one
    // when it has no settings) and its sun (the chosen one, else its first enabled light, else none).
    static Color CurrentAmbientLight();
    static Light* CurrentSun();

    void OnEnable() final;
    void OnDisable() final;

private:
    Color ambient_ = kDefaultAmbient;
    Ref<Light> sun_;
};

}  // namespace Engine
