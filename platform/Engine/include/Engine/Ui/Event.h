#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

// A list of listeners that UI controls raise (a button's click, a toggle's or a slider's new value).
// Listeners run in the order they were added. The list may change while it is being invoked: a
// listener added meanwhile is first called by the next invocation, a listener removed meanwhile is
// not called after its removal. An exception thrown by a listener leaves the list intact and stops
// that invocation.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Listener listener) {
        if (!listener) throw std::invalid_argument("An event listener must be callable");
        auto slot = std::make_shared<Slot>(Slot{core_->nextId++, std::move(listener), true});
        core_->slots.push_back(slot);
        return slot->id;
    }

    // Returns false when no listener has that id (already removed, or never added here).
    bool RemoveListener(ListenerId id) {
        auto& slots = core_->slots;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& slot : core_->slots) slot->alive = false;
        core_->slots.clear();
    }

    void Invoke(Args... args) {
        // The snapshot keeps each listener alive while it runs, even if it removes itself or the
        // owner of this event goes away during the call.
        std::shared_ptr<Core> keep = core_;
        const std::vector<std::shared_ptr<Slot>> snapshot = keep->slots;
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->listener(args...);
        }
    }

    std::size_t listenerCount() const { return core_->slots.size(); }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
        bool alive;
    };
    struct Core {
        std::vector<std::shared_ptr<Slot>> slots;
        ListenerId nextId = 1;
    };
    std::shared_ptr<Core> core_;
};

}  // namespace Engine
