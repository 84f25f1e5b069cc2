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

// A box a text is shown in: its name in a finding, its size, its font size, and whether the text
// is rich (tags are laid out, not shown).
struct TextFitBox {
    const char* what;
    float width = 0;
    float height = 0;
    float fontSize = 0;
    bool rich = false;
    // Above 0: the box shrinks its text's size, down to this, until it fits.
    float minFontSize = 0;
};

// Whether `text` at `fontSize` fits `box` (its lines and its widest word), as the layout lays it out.
bool TextFits(const std::string& text, const std::string& font, float fontSize, const TextFitBox& box, TextMeasure& measure);
// The largest whole size from the box's font size down to its smallest at which `text` fits; the
// smallest when none does.
float FittingFontSize(const std::string& text, const std::string& font, const TextFitBox& box, TextMeasure& measure);

// Appends a finding, named `name`, for every language and font in which its text of `texts`
// (language -> text) does not fit `box`.
void FindTextsOverflows(const std::string& name, const OrderedMap<std::string, std::string>& texts, const TextFitBox& box,
                        const std::vector<std::string>& fonts, TextMeasure& measure, std::vector<TextOverflow>& out);
// Appends a finding for every language and font in which the text of `key` does not fit `box`
// (nothing when the table lacks the key). `fonts` must not be empty ("" is the default font).
void FindKeyOverflows(const GameManager& gm, const std::string& key, const TextFitBox& box, const std::vector<std::string>& fonts,
                      TextMeasure& measure, std::vector<TextOverflow>& out);

// `plainFonts` and `richFonts` are the scene root's font lists (an empty list means the default
// font only). Findings come in table order: event, its answers, their results; then the pages of
// chapter ends, info texts, finals and epilogues.
std::vector<TextOverflow> FindTextOverflows(const GameManager& gm, const std::vector<std::string>& plainFonts,
                                            const std::vector<std::string>& richFonts, TextMeasure& measure);

}  // namespace qm
