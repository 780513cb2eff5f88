#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace Engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it when it dies, which is how
// a handle learns that its object is gone without owning it.
struct ControlBlock {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything that lives in a scene and may be referred to by weak handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Made with the first handle: most of a scene's objects never get one.
    const std::shared_ptr<detail::ControlBlock>& ControlBlock() const {
        if (!controlBlock_) MakeControlBlock();
        return controlBlock_;
    }

    // Scene objects and components come and go by the thousand with their scenes: their memory is
    // kept for the next ones (BlockCache.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(block, size, alignment);
    }

private:
    void MakeControlBlock() const;
    mutable std::shared_ptr<detail::ControlBlock> controlBlock_;
};

// A weak handle that tests false once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit like a pointer
        if (object != nullptr) {
            block_ = static_cast<const Object*>(object)->ControlBlock();
            pointer_ = object;
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : block_(other.Block()), pointer_(other.Raw()) {}

    T* Get() const { return block_ && block_->object ? pointer_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::shared_ptr<detail::ControlBlock>& Block() const { return block_; }
    T* Raw() const { return pointer_; }

private:
    std::shared_ptr<detail::ControlBlock> block_;
    T* pointer_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace Engine
