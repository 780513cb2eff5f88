#pragma once

#include <Engine/Component.h>

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine::UiDetail {

// What a component is to the UI. dynamic_cast is costly where type names are compared as strings,
// and the layout pass asks this for every component of every UI object each frame, so the answer
// is computed once per dynamic type and remembered.
enum UiKind : unsigned {
    KindRect = 1u << 0,
    KindGraphic = 1u << 1,
    KindGroup = 1u << 2,
    KindCanvas = 1u << 3,
};

// Open addressing by the address of the type's type_info. A type whose type_info exists twice
// (across shared objects) simply gets two entries with the same answer. Main thread only, like
// the rest of the UI.
class KindTable {
public:
    unsigned Get(const Component& component) {
        const std::type_info* type = &typeid(component);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Slot(type, mask);; i = (i + 1) & mask) {
            const Entry& e = slots_[i];
            if (e.type == type) return e.kind;
            if (e.type == nullptr) return Insert(component, i);
        }
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        unsigned kind = 0;
    };
    static std::size_t Slot(const std::type_info* type, std::size_t mask) {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    unsigned Insert(const Component& component, std::size_t slot);
    void Grow();

    std::vector<Entry> slots_ = std::vector<Entry>(64);
    std::size_t used_ = 0;
};

inline KindTable g_kinds;

inline unsigned KindOf(const Component& component) { return g_kinds.Get(component); }

}  // namespace Engine::UiDetail
