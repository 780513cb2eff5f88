#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Serialization::Detail {

// Where in a document the codec is, for error messages. Built on the stack as the codec descends
// and turned into text ("header.saveDate", "items.3") only when something has to be reported.
struct BsonPath {
    const BsonPath* parent = nullptr;
    std::string_view key;

    std::string ToString() const {
        if (parent == nullptr) return "the root";
        std::string text;
        for (const BsonPath* node = this; node->parent != nullptr; node = node->parent) {
            text = text.empty() ? std::string(node->key) : std::string(node->key) + "." + text;
        }
        return "'" + text + "'";
    }
};

}  // namespace Serialization::Detail
