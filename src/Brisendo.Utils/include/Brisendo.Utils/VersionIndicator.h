#pragma once

#include <Engine/Behaviour.h>

#include <string>

namespace Brisendo::Utils {

// Shows the application's version, after a prefix, in the text label of its object.
class VersionIndicator : public Engine::Behaviour {
public:
    std::string prefix = "v";

    void Awake() override;
};

}  // namespace Brisendo::Utils
