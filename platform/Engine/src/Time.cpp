/*
 * Takes a new time scale only if it is finite and not negative; otherwise logs an error and keeps
 * the old value.
 */
#include <Engine/Log.h>
#include <Engine/Time.h>

#include <cmath>
#include <string>

namespace Engine {

TimeScale& TimeScale::operator=(float value) {
    if (!std::isfinite(value) || value < 0.f) {
        Log::Error("Time scale must be finite and not negative, got " + std::to_string(value) + "; keeping " +
                   std::to_string(value_));
        return *this;
    }
    value_ = value;
    return *this;
}

}  // namespace Engine
