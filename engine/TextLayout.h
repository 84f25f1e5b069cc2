// Text layout for plain and rich text: line breaks ("\r\n", "\n"), word wrapping inside a width,
// alignment, and in rich text the tags <size=N> / <size=N%> ... </size>, <color=#RRGGBB[AA]> ...
// </color>, <sprite name="..."> (an inline picture as high as a line of the current font size, so that
// a picture in a line of its own size never reaches into the lines above or below) and
// <b>/<i> (accepted and ignored: one face per font). Any other '<' is text.
//
// Pure function of its inputs and the TextMeasure; the result owns its strings. Time grows in
// proportion to the text's length, a word longer than its line included: it is cut where it
// overflows, each line's piece found by measuring prefixes no longer than about twice the line.
// Once an interruption is asked for (base/Interrupt.h) the layout stops where it is and returns
// the lines laid so far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"

namespace qm {

enum class TextAlign { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };

struct TextLayoutInput {
    std::string_view text;
    std::string_view font;
    float fontSize = 36;
    bool richText = false;
    bool wrap = true;
    float width = 0;   // 0: no wrapping
    float height = 0;  // for vertical alignment
    TextAlign align = TextAlign::TopLeft;
    float lineSpacing = 1;
    Color color;
};

struct LaidRun {
    std::string text;
    float size = 0;
    Vec2 origin;  // baseline start, relative to the layout box's top-left corner
    Color color;
    int line = 0;
};

struct LaidSprite {
    std::string name;
    RectF rect;  // relative to the layout box's top-left corner
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidRun> runs;
    std::vector<LaidSprite> sprites;
    int lineCount = 0;
    Vec2 size;  // the laid-out text's extent
};

// `spriteAspect` gives width / height of an inline sprite by name (1 when unknown).
TextLayoutResult LayoutText(const TextLayoutInput& in, TextMeasure& measure,
                            float (*spriteAspect)(void*, std::string_view) = nullptr, void* aspectContext = nullptr);

// The widest word of a text (tags left out in rich text). A word wider than its line is cut in
// two by the layout, which keeps the box but breaks the word, so a fit check needs it apart.
float WidestWord(std::string_view text, std::string_view font, float size, bool rich, TextMeasure& measure);

// Whether the text fits its box (in.width x in.height, 0 meaning unbounded) at in.fontSize:
// no line too long, no word cut, no line below the box.
bool TextFits(const TextLayoutInput& in, TextMeasure& measure, float (*spriteAspect)(void*, std::string_view) = nullptr,
              void* aspectContext = nullptr);

// The largest whole font size from in.fontSize down to minSize at which the text fits its box;
// minSize when none does (the text then overflows at the floor). A binary search: O(log size)
// layouts.
float BestFitSize(TextLayoutInput in, float minSize, TextMeasure& measure, float (*spriteAspect)(void*, std::string_view) = nullptr,
                  void* aspectContext = nullptr);

}  // namespace qm
