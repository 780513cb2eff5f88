/*
 * Carries a purchase's item type and item id as two plain texts to the platform adapters, without
 * checking either of them.
 */
#pragma once

#include <string>

namespace Brisendo::Analytics {

// What a purchase bought.
struct SpendingInfo {
    SpendingInfo(std::string itemType, std::string itemId)
        : ItemType(std::move(itemType)), ItemId(std::move(itemId)) {}

    std::string ItemType;
    std::string ItemId;

    // 'coins':'pack1'
    std::string ToString() const { return "'" + ItemType + "':'" + ItemId + "'"; }
};

}  // namespace Brisendo::Analytics
