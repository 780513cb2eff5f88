#pragma once

#include <Engine/Log.h>

#include <exception>
#include <string_view>
#include <utility>

namespace Engine {

// Calls code the engine does not own (a behaviour hook, a callback, a queued action) so that a
// failure is logged with where it happened and the caller goes on: one throwing hook never skips the
// rest of a frame. `who` names the object (or callback owner) and `hook` the step, e.g.
// Guarded("Character", "Update", [&] { b->Update(); }). Returns false when the call failed.
template <class F>
bool Guarded(std::string_view who, std::string_view hook, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        Log::ExceptionIn(who, hook, std::current_exception());
        return false;
    }
}

}  // namespace Engine
