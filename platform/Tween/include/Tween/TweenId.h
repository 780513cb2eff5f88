#pragma once

#include <string>
#include <string_view>

namespace Tween {

// A caller's name for a group of tweens, so that the whole group can be stopped or asked about at
// once. A text or a number; a default-made id is "no id", which no group operation matches.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}  // NOLINT: implicit by design
    TweenId(std::string_view text) : TweenId(std::string(text)) {}            // NOLINT
    TweenId(const char* text) : TweenId(std::string(text)) {}                 // NOLINT
    TweenId(long long number) : kind_(Kind::Number), number_(number) {}       // NOLINT
    TweenId(int number) : TweenId(static_cast<long long>(number)) {}          // NOLINT

    bool empty() const { return kind_ == Kind::None; }
    bool operator==(const TweenId& other) const {
        if (kind_ != other.kind_) return false;
        if (kind_ == Kind::Text) return text_ == other.text_;
        return kind_ == Kind::None || number_ == other.number_;
    }

private:
    enum class Kind { None, Text, Number };
    Kind kind_ = Kind::None;
    std::string text_;
    long long number_ = 0;
};

}  // namespace Tween
