#pragma once

#include <optional>

namespace Brisendo::Saves {

// Comparison metadata of a document, for the conflict solver. SaveMeta<> is the untyped contract,
// SaveMeta<T> the base of a concrete kind T.
template <class T = void>
class SaveMeta;

template <>
class SaveMeta<void>;

struct CompareResult {
    bool AreEqual = false;
    const SaveMeta<void>* BestOne = nullptr;  // the meta that wins
};

template <>
class SaveMeta<void> {
public:
    virtual ~SaveMeta() = default;
    virtual bool IsEqualTo(const SaveMeta<void>& meta) const = 0;
    // Nothing when the two metas cannot be compared.
    virtual std::optional<CompareResult> CompareTo(const SaveMeta<void>& meta) const = 0;
};

template <class T>
class SaveMeta : public SaveMeta<void> {
public:
    bool IsEqualTo(const SaveMeta<void>& meta) const override {
        const auto* same = dynamic_cast<const T*>(&meta);
        return same != nullptr && IsEqualToInternal(*same);
    }
    std::optional<CompareResult> CompareTo(const SaveMeta<void>& meta) const override {
        const auto* same = dynamic_cast<const T*>(&meta);
        if (same == nullptr) return std::nullopt;
        return CompareToInternal(*same);
    }

protected:
    virtual bool IsEqualToInternal(const T& meta) const = 0;
    virtual CompareResult CompareToInternal(const T& meta) const = 0;
};

}  // namespace Brisendo::Saves
