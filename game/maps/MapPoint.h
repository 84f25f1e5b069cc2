// A named destination on the travel map (a map point), and the interface through which it is drawn.
//
// MapPoint is engine-independent data plus its two display operations, SetPoint and
// UpdateOutline. What those operations decide (shown or hidden, white or grey, outlined or not,
// which name key) is worked out here; how it is drawn is left to a MapPointDisplay that the travel
// map screen attaches. Without one nothing is drawn and the decisions still run, which is how
// tests and headless tools use points. The TravelMap owns its points; a point does not own its
// display (the screen does, and must outlive the point's use of it or detach it first).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/maps/MapGeometry.h"

namespace qm::maps {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

// The drawing side of a map point. Every operation does nothing by default.
class MapPointDisplay {
public:
    virtual ~MapPointDisplay() = default;
    virtual void SetShown(bool shown) {}
    // Tint of the point's own image (the first of its images).
    virtual void SetTint(Rgba tint) {}
    // The material parameter "_OutlineEnabled", 1 or 0, on every image of the point.
    virtual void SetOutlineEnabled(bool enabled) {}
    // Only called for a point that has a glow.
    virtual void SetGlowShown(bool shown) {}
    // Whether the current language has the text key. The display answers because it is the side
    // that knows the localization; without one no key exists and labels are left alone.
    virtual bool HasTextKey(const std::string& key) const { return false; }
    // Only called for a point that has a name label, with a key that exists.
    virtual void SetNameKey(const std::string& key) {}
};

// The name label drawn on the map next to the point.
struct PointNameLabel {
    Vec2 Offset;  // from the marker, in world units
};

class MapPoint {
public:
    static constexpr float kInactiveChannel = 128.0f / 255.0f;

    int Num = 0;      // from 1; also the path number and the key "PATH_" + Num
    int MapNum = 0;   // from 1; the point lies on the current map when MapNum = CurrentMapNum + 1
    int RoadPoint = -1;  // index into TravelMap::Nodes of the node where routes join the roads
    Vec3 Position;       // the marker, where the hero stands while at the point
    std::vector<std::string> Images;  // pictures drawing the point, the point's own image first
    std::optional<std::string> Glow;  // picture shown while the point is highlighted
    std::optional<PointNameLabel> PointName;

    MapPointDisplay* Display = nullptr;  // not owned; null draws nothing

    // Shows the point or hides it. A shown point is white and outlined when `active`, grey and
    // without outline otherwise.
    void SetPoint(bool enabled, bool active);
    // Shows or hides the glow and sets the outline flag on every image.
    void UpdateOutline(bool outline);
    // What happens each time the point becomes visible: the label takes its key, the outline
    // goes. SetPoint calls it when it shows a hidden point; the screen calls it when the point
    // becomes visible some other way (its map being shown).
    void OnShown();

    int GetNum() const { return Num; }
    int GetMapNum() const { return MapNum; }
    int GetRoadPoint() const { return RoadPoint; }
    bool IsShown() const { return _shown; }
    std::string NameKey() const { return "PATH_" + std::to_string(Num); }

private:
    MapPointDisplay& View() const;
    bool _shown = true;  // scene objects start shown, as authored
};

}  // namespace qm::maps
