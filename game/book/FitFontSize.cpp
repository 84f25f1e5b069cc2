/*
 * Each late update compares the node's text and font with the last fitted pair; without a measurer
 * nothing is remembered, so fitting is retried.
 */
#include "game/book/FitFontSize.h"

#include "engine/Scene.h"

namespace qm {

void FitFontSize::LateUpdate() {
    TextGraphic* text = node().GetComponent<Text>();
    if (!text) text = node().GetComponent<RichText>();
    if (!text || !scene().textMeasure || (text->text == _text && text->font == _font)) return;
    _text = text->text;
    _font = text->font;
    text->fontSize = FittingFontSize(_text, _font, _box, *scene().textMeasure);
}

}  // namespace qm
