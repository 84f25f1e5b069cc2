// The travel map file: games/<pack>/maps/travel.json, read into a TravelMap.
//
// The format is written down for content authors in docs/travel-map-format.md. Loading checks the
// whole file and reports every problem it finds, each with the JSON path of the offending value
// ("/nodes/3/RoadPoints/1: unknown node id 'n9'"), as error entries of the log with the file
// name as their place. A file with any error gives no map at all: a half-read road network would
// send the hero along roads nobody drew, so the game runs without a travel map and the log says
// why. Warnings (unknown keys, coinciding nodes, destinations that some standing place cannot
// reach) never stop a map from being used.
//
// The loader owns nothing after it returns; the TravelMap it gives belongs to the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/OrderedMap.h"
#include "game/content/GamePack.h"
#include "game/content/Records.h"
#include "game/maps/TravelMap.h"

namespace qm::maps {

inline constexpr const char* kTravelMapFile = "maps/travel.json";
inline constexpr int kTravelMapFormatVersion = 1;

// Reads a map file's text. `fileName` is how messages name it. With `paths` (the content table of
// paths), every point must have a path of its number; without it that check is skipped.
std::optional<TravelMap> ParseTravelMap(std::string_view text, const std::string& fileName,
                                        const OrderedMap<int, Paths>* paths, Log& log);

// Reads <pack>/maps/travel.json. A missing file is an error like any other.
std::optional<TravelMap> LoadTravelMap(const GamePack& pack, const OrderedMap<int, Paths>* paths, Log& log);

}  // namespace qm::maps
