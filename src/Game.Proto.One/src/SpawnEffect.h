#pragma once

#include <Engine/Log.h>
#include <Engine/Object.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <string>

namespace Game::Proto::One {

// One copy of an effect template as a child of the anchor. A missing template or anchor is a flaw of
// the scene: it is logged and nothing is spawned, so the run goes on without the effect.
inline Engine::SceneObject* SpawnEffect(std::string_view who, const std::string& effect,
                                        const Engine::Ref<Engine::SceneObject>& anchor) {
    Engine::SceneObject* parent = anchor.Get();
    if (parent == nullptr) {
        Engine::Log::Warning(std::string(who) + ": no anchor for the effect \"" + effect + "\"");
        return nullptr;
    }
    Engine::SceneObject* spawned = Engine::Runtime::Current().resources().Instantiate(effect, &parent->transform());
    if (spawned == nullptr) Engine::Log::Warning(std::string(who) + ": no effect template \"" + effect + "\"");
    return spawned;
}

}  // namespace Game::Proto::One
