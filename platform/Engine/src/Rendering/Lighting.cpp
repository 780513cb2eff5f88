/*
 * Keeps lists of the enabled lights and render settings, and answers from them which ambient
 * colour and which sun apply to the active scene. Components enter their list in OnEnable and
 * leave it in OnDisable or on destruction, so the raw pointers held there do not outlive them. The
 * lists span scenes, so the lookups compare each component's scene.
 */
#include <Engine/Rendering/Lighting.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

template <class T>
std::vector<T*>& EnabledList() {
    static std::vector<T*> list;
    return list;
}

template <class T>
void Add(T* item) {
    auto& list = EnabledList<T>();
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Remove(T* item) {
    // Erasing keeps the order of the rest, which CurrentSun relies on. An absent item changes
    // nothing, so the destructor may follow OnDisable.
    auto& list = EnabledList<T>();
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void CheckColour(Color c, const char* message) {
    for (int i = 0; i < 4; ++i) {
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
        if (!(c[i] >= 0.f && c[i] <= 1.f)) throw std::invalid_argument(message);
    }
}

const Scene* ActiveScene() {
    if (!Runtime::Exists()) return nullptr;
    return Runtime::Current().scenes().GetActiveScene();
}

}  // namespace

Light::~Light() { Remove(this); }

void Light::SetColor(Color value) {
    CheckColour(value, "A light colour must have every channel between 0 and 1");
    color_ = value;
}

void Light::SetIntensity(float value) {
    if (!(value >= 0.f) || !std::isfinite(value))
        throw std::invalid_argument("A light intensity must be finite and not negative");
    intensity_ = value;
}

Vector3 Light::direction() const { return glm::normalize(transform().forward()); }

const std::vector<Light*>& Light::enabledLights() { return EnabledList<Light>(); }

void Light::OnEnable() { Add(this); }
void Light::OnDisable() { Remove(this); }

RenderSettings::~RenderSettings() { Remove(this); }

void RenderSettings::SetAmbientLight(Color value) {
    CheckColour(value, "An ambient colour must have every channel between 0 and 1");
    ambient_ = value;
}

RenderSettings* RenderSettings::Of(const Scene* scene) {
    if (scene == nullptr) return nullptr;
    // With several enabled settings in one scene, the one enabled first wins.
    for (RenderSettings* settings : EnabledList<RenderSettings>()) {
        if (settings->sceneObject().scene() == scene) return settings;
    }
    return nullptr;
}

Color RenderSettings::CurrentAmbientLight() {
    const RenderSettings* settings = Of(ActiveScene());
    return settings != nullptr ? settings->ambient_ : kDefaultAmbient;
}

Light* RenderSettings::CurrentSun() {
    const Scene* scene = ActiveScene();
    if (const RenderSettings* settings = Of(scene)) {
        if (Light* chosen = settings->sun_.Get(); chosen != nullptr && chosen->isActiveAndEnabled())
            return chosen;
    }
    // Without an enabled chosen sun, the scene's earliest enabled light serves. If A and B are
    // enabled in turn and A is then switched off and on, B comes first.
    for (Light* light : EnabledList<Light>()) {
        if (light->sceneObject().scene() == scene) return light;
    }
    return nullptr;
}

void RenderSettings::OnEnable() { Add(this); }
void RenderSettings::OnDisable() { Remove(this); }

}  // namespace Engine
