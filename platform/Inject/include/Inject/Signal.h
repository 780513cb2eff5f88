#pragma once

#include <Engine/Guard.h>
#include <Inject/Subscription.h>
#include <Inject/TypeName.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Inject {

using ListenerId = std::uint64_t;

// A typed event with zero to three arguments. Listeners run synchronously in the order they were
// added. A listener added during a dispatch is not called by that dispatch; a listener removed during
// a dispatch is not called after its removal. Listeners are code the signal does not own: one that
// throws is logged ("Exception in listener of <Signal>: ...") and the others are still called, so
// Dispatch itself never throws.
template <class... Args>
class Signal {
    static_assert(sizeof...(Args) <= 3, "signals carry at most three arguments");

public:
    using Listener = std::function<void(Args...)>;
    using Arguments = std::tuple<Args...>;

    Signal() : core_(std::make_shared<Core>()) {}
    virtual ~Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    ListenerId AddListener(Listener listener) {
        Core& core = *core_;
        const ListenerId id = core.nextId++;
        (core.depth > 0 ? core.added : core.entries).push_back(Entry{id, std::move(listener), true});
        return id;
    }

    void RemoveListener(ListenerId id) { core_->Remove(id); }

    // Adds a listener that is removed when the returned subscription goes.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const ListenerId id = AddListener(std::move(listener));
        std::weak_ptr<Core> weak = core_;
        return Subscription([weak, id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void Dispatch(Args... args) {
        // Keep the core alive even if a listener destroys the signal.
        std::shared_ptr<Core> keep = core_;
        Core& core = *keep;
        // Named once, before any listener runs (one of them may destroy the signal).
        if (core.name.empty()) core.name = ShortTypeName(typeid(*this));
        ++core.depth;
        struct Exit {
            Core& core;
            ~Exit() {
                if (--core.depth == 0) core.Settle();
            }
        } exit{core};
        // Entries do not move during a dispatch: additions wait in `added`, removals only mark.
        const std::size_t count = core.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = core.entries[i];
            if (e.alive) Engine::Guarded(core.name, "listener", [&] { e.listener(args...); });
        }
    }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto* list : {&core_->entries, &core_->added}) {
            for (const auto& e : *list) n += e.alive ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool alive;
    };
    struct Core {
        std::vector<Entry> entries;
        std::vector<Entry> added;
        ListenerId nextId = 1;
        int depth = 0;
        bool removed = false;
        std::string name;  // for the log, when a listener throws
        void Remove(ListenerId id) {
            for (auto* list : {&entries, &added}) {
                for (auto& e : *list) {
                    if (e.id == id && e.alive) {
                        e.alive = false;
                        removed = true;
                        if (depth == 0) Compact();
                        return;
                    }
                }
            }
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
            std::erase_if(added, [](const Entry& e) { return !e.alive; });
            removed = false;
        }
        void Settle() {
            if (removed) Compact();
            for (auto& e : added) entries.push_back(std::move(e));
            added.clear();
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace Inject
