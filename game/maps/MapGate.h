// A gate of the travel map: one end of a passage between two maps, and the interface through
// which it is drawn.
//
// The two ends of a passage are two gates with the same GateNum and different Num, each on its
// own map. Like MapPoint, a gate is engine-independent data plus its display operations (SetGate,
// UpdateOutline); the drawing goes through a MapGateDisplay that the screen attaches, and does
// nothing without one. The TravelMap owns its gates; the display is not owned.
#pragma once

#include <string>

#include "game/maps/MapGeometry.h"

namespace qm::maps {

// The drawing side of a gate. Every operation does nothing by default.
class MapGateDisplay {
public:
    virtual ~MapGateDisplay() = default;
    // The picture of the gate's image: its spriteOpened or spriteClosed.
    virtual void SetSprite(const std::string& picture) {}
    // The material parameter "_OutlineEnabled", 1 or 0, on the gate's image.
    virtual void SetOutlineEnabled(bool enabled) {}
};

class MapGate {
public:
    int Num = 0;       // from 1; text key "GATE_" + Num
    int GateNum = 0;   // the passage; the gate is open when NodesV2::OpenedGates holds it
    int MapNum = 0;    // from 1
    int RoadPoint = -1;  // index into TravelMap::Nodes of the node where routes reach the gate
    Vec3 Position;       // the marker, where the hero stands while at the gate
    std::string spriteClosed;
    std::string spriteOpened;

    MapGateDisplay* Display = nullptr;  // not owned; null draws nothing

    // Stores the state and shows the matching picture.
    void SetGate(bool opened);
    // A closed gate is never outlined: it cannot be chosen, so it must not look as if it could.
    void UpdateOutline(bool outline);
    // Each time the gate becomes visible its outline is removed.
    void OnShown() { UpdateOutline(false); }

    int GetNum() const { return Num; }
    int GetGateNum() const { return GateNum; }
    int GetMapNum() const { return MapNum; }
    bool GetGateOpened() const { return _gateOpened; }
    int GetRoadPoint() const { return RoadPoint; }
    std::string NameKey() const { return "GATE_" + std::to_string(Num); }

private:
    MapGateDisplay& View() const;
    bool _gateOpened = false;
};

}  // namespace qm::maps
