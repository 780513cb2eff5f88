#pragma once

#include <cstddef>

namespace Engine {

// Blocks of memory that were given back, kept for the next request of the same size. A scene is
// made of thousands of small objects of a few sizes, and scenes are unloaded and loaded again
// (the city on every run): giving a block back is a push on a list instead of a heap free, and the
// next load takes its blocks from the lists instead of the heap.
//
// The lists are per thread, and every block is an ordinary heap block of its size class, so a block
// may be given back on another thread than the one that took it (it joins that thread's lists, and
// the heap gets it back when that thread ends). Each thread keeps a bounded amount; past it, blocks go
// back to the heap at once. Under AddressSanitizer a kept block is poisoned until it is taken again,
// so a use after destruction is still reported.
namespace BlockCache {

// A block of at least size bytes, aligned as operator new aligns.
void* Take(std::size_t size);
// Gives back a block from Take; size is the size it was taken with.
void Give(void* block, std::size_t size) noexcept;

// What the calling thread keeps now (for tests and diagnostics).
std::size_t keptBlocks();
std::size_t keptBytes();

}  // namespace BlockCache

// A standard allocator over the cache, for the small blocks of containers and shared states that
// scene objects own.
template <class T>
struct CachedAllocator {
    using value_type = T;
    CachedAllocator() = default;
    template <class U>
    CachedAllocator(const CachedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockCache::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockCache::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const CachedAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
