/*
 * Gathers the overflows found by the game screen's and the book's own measuring into one list,
 * then logs each as a warning.
 */
#include "app/check/TextFit.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/book/BookTextFit.h"
#include "game/events/TextFit.h"

namespace qm::app::check {

namespace {
// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped without a message.
std::vector<std::string> FontList(const LoadedPack& loaded, const char* key) {
    std::vector<std::string> out;
    const auto& section = loaded.pack.Section("GameCanvas");
    if (auto it = section.find(key); it != section.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
}  // namespace

void CheckTextFit(const LoadedPack& loaded, TextMeasure& measure, Log& out) {
    const Game& game = *loaded.game;
    // Every warning is filed under the first source file, with no row; the name stays empty when
    // the pack lists none.
    const std::string file = game.lang.SourceFiles.empty() ? std::string{} : game.lang.SourceFiles.front();
    const auto plain = FontList(loaded, "Fonts"), rich = FontList(loaded, "RichTextFonts");
    auto found = FindTextOverflows(game.gm, plain, rich, measure);
    Log quiet;  // a bad page size is the checker's own error, reported with the settings
    for (auto& o : FindBookTextOverflows(game.gm, ReadBookSettings(loaded.pack, quiet), plain, rich, measure))
        found.push_back(std::move(o));
    // Sizes are rounded to whole pixels, so a text 100.4 px wide in a 100 px box is printed as 100
    // in 100.
    for (const auto& o : found)
        out.Warning(fmt::format("text {} ({}, font {} \"{}\") does not fit {}: {:.0f}x{:.0f} px in a {:.0f}x{:.0f} box", o.key, o.language,
                                o.fontNum, o.font, o.box, o.textSize.x, o.textSize.y, o.boxSize.x, o.boxSize.y),
                    file);
}

}  // namespace qm::app::check
