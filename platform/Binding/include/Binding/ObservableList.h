#pragma once

#include <Inject/Signal.h>
#include <Inject/Subscription.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Binding {

// What happened to an observable list: an item appended at `index`, or every item removed.
struct ListChange {
    enum class Kind { Added, Cleared };
    Kind kind = Kind::Added;
    std::size_t index = 0;
    bool operator==(const ListChange&) const = default;
};

// A list whose listeners hear each addition and each clearing, synchronously, in subscription order.
template <class T>
class ObservableList {
public:
    using Listener = std::function<void(const ListChange&)>;

    ObservableList() = default;
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // An index past the end is an std::out_of_range.
    const T& operator[](std::size_t index) const { return items_.at(index); }
    T& operator[](std::size_t index) { return items_.at(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Add(T item) {
        items_.push_back(std::move(item));
        changed_.Dispatch(ListChange{ListChange::Kind::Added, items_.size() - 1});
    }
    // Announced even when the list was empty: a view rebuilding from scratch starts clean.
    void Clear() {
        items_.clear();
        changed_.Dispatch(ListChange{ListChange::Kind::Cleared, 0});
    }

    [[nodiscard]] Inject::Subscription Subscribe(Listener listener) {
        return changed_.Subscribe(std::move(listener));
    }

private:
    class Changed : public Inject::Signal<const ListChange&> {};

    std::vector<T> items_;
    Changed changed_;
};

}  // namespace Binding
