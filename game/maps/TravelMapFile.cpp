/*
 * Turns the travel map's JSON text into a TravelMap, or into logged errors and no map at all.
 * LoadTravelMap finds and reads the file in the game pack and hands the text to ParseTravelMap,
 * which passes one Reader and one TravelMap through a reading function per section. The order
 * matters: hero images come before nodes, and nodes and maps before the sections that refer to
 * them, because later checks use the counts and node ids gathered earlier. A section goes on after
 * a bad entry, so one load reports as many mistakes as it can; the error count is tested only
 * after the last section. A map without errors is then indexed and checked as a whole network,
 * which yields warnings but never refuses it.
 */
#include "game/maps/TravelMapFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/maps/MapFileReader.h"

namespace qm::maps {

namespace {

using namespace mapfile;

// [SECTION] Sections of the file, in the order they are read.

void ReadHeroImages(Reader& r, const Json& root, TravelMap& map) {
    const Json* list = r.Array(root, "heroImages", "", true);
    // A null list means there is nothing to walk through, so the function returns with HeroImages
    // still empty; ReadNodes then sees zero figures.
    if (!list) return;
    if (list->empty()) r.Error("/heroImages", "needs at least one picture (figure 0)");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& j = (*list)[i];
        // is_string has to be tested first, since get_ref throws on a value of another type. A bad
        // entry is reported and not appended.
        if (j.is_string() && !j.get_ref<const std::string&>().empty()) map.HeroImages.push_back(j.get<std::string>());
        else r.Error(Sub("/heroImages", i), "must be a picture name");
    }
}

// The whole object is optional: without it map.Contacts keeps the values a new TravelMap starts
// with. The lower limit of 0.001 keeps every size given in the file above zero.
void ReadContactAreas(Reader& r, const Json& root, TravelMap& map) {
    const Json* j = r.Field(root, "contactAreas", "", false);
    if (!j || !r.Object(*j, "/contactAreas")) return;
    const std::string at = "/contactAreas";
    r.KnownKeys(*j, at, {"Hero", "RoadPoint", "MapPoint", "MapGate"});
    r.Number(*j, "Hero", at, map.Contacts.Hero, 0.001, 100, false);
    r.Number(*j, "RoadPoint", at, map.Contacts.RoadPoint, 0.001, 100, false);
    r.Number(*j, "MapPoint", at, map.Contacts.MapPoint, 0.001, 100, false);
    r.Number(*j, "MapGate", at, map.Contacts.MapGate, 0.001, 100, false);
}

// Nodes are read in two passes: ids first, so that roads may name nodes listed later.
std::unordered_map<std::string, int> ReadNodes(Reader& r, const Json& root, TravelMap& map) {
    // Maps each id to the node's index in map.Nodes. Roads, map starts, points and gates name
    // nodes by id in the file, and NodeRef turns those names into indexes through this table.
    std::unordered_map<std::string, int> ids;
    const Json* list = r.Array(root, "nodes", "", true);
    if (!list) return ids;
    if (list->empty()) r.Error("/nodes", "needs at least one road node");
    // One slot per file entry, made before anything is read, so that node i of the file is always
    // map.Nodes[i]. An entry that is not an object still occupies its slot; skipping it would
    // shift every later index stored in ids.
    map.Nodes.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/nodes", i);
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        RoadPoint& node = map.Nodes[i];
        if (r.String(*j, "Id", at, node.Id, true)) {
            // try_emplace leaves an existing id alone and returns its entry, so the first node
            // keeps the name and the message can point to it. With "inn" at entries 0 and 3, the
            // error is put at /nodes/3/Id and names /nodes/0.
            auto [it, added] = ids.try_emplace(node.Id, static_cast<int>(i));
            if (!added) r.Error(Sub(at, "Id"), fmt::format("duplicate node id '{}' (first at /nodes/{})", node.Id, it->second));
        }
    }
    // The figure check below depends on ReadHeroImages having run. With 3 images, NewFigureNum 3
    // means figure 2 and passes, while 4 is reported as missing figure 3. With no images the check
    // is skipped, so the one empty list does not bring an error for every node.
    const int figures = static_cast<int>(map.HeroImages.size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/nodes", i);
        const Json& j = (*list)[i];
        // The first pass already dealt with entries that are not objects, so they are passed over
        // silently here.
        if (!j.is_object()) continue;
        RoadPoint& node = map.Nodes[i];
        r.KnownKeys(j, at, {"Id", "Position", "RoadPoints", "NewFigureNum"});
        r.Position(j, "Position", at, node.Position, true);
        if (const Json* roads = r.Array(j, "RoadPoints", at, false)) {
            for (std::size_t k = 0; k < roads->size(); ++k) {
                int to = r.NodeRef((*roads)[k], Sub(Sub(at, "RoadPoints"), k), ids);
                // A negative result means the road's target could not be resolved. It must stay
                // out of RoadPoints, whose values are used directly as indexes into map.Nodes.
                if (to >= 0) node.RoadPoints.push_back(to);
            }
        }
        // Figure N - 1 must exist among the hero's images, or crossing the node would show a
        // figure the pack does not have.
        if (r.Int(j, "NewFigureNum", at, node.NewFigureNum, 0, INT_MAX, false) && node.NewFigureNum > figures && figures > 0)
            r.Error(Sub(at, "NewFigureNum"), fmt::format("figure {} does not exist: heroImages has {} (NewFigureNum counts from 1)",
                                                         node.NewFigureNum - 1, figures));
    }
    return ids;
}

// Adds one TravelMapRegion per file entry. The vector is indexed from 0 but MapNum in the other
// sections counts from 1, so MapNum 1 belongs to map.Maps[0].
void ReadMaps(Reader& r, const Json& root, TravelMap& map, const std::unordered_map<std::string, int>& ids) {
    const Json* list = r.Array(root, "maps", "", true);
    if (!list) return;
    if (list->empty()) r.Error("/maps", "needs at least one map");
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/maps", i);
        // The region is added before the entry is checked, so a broken entry does not shift the
        // numbers of the maps after it. It also keeps the map count right for the MapNum ranges of
        // later sections.
        TravelMapRegion& m = map.Maps.emplace_back();
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        r.KnownKeys(*j, at, {"Picture", "Position", "MapRange", "MapZoom", "MapHeroSpeed", "MapStartPoint"});
        r.String(*j, "Picture", at, m.Picture, true);
        r.Position(*j, "Position", at, m.Position, false);
        if (const Json* range = r.Field(*j, "MapRange", at, true); range && r.Object(*range, Sub(at, "MapRange"))) {
            std::string ra = Sub(at, "MapRange");
            r.KnownKeys(*range, ra, {"MinX", "MinY", "MaxX", "MaxY"});
            r.Number(*range, "MinX", ra, m.MapRange.x, -kMaxCoordinate, kMaxCoordinate, true);
            r.Number(*range, "MinY", ra, m.MapRange.y, -kMaxCoordinate, kMaxCoordinate, true);
            // The rectangle's width and height hold the maximum coordinates here, not sizes: a
            // range from -5 to 7 is stored as x = -5 and width = 7. Code that reads MapRange must
            // not add x to width.
            r.Number(*range, "MaxX", ra, m.MapRange.width, -kMaxCoordinate, kMaxCoordinate, true);
            r.Number(*range, "MaxY", ra, m.MapRange.height, -kMaxCoordinate, kMaxCoordinate, true);
        }
        if (const Json* zoom = r.Field(*j, "MapZoom", at, true); zoom && r.Object(*zoom, Sub(at, "MapZoom"))) {
            std::string za = Sub(at, "MapZoom");
            r.KnownKeys(*zoom, za, {"Min", "Open", "Max"});
            bool ok = r.Number(*zoom, "Min", za, m.MapZoom.x, 0.01, 1000, true);
            // The read stands before "&& ok" on purpose. The other way round, a bad Min would
            // short-circuit the expression and leave Open and Max unread and unchecked.
            ok = r.Number(*zoom, "Open", za, m.MapZoom.y, 0.01, 1000, true) && ok;
            ok = r.Number(*zoom, "Max", za, m.MapZoom.z, 0.01, 1000, true) && ok;
            // The order is compared only when all three numbers were read, since otherwise a
            // leftover value would cause a second, misleading message. Equal values are allowed: 3
            // / 3 / 3 gives a map with a fixed zoom.
            if (ok && !(m.MapZoom.x <= m.MapZoom.y && m.MapZoom.y <= m.MapZoom.z))
                r.Error(za, fmt::format("needs Min <= Open <= Max, not {} / {} / {}", m.MapZoom.x, m.MapZoom.y, m.MapZoom.z));
        }
        // The walk divides by the speed, so zero would never arrive.
        r.Number(*j, "MapHeroSpeed", at, m.MapHeroSpeed, 0.001, kMaxCoordinate, true);
        // The field is looked up as optional first, so that a missing start gets a message with
        // the map's number, counted from 1; NodeRef handles one that is present.
        if (r.Field(*j, "MapStartPoint", at, false)) m.MapStartPoint = r.NodeRef(*j, "MapStartPoint", at, ids, true);
        else r.Error(at, fmt::format("map {} has no start node (MapStartPoint)", i + 1));
    }
}

void ReadPoints(Reader& r, const Json& root, TravelMap& map, const std::unordered_map<std::string, int>& ids,
                const OrderedMap<int, Paths>* paths) {
    const Json* list = r.Array(root, "points", "", false);
    if (!list) return;
    // Needs ReadMaps to have run. Where this count limits MapNum, max(maps, 1) keeps the range
    // from turning into 1 to 0 when there are no maps.
    const int maps = static_cast<int>(map.Maps.size());
    std::unordered_map<int, std::size_t> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/points", i);
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        MapPoint p;
        r.KnownKeys(*j, at, {"Num", "MapNum", "RoadPoint", "Position", "Images", "Glow", "PointName"});
        bool numOk = r.Int(*j, "Num", at, p.Num, 1, INT_MAX, true);
        // Only a readable Num is checked for duplicates and looked up in the paths table. A null
        // paths skips the lookup, so a map can be parsed without that table. A missing path is an
        // error but leaves numOk true; a duplicate clears it.
        if (numOk) {
            auto [it, added] = seen.try_emplace(p.Num, i);
            if (!added) r.Error(Sub(at, "Num"), fmt::format("duplicate point Num {} (first at /points/{})", p.Num, it->second));
            else if (paths && !paths->contains(p.Num))
                r.Error(Sub(at, "Num"), fmt::format("point {} has no path: the paths table has no row {}", p.Num, p.Num));
            numOk = added;
        }
        r.Int(*j, "MapNum", at, p.MapNum, 1, std::max(maps, 1), true);
        p.RoadPoint = r.NodeRef(*j, "RoadPoint", at, ids, true);
        r.Position(*j, "Position", at, p.Position, true);
        if (const Json* images = r.Array(*j, "Images", at, true)) {
            if (images->empty()) r.Error(Sub(at, "Images"), "needs at least one picture (the point's own image)");
            for (std::size_t k = 0; k < images->size(); ++k) {
                const Json& img = (*images)[k];
                if (img.is_string() && !img.get_ref<const std::string&>().empty()) p.Images.push_back(img.get<std::string>());
                else r.Error(Sub(Sub(at, "Images"), k), "must be a picture name");
            }
        }
        std::string glow;
        // Read into a local string first, so that p.Glow is assigned only when a value was really
        // read.
        if (r.String(*j, "Glow", at, glow, false)) p.Glow = glow;
        if (const Json* label = r.Field(*j, "PointName", at, false); label && r.Object(*label, Sub(at, "PointName"))) {
            std::string la = Sub(at, "PointName");
            r.KnownKeys(*label, la, {"Offset"});
            // Position fills three coordinates, but a label is offset in the plane, so only x and
            // y are kept. The label is created whenever PointName is an object, even one without
            // an Offset.
            Vec3 offset;
            r.Position(*label, "Offset", la, offset, false);
            p.PointName = PointNameLabel{offset.xy()};
        }
        // A point without a usable, unique Num is dropped only here, after its other fields were
        // checked, so their mistakes are reported too. The move empties p, so nothing may read it
        // afterwards.
        if (numOk) map.Points.push_back(std::move(p));
    }
    // Sorted only after the loop, because messages name entries by their place in the file. The
    // kept numbers are unique, so the order is fully determined: 7, 2, 5 becomes 2, 5, 7.
    std::sort(map.Points.begin(), map.Points.end(), [](const MapPoint& a, const MapPoint& b) { return a.Num < b.Num; });
}

void ReadGates(Reader& r, const Json& root, TravelMap& map, const std::unordered_map<std::string, int>& ids) {
    const Json* list = r.Array(root, "gates", "", false);
    if (!list) return;
    const int maps = static_cast<int>(map.Maps.size());
    std::unordered_map<int, std::size_t> seen;
    std::map<int, std::vector<std::size_t>> passages;  // GateNum -> entries, in file order
    // Map and gate numbers by file index for the passage checks below. map.Gates cannot serve for
    // that, since it leaves out gates without a usable Num. Entries that are not objects stay 0.
    std::vector<int> mapOf(list->size(), 0), numOf(list->size(), 0);
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/gates", i);
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        MapGate g;
        r.KnownKeys(*j, at, {"Num", "GateNum", "MapNum", "RoadPoint", "Position", "spriteClosed", "spriteOpened"});
        bool numOk = r.Int(*j, "Num", at, g.Num, 1, INT_MAX, true);
        if (numOk) {
            auto [it, added] = seen.try_emplace(g.Num, i);
            if (!added) r.Error(Sub(at, "Num"), fmt::format("duplicate gate Num {} (first at /gates/{})", g.Num, it->second));
            numOk = added;
        }
        // Recorded whatever became of Num: a gate with a duplicate Num still counts as an end of
        // its passage, so its partner is not also reported as having none.
        if (r.Int(*j, "GateNum", at, g.GateNum, 1, INT_MAX, true)) passages[g.GateNum].push_back(i);
        r.Int(*j, "MapNum", at, g.MapNum, 1, std::max(maps, 1), true);
        g.RoadPoint = r.NodeRef(*j, "RoadPoint", at, ids, true);
        r.Position(*j, "Position", at, g.Position, true);
        r.String(*j, "spriteClosed", at, g.spriteClosed, true);
        r.String(*j, "spriteOpened", at, g.spriteOpened, true);
        // These copies have to be made before g is moved into map.Gates.
        mapOf[i] = g.MapNum;
        numOf[i] = g.Num;
        if (numOk) map.Gates.push_back(std::move(g));
    }
    // A passage is two gates. With one, entering the gate leads nowhere; with three or more, the
    // gate entered always leads to the first of the others and the rest are dead ends.
    for (const auto& [gateNum, entries] : passages) {
        if (entries.size() == 1) {
            r.Error(Sub(Sub("/gates", entries[0]), "GateNum"),
                    fmt::format("gate {} has no partner: no other gate has GateNum {}", numOf[entries[0]], gateNum));
        } else if (entries.size() > 2) {
            // The first two gates in file order are taken as the pair and each later one gets the
            // error. With the same GateNum at entries 0, 3 and 6, only /gates/6 is reported.
            for (std::size_t k = 2; k < entries.size(); ++k)
                r.Error(Sub(Sub("/gates", entries[k]), "GateNum"),
                        fmt::format("GateNum {} is already used by two gates; a passage joins exactly two", gateNum));
        } else if (mapOf[entries[0]] == mapOf[entries[1]] && mapOf[entries[0]] > 0) {
            // A passage within one map can work, so this is a warning. The test for a number above
            // 0 keeps two entries whose map is unknown from counting as being on the same map.
            r.Warning(Sub(Sub("/gates", entries[1]), "MapNum"),
                      fmt::format("both ends of passage {} are on map {}", gateNum, mapOf[entries[0]]));
        }
    }
    std::sort(map.Gates.begin(), map.Gates.end(), [](const MapGate& a, const MapGate& b) { return a.Num < b.Num; });
}

void ReadBuildings(Reader& r, const Json& root, TravelMap& map) {
    const Json* list = r.Array(root, "buildings", "", false);
    if (!list) return;
    const int maps = static_cast<int>(map.Maps.size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/buildings", i);
        // A slot is added for every entry, filled or not, so a building's index in MapBuildings
        // equals its place in the file.
        auto& entry = map.MapBuildings.emplace_back();
        // null is a permitted way to leave a slot empty and brings no error, unlike any other
        // value that is not an object.
        if ((*list)[i].is_null()) continue;
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        MapBuilding b;
        r.KnownKeys(*j, at, {"MapNum", "Picture", "Position"});
        r.Int(*j, "MapNum", at, b.MapNum, 1, std::max(maps, 1), true);
        r.String(*j, "Picture", at, b.Picture, true);
        r.Position(*j, "Position", at, b.Position, true);
        // The slot is filled only at the end, from a local building, so skipped entries leave it
        // as emplace_back made it.
        entry = std::move(b);
    }
}

// The creature animations the screen knows how to play.
constexpr const char* kCreatureAnims[] = {"fly", "hop", "stretch"};

void ReadCreatures(Reader& r, const Json& root, TravelMap& map) {
    const Json* list = r.Array(root, "creatures", "", false);
    if (!list) return;
    const int maps = static_cast<int>(map.Maps.size());
    std::unordered_map<int, std::size_t> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/creatures", i);
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        MapCreature c;
        r.KnownKeys(*j, at, {"AnimalNum", "MapNum", "Position", "Frames", "Anim", "Sound", "Radius", "Scale"});
        bool ok = r.Int(*j, "AnimalNum", at, c.AnimalNum, 1, INT_MAX, true);
        if (ok) {
            // Two creatures with one number would count as one in the collection.
            auto [it, added] = seen.try_emplace(c.AnimalNum, i);
            if (!added)
                r.Error(Sub(at, "AnimalNum"), fmt::format("duplicate AnimalNum {} (first at /creatures/{})", c.AnimalNum, it->second));
        }
        r.Int(*j, "MapNum", at, c.MapNum, 1, std::max(maps, 1), true);
        r.Position(*j, "Position", at, c.Position, true);
        if (const Json* frames = r.Array(*j, "Frames", at, true)) {
            if (frames->empty()) r.Error(Sub(at, "Frames"), "needs at least one picture (the resting one)");
            for (std::size_t k = 0; k < frames->size(); ++k) {
                const Json& f = (*frames)[k];
                if (f.is_string() && !f.get_ref<const std::string&>().empty())
                    c.Frames.push_back(f.get<std::string>());
                else
                    r.Error(Sub(Sub(at, "Frames"), k), "must be a picture name");
            }
        }
        // The name is compared only when one was read, so leaving Anim out is allowed. The match
        // is exact and includes upper and lower case: "Fly" is refused. A new animation has to be
        // added to kCreatureAnims and to the message.
        if (r.String(*j, "Anim", at, c.Anim, false) &&
            std::none_of(std::begin(kCreatureAnims), std::end(kCreatureAnims), [&](const char* a) { return c.Anim == a; }))
            r.Error(Sub(at, "Anim"), fmt::format("unknown animation '{}'; use fly, hop or stretch", c.Anim));
        r.Int(*j, "Sound", at, c.Sound, 0, INT_MAX, false);
        r.Number(*j, "Radius", at, c.Radius, 0.001, 100, false);
        r.Number(*j, "Scale", at, c.Scale, 0.01, 100, false);
        // Unlike points and gates, a creature with a duplicate number is still added; the error
        // already recorded makes ParseTravelMap discard the whole map. Creatures keep their file
        // order.
        map.Creatures.push_back(std::move(c));
    }
}

// Decorations carry no number, so there is no duplicate check, and they keep their file order.
void ReadDecorations(Reader& r, const Json& root, TravelMap& map) {
    const Json* list = r.Array(root, "decorations", "", false);
    if (!list) return;
    const int maps = static_cast<int>(map.Maps.size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/decorations", i);
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        MapDecoration d;
        r.KnownKeys(*j, at, {"MapNum", "Position", "Frames", "Period", "Scale"});
        r.Int(*j, "MapNum", at, d.MapNum, 1, std::max(maps, 1), true);
        r.Position(*j, "Position", at, d.Position, true);
        if (const Json* frames = r.Array(*j, "Frames", at, true)) {
            if (frames->empty()) r.Error(Sub(at, "Frames"), "needs at least one picture");
            for (std::size_t k = 0; k < frames->size(); ++k) {
                const Json& f = (*frames)[k];
                if (f.is_string() && !f.get_ref<const std::string&>().empty())
                    d.Frames.push_back(f.get<std::string>());
                else
                    r.Error(Sub(Sub(at, "Frames"), k), "must be a picture name");
            }
        }
        r.Number(*j, "Period", at, d.Period, 0.1, 600, false);
        r.Number(*j, "Scale", at, d.Scale, 0.01, 100, false);
        map.Decorations.push_back(std::move(d));
    }
}

// [SECTION] Whole-network checks (warnings only).

void WarnCoincidingNodes(Reader& r, const TravelMap& map) {
    for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
        // SamePlace3D gives the index of the node that stands for this place. If it answers 2 for
        // both node 2 and node 5, node 2 is silent and only node 5 is warned about, so a pair
        // brings one warning.
        int same = map.SamePlace3D(static_cast<int>(i));
        if (same != static_cast<int>(i))
            r.Warning(Sub(Sub("/nodes", i), "Position"),
                      fmt::format("node '{}' is at the same place as node '{}'; routes treat them as one place",
                                  map.Nodes[i].Id, map.Nodes[static_cast<std::size_t>(same)].Id));
    }
}

// Every destination of a map should be reachable from every place the hero can stand on it: the
// map's start node, its points and its gates. A walk with no route leaves the hero standing, so
// this is worth telling the author but not worth refusing the map for.
void WarnUnreachable(Reader& r, const TravelMap& map) {
    const std::size_t n = map.Nodes.size();
    // One walk over the network per place the hero can stand. Hand-made maps cost nothing here;
    // a generated map with thousands of points would cost seconds at load, so it goes unchecked.
    std::size_t roads = 0;
    for (const auto& node : map.Nodes) roads += node.RoadPoints.size();
    // Every point, gate and map start counts as one walk, and a walk visits at most all nodes and
    // roads. With 125 places, 300 nodes and 700 roads that is 125,000 steps, far below the limit;
    // 5,000 places with 12,000 nodes and roads make 60 million, and the check is skipped.
    std::size_t places = map.Points.size() + map.Gates.size() + map.Maps.size();
    if (places * (n + roads) > 50'000'000) return;
    // mark[v] is the number of the last walk that reached node v. The stamp is raised to 0 before
    // the first walk, so -1 never counts as reached.
    std::vector<int> mark(n, -1);
    std::vector<int> stack;
    int stamp = -1;  // one per walk, so marks never need clearing
    for (int m = 0; m < map.GetMapsCount(); ++m) {
        // A node the hero can stand on, with the words a warning uses for it.
        struct Place {
            int node;
            std::string what;
            std::string path;
        };
        std::vector<Place> places;
        // The start goes in first, so a destination cut off from several places is reported as
        // seen from the start. A negative node means the map has none, and it must not reach the
        // walk, which uses it as an index.
        if (int s = map.StartNode(m); s >= 0) places.push_back({s, fmt::format("the start of map {}", m + 1), {}});
        std::vector<Place> destinations;
        for (std::size_t i = 0; i < map.Points.size(); ++i)
            if (map.Points[i].MapNum == m + 1 && map.Points[i].RoadPoint >= 0)
                destinations.push_back({map.Points[i].RoadPoint, fmt::format("point {}", map.Points[i].Num), ""});
        for (std::size_t i = 0; i < map.Gates.size(); ++i)
            if (map.Gates[i].MapNum == m + 1 && map.Gates[i].RoadPoint >= 0)
                destinations.push_back({map.Gates[i].RoadPoint, fmt::format("gate {}", map.Gates[i].Num), ""});
        // Copied, not moved, because destinations is still needed as the list of targets.
        places.insert(places.end(), destinations.begin(), destinations.end());
        // One warning per destination is enough: a point that cannot be reached from the start,
        // another point and a gate is reported once, for the first of them.
        std::vector<bool> warned(destinations.size(), false);
        for (std::size_t p = 0; p < places.size(); ++p) {
            ++stamp;
            stack.assign(1, places[p].node);
            // The starting node is marked at once, so a place that is also a destination counts as
            // reached from itself.
            mark[static_cast<std::size_t>(places[p].node)] = stamp;
            // A depth-first walk with its own stack, so long roads cannot exhaust the call stack.
            // Nodes are marked when pushed, so each is pushed at most once and circular roads end.
            // A road is followed only from the node that lists it, and the walk may pass through
            // nodes of other maps.
            while (!stack.empty()) {
                int u = stack.back();
                stack.pop_back();
                for (int v : map.Nodes[static_cast<std::size_t>(u)].RoadPoints) {
                    if (mark[static_cast<std::size_t>(v)] == stamp) continue;
                    mark[static_cast<std::size_t>(v)] = stamp;
                    stack.push_back(v);
                }
            }
            for (std::size_t d = 0; d < destinations.size(); ++d) {
                if (warned[d] || mark[static_cast<std::size_t>(destinations[d].node)] == stamp) continue;
                warned[d] = true;
                r.Warning(fmt::format("/maps/{}", m), fmt::format("no road leads from {} (node '{}') to {} (node '{}')",
                                                                  places[p].what, map.Nodes[static_cast<std::size_t>(places[p].node)].Id,
                                                                  destinations[d].what,
                                                                  map.Nodes[static_cast<std::size_t>(destinations[d].node)].Id));
            }
        }
    }
}

}  // namespace

// Gives a complete map or nothing: any error in any section discards the result. Warnings are
// logged but do not affect it. A null paths leaves out the check that every point has a path.
std::optional<TravelMap> ParseTravelMap(std::string_view text, const std::string& fileName,
                                        const OrderedMap<int, Paths>* paths, Log& log) {
    auto parsed = ParseJson(text, fileName, "the travel map", log);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    Reader r(fileName, log);
    TravelMap map;
    if (r.Object(root, "")) {
        r.KnownKeys(root, "",
                    {"version", "maps", "nodes", "points", "gates", "buildings", "heroImages", "contactAreas", "creatures", "decorations"});
        int version = 0;
        // An unknown version is only recorded as an error; the sections are still read, so their
        // messages appear along with this one.
        if (r.Int(root, "version", "", version, 1, INT_MAX, true) && version != kTravelMapFormatVersion)
            r.Error("/version", fmt::format("format version {} is not known; this engine reads version {}", version,
                                             kTravelMapFormatVersion));
        ReadHeroImages(r, root, map);
        ReadContactAreas(r, root, map);
        // The ids must be complete before ReadMaps, ReadPoints and ReadGates resolve their
        // references, and the maps must be read before any section that limits MapNum by their
        // count.
        auto ids = ReadNodes(r, root, map);
        ReadMaps(r, root, map, ids);
        ReadPoints(r, root, map, ids, paths);
        ReadGates(r, root, map, ids);
        ReadBuildings(r, root, map);
        ReadCreatures(r, root, map);
        ReadDecorations(r, root, map);
    }
    if (r.Errors() > 0) {
        log.Error(fmt::format("the travel map has {} error{} and is not used", r.Errors(), r.Errors() == 1 ? "" : "s"), fileName);
        return std::nullopt;
    }
    // Must stay behind the error check: the network checks use node references as indexes without
    // testing their upper limit, which relies on every reference having been resolved.
    map.Index();
    WarnCoincidingNodes(r, map);
    WarnUnreachable(r, map);
    return map;
}

// The display name is used in every message in place of the resolved path. A file that cannot be
// read gives an empty result, as a faulty one does, so the caller has one case to handle.
std::optional<TravelMap> LoadTravelMap(const GamePack& pack, const OrderedMap<int, Paths>* paths, Log& log) {
    auto file = pack.Resolve(kTravelMapFile);
    std::string name = pack.DisplayName(file);
    auto text = ReadTextFile(file, name, log);
    if (!text) {
        log.Error("the travel map is not used", name);
        return std::nullopt;
    }
    return ParseTravelMap(*text, name, paths, log);
}

}  // namespace qm::maps
