#pragma once

#include <any>
#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brisendo::Currencies {

// Any built-in number except bool converts to an amount; bool is excluded so that a flag
// never silently becomes 0 or 1 coins.
template <typename N>
concept AmountNumber = std::is_arithmetic_v<N> && !std::is_same_v<std::remove_cv_t<N>, bool>;

// A quantity of currency. Always a 64-bit float: earnings, prices and damage carry fractions,
// and only display and analytics turn amounts into whole numbers.
//
// Equality and ordering treat NaN as a value of its own: NaN equals NaN and sorts below every
// number, so amounts can be used as keys and sorted without surprises.
class Amount {
public:
    // Suffix of each thousands-step of the short display form.
    static constexpr std::array<std::string_view, 16> Postfixes{
        "", "k", "M", "B", "T", "P", "E", "Z", "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

    constexpr Amount() noexcept = default;

    template <AmountNumber N>
    constexpr Amount(N number) noexcept : value_(static_cast<double>(number)) {}

    constexpr operator double() const noexcept { return value_; }
    constexpr double Value() const noexcept { return value_; }

    bool Equals(const Amount& other) const noexcept;
    // False for anything that is not an amount, including an empty object.
    bool Equals(const std::any& obj) const noexcept;
    template <AmountNumber N>
    bool Equals(N number) const noexcept {
        return Equals(Amount(number));
    }

    std::size_t GetHashCode() const noexcept;

    // -1, 0 or 1 by a total order in which NaN is lowest and equal to itself.
    int CompareTo(const Amount& other) const noexcept;
    // An empty object (or a null pointer) is lower than every amount; an amount compares as above;
    // anything else throws std::invalid_argument.
    int CompareTo(const std::any& obj) const;
    template <AmountNumber N>
    int CompareTo(N number) const noexcept {
        return CompareTo(Amount(number));
    }

    // The short display form: "999", "1.23k", "4.50M", ..., "Infinity".
    std::string ToString() const;

    Amount& operator+=(const Amount& other) noexcept {
        value_ += other.value_;
        return *this;
    }
    Amount& operator-=(const Amount& other) noexcept {
        value_ -= other.value_;
        return *this;
    }
    Amount& operator*=(double factor) noexcept {
        value_ *= factor;
        return *this;
    }
    Amount& operator/=(double divisor) noexcept {
        value_ /= divisor;
        return *this;
    }

    // Operators are declared for amounts and for plain numbers on either side so that mixed
    // expressions such as `amount + 1` stay amounts instead of being ambiguous with the
    // built-in operators reached through the conversion to double.
    friend constexpr Amount operator+(const Amount& a, const Amount& b) noexcept {
        return Amount(a.value_ + b.value_);
    }
    template <AmountNumber N>
    friend constexpr Amount operator+(const Amount& a, N b) noexcept {
        return a + Amount(b);
    }
    template <AmountNumber N>
    friend constexpr Amount operator+(N a, const Amount& b) noexcept {
        return Amount(a) + b;
    }

    friend constexpr Amount operator-(const Amount& a, const Amount& b) noexcept {
        return Amount(a.value_ - b.value_);
    }
    template <AmountNumber N>
    friend constexpr Amount operator-(const Amount& a, N b) noexcept {
        return a - Amount(b);
    }
    template <AmountNumber N>
    friend constexpr Amount operator-(N a, const Amount& b) noexcept {
        return Amount(a) - b;
    }

    friend constexpr Amount operator*(const Amount& a, const Amount& b) noexcept {
        return Amount(a.value_ * b.value_);
    }
    template <AmountNumber N>
    friend constexpr Amount operator*(const Amount& a, N factor) noexcept {
        return a * Amount(factor);
    }
    template <AmountNumber N>
    friend constexpr Amount operator*(N factor, const Amount& a) noexcept {
        return Amount(factor) * a;
    }

    friend constexpr Amount operator/(const Amount& a, const Amount& b) noexcept {
        return Amount(a.value_ / b.value_);
    }
    template <AmountNumber N>
    friend constexpr Amount operator/(const Amount& a, N divisor) noexcept {
        return a / Amount(divisor);
    }
    template <AmountNumber N>
    friend constexpr Amount operator/(N a, const Amount& divisor) noexcept {
        return Amount(a) / divisor;
    }

    friend bool operator==(const Amount& a, const Amount& b) noexcept { return a.Equals(b); }
    template <AmountNumber N>
    friend bool operator==(const Amount& a, N b) noexcept {
        return a.Equals(Amount(b));
    }

    friend std::strong_ordering operator<=>(const Amount& a, const Amount& b) noexcept {
        return a.CompareTo(b) <=> 0;
    }
    template <AmountNumber N>
    friend std::strong_ordering operator<=>(const Amount& a, N b) noexcept {
        return a.CompareTo(Amount(b)) <=> 0;
    }

private:
    double value_ = 0.0;
};

}  // namespace Brisendo::Currencies

template <>
struct std::hash<Brisendo::Currencies::Amount> {
    std::size_t operator()(const Brisendo::Currencies::Amount& amount) const noexcept {
        return amount.GetHashCode();
    }
};
