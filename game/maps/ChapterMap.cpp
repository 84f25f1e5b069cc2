/*
 * Turns the pack's chapter map file into a ChapterMap, or into nothing if it has any error.
 * LoadChapterMap fetches the text and hands it to ParseChapterMap, which reads the picture
 * settings and then the points through one shared Reader. That Reader counts the errors, so
 * reading goes on past a bad field and one load can report several faults. The count is checked
 * only at the end, where a single error discards the whole map.
 */
#include "game/maps/ChapterMap.h"

#include <unordered_map>

#include "game/maps/MapFileReader.h"

namespace qm::maps {

namespace {

using namespace mapfile;

void ReadPicture(Reader& r, const Json& root, ChapterMap& map) {
    TravelMapRegion& m = map.Region;
    r.String(root, "Picture", "", m.Picture, true);
    if (const Json* range = r.Field(root, "MapRange", "", true); range && r.Object(*range, "/MapRange")) {
        r.KnownKeys(*range, "/MapRange", {"MinX", "MinY", "MaxX", "MaxY"});
        r.Number(*range, "MinX", "/MapRange", m.MapRange.x, -kMaxCoordinate, kMaxCoordinate, true);
        r.Number(*range, "MinY", "/MapRange", m.MapRange.y, -kMaxCoordinate, kMaxCoordinate, true);
        // The range's width and height fields hold the right and top limits themselves, not sizes:
        // MinX -10 and MaxX 10 store x = -10 and width = 10.
        r.Number(*range, "MaxX", "/MapRange", m.MapRange.width, -kMaxCoordinate, kMaxCoordinate, true);
        r.Number(*range, "MaxY", "/MapRange", m.MapRange.height, -kMaxCoordinate, kMaxCoordinate, true);
    }
    // The drag speeds are set for the reference view size, 4.5: the usual choice.
    float view = 4.5f;
    // The default stays when the key is absent. A ViewSize of 6 gives a MapZoom of {6, 6, 6}.
    if (r.Field(root, "ViewSize", "", false)) r.Number(root, "ViewSize", "", view, 0.01, 1000, false);
    m.MapZoom = {view, view, view};
    if (r.Field(root, "PointRadius", "", false)) r.Number(root, "PointRadius", "", map.PointRadius, 0.001, 100, false);
}

void ReadPaths(Reader& r, const Json& root, ChapterMap& map, const OrderedMap<int, Paths>* paths) {
    const Json* list = r.Array(root, "Paths", "", true);
    if (!list) return;
    if (list->empty()) r.Error("/Paths", "needs at least one point (the first chapter)");
    // Maps each Num to the index of the entry that first used it, for the duplicate message.
    std::unordered_map<int, std::size_t> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = Sub("/Paths", i);
        const Json* j = r.Object((*list)[i], at);
        if (!j) continue;
        MapPoint p;
        // The chapter map has a single picture, so the map number is fixed here and is not a key
        // of the file.
        p.MapNum = 1;
        r.KnownKeys(*j, at, {"Num", "Position", "Images", "Glow", "PointName"});
        bool numOk = r.Int(*j, "Num", at, p.Num, 1, INT_MAX, true);
        if (numOk) {
            // try_emplace leaves an existing entry alone, so if entries 0 and 4 both use Num 3,
            // the error is placed at entry 4 and names /Paths/0 as the first. The path check is
            // skipped for duplicates, and for all points when no paths table is given.
            auto [it, added] = seen.try_emplace(p.Num, i);
            if (!added)
                r.Error(Sub(at, "Num"), fmt::format("duplicate point Num {} (first at /Paths/{})", p.Num, it->second));
            else if (paths && !paths->contains(p.Num))
                r.Error(Sub(at, "Num"), fmt::format("point {} has no path: the paths table has no row {}", p.Num, p.Num));
            numOk = added;
        }
        r.Position(*j, "Position", at, p.Position, true);
        if (const Json* images = r.Array(*j, "Images", at, true)) {
            if (images->empty()) r.Error(Sub(at, "Images"), "needs at least one picture (the point's own image)");
            for (std::size_t k = 0; k < images->size(); ++k) {
                const Json& img = (*images)[k];
                // The type test must come first, because get_ref<const std::string&> may only be
                // used on a string value.
                if (img.is_string() && !img.get_ref<const std::string&>().empty())
                    p.Images.push_back(img.get<std::string>());
                else
                    r.Error(Sub(Sub(at, "Images"), k), "must be a picture name");
            }
        }
        std::string glow;
        if (r.String(*j, "Glow", at, glow, false)) p.Glow = glow;
        // The label is created whenever PointName is an object, even without an Offset.
        if (const Json* label = r.Field(*j, "PointName", at, false); label && r.Object(*label, Sub(at, "PointName"))) {
            std::string la = Sub(at, "PointName");
            r.KnownKeys(*label, la, {"Offset"});
            Vec3 offset;
            r.Position(*label, "Offset", la, offset, false);
            p.PointName = PointNameLabel{offset.xy()};
        }
        // Added last, so that a point with a bad Num still has its other fields checked. The
        // file's order is kept, which decides the first chapter.
        if (numOk) map.Paths.push_back(std::move(p));
    }
}

}  // namespace

// The pointer leads into Paths and holds only until that vector is changed; an unknown number
// gives null.
const MapPoint* ChapterMap::FindPoint(int num) const {
    for (const MapPoint& p : Paths)
        if (p.Num == num) return &p;
    return nullptr;
}

// Shares the const search. The cast only gives back the write access that this non-const object
// already had.
MapPoint* ChapterMap::FindPoint(int num) { return const_cast<MapPoint*>(std::as_const(*this).FindPoint(num)); }

std::optional<ChapterMap> ParseChapterMap(std::string_view text, const std::string& fileName, const OrderedMap<int, Paths>* paths,
                                          Log& log) {
    auto parsed = ParseJson(text, fileName, "the chapter map", log);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    Reader r(fileName, log);
    ChapterMap map;
    if (r.Object(root, "")) {
        r.KnownKeys(root, "", {"version", "Picture", "MapRange", "ViewSize", "PointRadius", "Paths"});
        int version = 0;
        // An unknown version does not stop the reading, so the errors in the remaining fields are
        // reported along with it.
        if (r.Int(root, "version", "", version, 1, INT_MAX, true) && version != kChapterMapFormatVersion)
            r.Error("/version",
                    fmt::format("format version {} is not known; this engine reads version {}", version, kChapterMapFormatVersion));
        ReadPicture(r, root, map);
        ReadPaths(r, root, map, paths);
    }
    // Comes after both readers, since either can add errors; the summary therefore follows the
    // detailed messages in the log.
    if (r.Errors() > 0) {
        log.Error(fmt::format("the chapter map has {} error{} and is not used", r.Errors(), r.Errors() == 1 ? "" : "s"), fileName);
        return std::nullopt;
    }
    return map;
}

// Messages carry the pack's display name for the file, and an unreadable file ends here before any
// parsing.
std::optional<ChapterMap> LoadChapterMap(const GamePack& pack, const OrderedMap<int, Paths>* paths, Log& log) {
    auto file = pack.Resolve(kChapterMapFile);
    std::string name = pack.DisplayName(file);
    auto text = ReadTextFile(file, name, log);
    if (!text) {
        log.Error("the chapter map is not used", name);
        return std::nullopt;
    }
    return ParseChapterMap(*text, name, paths, log);
}

}  // namespace qm::maps
