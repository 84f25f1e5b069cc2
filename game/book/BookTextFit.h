// BookTextFit: which of the collection's texts do not fit the boxes the book and the titles panel
// show them in: the heroes', items', skills', titles' and endings' names in their cells and on the
// detail page, their descriptions, and the title hints, in every language and at every font the
// player can choose. The boxes are the panels' own (BookLayout.h).
//
// Pure: it reads the tables and measures with the given TextMeasure; the caller reports.
#pragma once

#include <string>
#include <vector>

#include "engine/Render.h"
#include "game/book/BookBuilder.h"
#include "game/events/TextFit.h"

namespace qm {

std::vector<TextOverflow> FindBookTextOverflows(const GameManager& gm, const BookSettings& settings,
                                                const std::vector<std::string>& plainFonts, const std::vector<std::string>& richFonts,
                                                TextMeasure& measure);

}  // namespace qm
