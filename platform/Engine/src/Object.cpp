/*
 * Gives objects cached storage and a control block, made on request, whose pointer the destructor
 * clears, so a holder of the block that outlives the object reads null.
 */
#include <Engine/BlockCache.h>
#include <Engine/Object.h>

namespace Engine {

Object::Object() = default;

Object::~Object() {
    if (controlBlock_) controlBlock_->object = nullptr;
}

void Object::MakeControlBlock() const {
    controlBlock_ = std::allocate_shared<detail::ControlBlock>(CachedAllocator<detail::ControlBlock>{});
    controlBlock_->object = const_cast<Object*>(this);
}

void* Object::operator new(std::size_t size) { return BlockCache::Take(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { BlockCache::Give(block, size); }

}  // namespace Engine
