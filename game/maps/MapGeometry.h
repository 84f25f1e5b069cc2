// Plain positions and the distance rules of the travel map.
//
// Road nodes, points and gates sit in the world at (x, y, z); routes and their lengths use x and
// y only. Two positions count as the same place when their squared distance is below 1e-10, which
// absorbs the rounding of positions that were authored or computed separately. These types carry
// no engine dependency, so the road network and its search run headless; the screen converts them
// to and from its scene positions.
#pragma once

#include <cmath>

namespace qm::maps {

struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;  // exact; use Coincide for "the same place"
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    Vec2 xy() const { return {x, y}; }
    bool operator==(const Vec3&) const = default;
};

// Squared distances are compared against this, never distances, so no square root is taken.
inline constexpr double kCoincidenceSqr = 1e-10;

// The differences are taken in float, as the positions are stored, and squared in double so that
// large coordinates neither overflow nor lose the small differences the tolerance is about.
inline bool Coincide(Vec2 a, Vec2 b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < kCoincidenceSqr;
}
inline bool Coincide(Vec3 a, Vec3 b) {
    double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kCoincidenceSqr;
}

// Every length on the travel map: 2D Euclidean, in world units.
inline float Distance(Vec2 a, Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace qm::maps
