#pragma once

#include <Engine/Behaviour.h>

namespace Brisendo::Core {

// Diagnostic: reports that it woke up, and lists every component of the loaded scenes when it starts.
class TestCoreScript : public Engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
};

}  // namespace Brisendo::Core
