// ChapterMap: what the chapter map screen shows, as read from the pack's chapter map file
// (games/<pack>/maps/chapters.json, see docs/chapter-map-format.md): one picture with its camera
// range and one point per chapter start, entry 0 being the first chapter.
//
// Plain data, built once by the loader. The screen attaches displays to the points; the
// ChapterMap owns the points and must outlive the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/OrderedMap.h"
#include "game/content/GamePack.h"
#include "game/content/Records.h"
#include "game/maps/MapPoint.h"
#include "game/maps/TravelMap.h"

namespace qm::maps {

inline constexpr const char* kChapterMapFile = "maps/chapters.json";
inline constexpr int kChapterMapFormatVersion = 1;

struct ChapterMap {
    // The picture, its camera range (MapRange) and the view size, held as a travel map region so
    // that the travel map's camera drives this map too. The chapter map has no zoom: the view size
    // is MapZoom.x = .y = .z.
    TravelMapRegion Region;
    // The chapter points in the file's order; entry 0 is the first chapter and can always be
    // chosen. A point's Num is its path's number.
    std::vector<MapPoint> Paths;
    float PointRadius = 0.4f;  // the points' contact areas, world units

    const MapPoint* FindPoint(int num) const;
    MapPoint* FindPoint(int num);
};

// Reads a chapter map file's text; `fileName` names it in the messages. With `paths` (the paths
// table) every point must have a path of its number. A file with any error gives no map.
std::optional<ChapterMap> ParseChapterMap(std::string_view text, const std::string& fileName, const OrderedMap<int, Paths>* paths,
                                          Log& log);

// Reads <pack>/maps/chapters.json. A missing file is an error like any other.
std::optional<ChapterMap> LoadChapterMap(const GamePack& pack, const OrderedMap<int, Paths>* paths, Log& log);

}  // namespace qm::maps
