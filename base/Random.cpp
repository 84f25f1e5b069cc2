#include "base/Random.h"

#include <chrono>

namespace qm {

Random Random::FromClock() {
    std::random_device device;
    auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return Random(now ^ (static_cast<std::uint64_t>(device()) << 32));
}

float Random::Value() {
    // 24 bits of mantissa, scaled so that 1.0 is reachable.
    auto bits = static_cast<std::uint32_t>(_engine() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<long long> dist(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(dist(_engine));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

}  // namespace qm
