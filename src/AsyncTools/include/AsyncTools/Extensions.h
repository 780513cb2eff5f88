#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Routine.h>

#include <functional>

namespace AsyncTools::Extensions {

// Runs the action one frame later in a routine of the view. The action is lost if the view is
// destroyed or its object deactivated first (an inactive view runs nothing). An empty action
// still waits its frame and then does nothing.
Engine::RoutineHandle ExecuteInNextFrame(Engine::Behaviour& view, std::function<void()> action);

}  // namespace AsyncTools::Extensions
