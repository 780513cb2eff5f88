#pragma once

namespace Brisendo::Saves {

// The binding names of the two save sources.
struct SaveOrigin {
    static constexpr const char* Local = "Offline";
    static constexpr const char* Remote = "Online";
};

}  // namespace Brisendo::Saves
