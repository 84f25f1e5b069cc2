// Injectable random source. Every random draw of the game goes through one Random owned by the
// Game, so a test or `--seed N` fixes the whole run. The numbers are mapped from the generator by
// this class alone (never by a standard distribution, whose algorithm differs between standard
// libraries), so a seed gives the same game on every platform. Not thread-safe (the game has one
// thread).
#pragma once

#include <cstdint>
#include <random>

namespace qm {

class Random {
public:
    explicit Random(std::uint64_t seed) : _engine(seed) {}
    // Seeded from the clock and the device, as a player's game is.
    static Random FromClock();
    // The seed FromClock uses, for a caller that must make the same draws twice.
    static std::uint64_t ClockSeed();

    // Uniform float in [0, 1] (both ends included, as the design's draws expect).
    float Value();
    // Uniform integer in the half-open range [minInclusive, maxExclusive); returns minInclusive
    // when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

private:
    std::mt19937_64 _engine;
};

}  // namespace qm
