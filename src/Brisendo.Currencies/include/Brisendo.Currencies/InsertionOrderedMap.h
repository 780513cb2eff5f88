#pragma once

#include <Brisendo.Currencies/CurrencyErrors.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brisendo::Currencies {

// A map that enumerates its entries in the order they were added. Entries are never removed.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    bool Contains(const Key& key) const { return index_.find(key) != index_.end(); }

    // The value under key, or nullptr.
    const Value* Find(const Key& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    const Value& At(const Key& key) const {
        if (const Value* value = Find(key)) {
            return *value;
        }
        throw KeyNotFoundError("The given key was not present in the dictionary.");
    }

    // Throws DuplicateKeyError, leaving the map unchanged, if key is already present.
    void Add(Key key, Value value) {
        if (Contains(key)) {
            throw DuplicateKeyError("An item with the same key has already been added.");
        }
        entries_.emplace_back(std::move(key), std::move(value));
        try {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
    }

    std::size_t Size() const noexcept { return entries_.size(); }
    bool Empty() const noexcept { return entries_.empty(); }

    auto begin() const noexcept { return entries_.cbegin(); }
    auto end() const noexcept { return entries_.cend(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, std::size_t, Hash> index_;
};

}  // namespace Brisendo::Currencies
