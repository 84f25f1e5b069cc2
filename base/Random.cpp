#include "base/Random.h"

#include <chrono>

namespace qm {

std::uint64_t Random::ClockSeed() {
    std::random_device device;
    auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now ^ (static_cast<std::uint64_t>(device()) << 32);
}

Random Random::FromClock() { return Random(ClockSeed()); }

float Random::Value() {
    // 24 bits of mantissa, scaled so that 1.0 is reachable.
    auto bits = static_cast<std::uint32_t>(_engine() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping, not std::uniform_int_distribution, whose algorithm each standard library
    // chooses: a seed must draw the same game everywhere. The engine's output is specified
    // exactly; a draw below the threshold is thrown away, so every value of the range is equally
    // likely (2^64 mod span draws would otherwise favour the low values).
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t x = _engine();
    while (x < threshold) x = _engine();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

}  // namespace qm
