#pragma once

#include <cstdint>

namespace Brisendo::Core {

// Build types a module can be meant for, as flags.
enum class BuildType : std::int32_t { Debug = 1, Release = 2, Any = 3 };

constexpr bool Contains(BuildType set, BuildType flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

// The shipped program is a release build; only a CMake Debug build runs as Debug.
constexpr BuildType RunningBuildType() {
#ifdef JETFALL_DEBUG_BUILD
    return BuildType::Debug;
#else
    return BuildType::Release;
#endif
}

}  // namespace Brisendo::Core
