#include <Engine/Random.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace Engine {

RandomSource::RandomSource() {
    std::random_device device;
    InitState(static_cast<int>(device()));
}

void RandomSource::InitState(int seed) {
    // Each word of the state follows from the one before (the multiplier of the classic
    // Mersenne Twister seeding), so no seed leaves the state all zero.
    state_[0] = static_cast<std::uint32_t>(seed);
    for (int i = 1; i < 4; ++i) state_[i] = state_[i - 1] * 1812433253u + 1u;
}

void RandomSource::InitState(std::uint64_t seed) {
    InitState(static_cast<int>(static_cast<std::uint32_t>(seed)));
    // The high half goes into the second word only, so seeds that differ in it differ there (and no
    // state is all zero: the first word, or the one after the second, is not zero).
    state_[1] += static_cast<std::uint32_t>(seed >> 32);
    for (int i = 2; i < 4; ++i) state_[i] = state_[i - 1] * 1812433253u + 1u;
}

std::uint32_t RandomSource::NextUInt() {
    std::uint32_t t = state_[0];
    t ^= t << 11;
    t ^= t >> 8;
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t;
    return state_[3];
}

float RandomSource::value() {
    // 23 bits map exactly onto evenly spaced floats from 0 to 1, both included.
    return static_cast<float>(NextUInt() >> 9) / static_cast<float>((1u << 23) - 1u);
}

float RandomSource::Range(float min, float max) {
    const float r = min + (max - min) * value();
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

int RandomSource::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    const bool upward = min < maxExclusive;
    const auto span = static_cast<std::uint64_t>(upward ? static_cast<std::int64_t>(maxExclusive) - min
                                                        : static_cast<std::int64_t>(min) - maxExclusive);
    // Scaling a 32-bit draw by the span keeps every whole number equally likely to within 2^-32.
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
    return static_cast<int>(upward ? min + offset : min - offset);
}

Vector2 RandomSource::insideUnitCircle() {
    const float r = std::sqrt(value());
    const float angle = value() * 6.28318530718f;
    return Vector2(r * std::cos(angle), r * std::sin(angle));
}

RandomSource& Random::shared() {
    static RandomSource source;
    return source;
}

}  // namespace Engine
