// TextFit: which event, answer and result texts do not fit the box the game screen shows them in
// (the scroll, the answer face, the result face), and which pages of the chapter ends, info texts,
// finals and epilogues do not fit the final panel's, in every language and at every font the
// player can choose. The boxes and font sizes are the screens' own (GameScreenLayout.h,
// FinalPanelLayout.h), so the check and the screens cannot drift apart.
//
// A result face gives its text less room when the result can show icons or the death mark, and
// one line less when it can add effect lines; the check assumes the smaller room whenever the
// result's effects might need it, so a finding is a text a player can really see cut off.
//
// Pure: it reads the tables and measures with the given TextMeasure; the caller reports. Once an
// interruption is asked for (base/Interrupt.h) it stops and returns what it found so far.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"
#include "game/rules/GameManager.h"

namespace qm {

struct TextOverflow {
    std::string key;
    std::string language;
    int fontNum = 0;
    std::string font;
    std::string box;  // "the scroll", "the answer face", "the result face", "the final panel's page", ...
    Vec2 textSize;
    Vec2 boxSize;
};

// `plainFonts` and `richFonts` are the scene root's font lists (an empty list means the default
// font only). Findings come in table order: event, its answers, their results; then the pages of
// chapter ends, info texts, finals and epilogues.
std::vector<TextOverflow> FindTextOverflows(const GameManager& gm, const std::vector<std::string>& plainFonts,
                                            const std::vector<std::string>& richFonts, TextMeasure& measure);

}  // namespace qm
