#include <Engine/BlockCache.h>

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define JETFALL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define JETFALL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define JETFALL_POISON(p, n) ((void)(p), (void)(n))
#define JETFALL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::BlockCache {
namespace {

// Sizes in steps of 8 up to 512 bytes: scene objects, components, their shared states and small
// buffers. Objects' sizes are multiples of 8, so the heap is asked for exactly what it would be asked
// for without the cache and lays the objects out as tightly. Larger blocks are rare and go to the
// heap directly.
constexpr std::size_t kStep = 8;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kStep;
// What one thread keeps at most: the memory of a scene of several thousand objects (the 5000 boxes
// of the city with their colliders and Bullet objects take some 5 MB), and no more, since what is
// kept serves no other sizes.
constexpr std::size_t kMaxKeptBytes = std::size_t{8} << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that it stays usable while the thread's other thread-local objects are destroyed.
struct Lists {
    std::array<FreeBlock*, kClasses> heads;
    std::array<FreeBlock*, kClasses> tails;
    std::size_t blocks;
    std::size_t bytes;
    bool closed;  // the thread is ending: blocks go to the heap
};
thread_local Lists t_lists{};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
std::size_t ClassSize(std::size_t index) { return (index + 1) * kStep; }

void Drain(Lists& lists) {
    for (std::size_t c = 0; c < kClasses; ++c) {
        for (FreeBlock* b = lists.heads[c]; b != nullptr;) {
            JETFALL_UNPOISON(b, ClassSize(c));
            FreeBlock* next = b->next;
            ::operator delete(b, ClassSize(c));
            b = next;
        }
        lists.heads[c] = nullptr;
        lists.tails[c] = nullptr;
    }
    lists.blocks = 0;
    lists.bytes = 0;
}

// Hands the thread's blocks back to the heap when the thread ends.
struct Closer {
    bool armed = false;
    ~Closer() {
        t_lists.closed = true;
        Drain(t_lists);
    }
};
thread_local Closer t_closer;

}  // namespace

void* Take(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Lists& lists = t_lists;
    if (FreeBlock* b = lists.heads[c]) {
        JETFALL_UNPOISON(b, ClassSize(c));
        lists.heads[c] = b->next;
        if (lists.heads[c] == nullptr) lists.tails[c] = nullptr;
        --lists.blocks;
        lists.bytes -= ClassSize(c);
        return b;
    }
    return ::operator new(ClassSize(c));
}

void Give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    const std::size_t c = ClassOf(size);
    Lists& lists = t_lists;
    if (lists.closed || lists.bytes + ClassSize(c) > kMaxKeptBytes) {
        ::operator delete(block, ClassSize(c));
        return;
    }
    t_closer.armed = true;  // its first use makes the thread drain its lists when it ends
    // Taken again in the order given back: a scene that is built again after it went gets its
    // memory in the order it had, object after object, rather than reversed and interleaved.
    auto* b = static_cast<FreeBlock*>(block);
    b->next = nullptr;
    if (FreeBlock* tail = lists.tails[c]) {
        JETFALL_UNPOISON(tail, sizeof(FreeBlock));
        tail->next = b;
        JETFALL_POISON(tail, sizeof(FreeBlock));
    } else {
        lists.heads[c] = b;
    }
    lists.tails[c] = b;
    ++lists.blocks;
    lists.bytes += ClassSize(c);
    JETFALL_POISON(b, ClassSize(c));
}

std::size_t keptBlocks() { return t_lists.blocks; }
std::size_t keptBytes() { return t_lists.bytes; }

}  // namespace Engine::BlockCache
