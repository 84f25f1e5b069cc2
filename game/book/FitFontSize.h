// FitFontSize: a plain text that shrinks, down to a smallest size, until it fits its box: the
// collection's names sit in small cells, and one long word ("Leuchtfeuerlinse") would otherwise
// be cut in two. The rule is the checker's (game/events/TextFit.h), so what `check` accepts is
// what the cell shows.
//
// A component of the text's node (plain or rich); it measures only when the text or its font changed.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/events/TextFit.h"

namespace qm {

class FitFontSize : public Component {
public:
    explicit FitFontSize(TextFitBox box) : _box(box) {}
    void LateUpdate() override;

private:
    TextFitBox _box;
    std::string _text, _font;
};

}  // namespace qm
