// libFuzzer target for the chapter map file: any bytes must give either a map or error entries,
// never a crash, a hang or undefined behaviour. A map that loads is looked up by each of its
// points' numbers, as the screen does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/maps/ChapterMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qm::Log log;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto map = qm::maps::ParseChapterMap(text, "maps/chapters.json", nullptr, log);
    if (!map) return 0;
    if (map->Paths.empty()) __builtin_trap();  // a map without its first chapter must not load
    for (const auto& p : map->Paths)
        if (map->FindPoint(p.Num) == nullptr) __builtin_trap();
    return 0;
}
