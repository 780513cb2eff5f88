#pragma once

#include <cstddef>

namespace Engine::MediaTesting {

// Heap allocations made by this thread since the program started, counted by the replaced global
// operator new of this test program.
std::size_t AllocationCount();

}  // namespace Engine::MediaTesting
