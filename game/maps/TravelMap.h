// TravelMap: everything the travel map screen draws and walks on, as read from the pack's map file
// (see docs/travel-map-format.md): the maps (world regions) in order, the road network, the
// points, the gates, the buildings, the hero's figures and the contact-area sizes.
//
// Plain data with lookups. It is built once by the map file loader and not changed afterwards,
// except for the display state the points and gates keep. The TravelMap owns every node, point
// and gate; cross references between them are indices into its lists, so it can be copied and
// moved freely. Lookups by number do not assume that numbers are dense: a map file may leave
// numbers out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/maps/MapGate.h"
#include "game/maps/MapGeometry.h"
#include "game/maps/MapPoint.h"
#include "game/maps/RoadPoint.h"

namespace qm::maps {

// The camera's area on a map at the opening zoom: the smallest camera position (x, y) and the
// largest one (width, height), relative to the map's own position. The field names follow the
// rectangle the camera code reads, even though width and height hold positions.
struct MapRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// One map (world region), entry CurrentMapNum of TravelMap::Maps.
struct TravelMapRegion {
    std::string Picture;
    Vec3 Position;           // world position of the map's object
    MapRect MapRange;
    Vec3 MapZoom;            // x: smallest view size, y: view size on opening, z: largest view size
    float MapHeroSpeed = 1;  // world units per second
    int MapStartPoint = -1;  // node where the hero is placed when no point of this map is its last
};

struct MapBuilding {
    int MapNum = 0;  // the map it is drawn on, from 1
    std::string Picture;
    Vec3 Position;
};

// Pictures of the travel map are drawn at this many pixels per world unit: a 2400 x 1500 map
// picture covers 24 x 15 units.
inline constexpr float kMapPixelsPerUnit = 100;

// A creature of a map that the player can click (a gull, a heron, a frog): it plays its animation
// and sound and counts once towards the profile's collection of creatures found.
struct MapCreature {
    int AnimalNum = 0;  // the creature's number in the collection (RandomDataProgress list 1)
    int MapNum = 0;     // the map it lives on, from 1
    Vec3 Position;      // world position of its picture's centre
    // Its pictures: the first is the resting one; an animation steps through all of them.
    std::vector<std::string> Frames;
    // How it moves when clicked: "fly" (takes off and comes back), "hop" (jumps), "stretch"
    // (stands up tall and flaps).
    std::string Anim = "hop";
    int Sound = 0;         // sound number from 1 (GameCanvas::Sounds entry Sound - 1); 0: silent
    float Radius = 0.35f;  // the click area, world units
    float Scale = 1;       // the picture's size relative to the map's 100 pixels per unit
};

// A picture on a map that moves by itself, over and over (waves, reeds in the wind): it steps
// through its frames and back once every `Period` seconds. Each copy starts at a random point of
// the cycle, so a row of reeds never sways in step.
struct MapDecoration {
    int MapNum = 0;  // the map it is on, from 1
    Vec3 Position;   // world position of its picture's centre
    std::vector<std::string> Frames;
    float Period = 2;  // seconds for one sway, there and back
    float Scale = 1;   // the picture's size relative to the map's 100 pixels per unit
};

// Radii of the circular contact areas, in world units.
struct ContactAreas {
    float Hero = 0.2f;
    float RoadPoint = 0.1f;
    float MapPoint = 0.35f;
    float MapGate = 0.35f;
};

class TravelMap {
public:
    std::vector<TravelMapRegion> Maps;
    std::vector<RoadPoint> Nodes;
    std::vector<MapPoint> Points;  // in Num order
    std::vector<MapGate> Gates;    // in Num order
    // Entry i is shown when NodesV2::MapActiveBuildings holds i + 1; empty entries keep the
    // numbering of the ones after them.
    std::vector<std::optional<MapBuilding>> MapBuildings;
    std::vector<std::string> HeroImages;  // indexed by NodesV2::HeroMapFigure
    std::vector<MapCreature> Creatures;
    std::vector<MapDecoration> Decorations;
    ContactAreas Contacts;

    // Rebuilds the lookups; call after filling or changing the lists above.
    void Index();

    const MapPoint* FindPoint(int num) const;
    MapPoint* FindPoint(int num);
    const MapGate* FindGate(int num) const;
    MapGate* FindGate(int num);
    // The other end of the gate's passage: the first gate with the same GateNum and another Num.
    const MapGate* FindPartnerGate(const MapGate& gate) const;
    // Index of the node with that id, or -1.
    int FindNode(std::string_view id) const;
    // The start node of map `mapIndex` (counted from 0, as NodesV2::CurrentMapNum), or -1.
    int StartNode(int mapIndex) const;
    int GetMapsCount() const { return static_cast<int>(Maps.size()); }
    // The first node (lowest index) at the same place as `node`, in 2D or in 3D (Coincide). The
    // route search keys its edge records by place, so nodes that coincide share them.
    int SamePlace2D(int node) const { return _samePlace2D[static_cast<std::size_t>(node)]; }
    int SamePlace3D(int node) const { return _samePlace3D[static_cast<std::size_t>(node)]; }
    // The first node with exactly the same x and y as `node`, and the first node exactly at a
    // position (-1 when none): the route search's "already on this route" test is exact.
    int ExactPlace(int node) const { return _exactPlace[static_cast<std::size_t>(node)]; }
    int FindExactPlace(Vec2 position) const;

private:
    std::unordered_map<int, int> _pointByNum;
    std::unordered_map<int, int> _gateByNum;
    std::unordered_map<std::string, int> _nodeById;
    std::vector<int> _samePlace2D;
    std::vector<int> _samePlace3D;
    std::vector<int> _exactPlace;
    std::unordered_map<std::uint64_t, int> _exactPlaceByPosition;
};

}  // namespace qm::maps
