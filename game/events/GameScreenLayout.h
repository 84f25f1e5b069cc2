// The game screen's measures at the reference canvas of 1920x1080: where the scroll, the hero
// panel, the cards and the big card sit, and the boxes and font sizes of the texts on them.
//
// Kept apart from the builder so that the content checker measures texts against exactly the
// boxes the screen shows them in. Plain constants; nothing here builds or owns anything.
#pragma once

#include "engine/Math.h"

namespace qm::layout {

// The ink of texts written on the pack's parchment (the scroll, the consequences preview).
inline constexpr Color Ink = Color::RGBA8(58, 38, 24);

// Scroll with the event text, and the hero panel to its left.
inline constexpr Vec2 ScrollSize{1180, 320};
inline constexpr Vec2 ScrollCenter{1130, 230};
inline constexpr Vec2 EventTextBox{1040, 250};
inline constexpr float EventTextSize = 32;
inline constexpr Vec2 HeroPanelSize{300, 320};
inline constexpr Vec2 HeroPanelCenter{370, 230};
inline constexpr float HeroNameSize = 30;

// Cards: 440x660 each, side by side, scaled to 0.9 when three are dealt.
inline constexpr Vec2 CardSize{440, 660};
inline constexpr float CardSpacing = 44;
inline constexpr Vec2 CardsCenter{960, 728};
inline constexpr float ThreeCardScale = 0.9f;
// The scale of a hand of `count` cards, and the width its row takes at that scale.
constexpr float HandScale(int count) { return count >= 3 ? ThreeCardScale : 1.f; }
constexpr float HandWidth(int count) {
    return HandScale(count) * (static_cast<float>(count) * CardSize.x + static_cast<float>(count - 1) * CardSpacing);
}
inline constexpr Vec2 AnswerImageBox{400, 430};
inline constexpr float AnswerImageTop = 20;  // from the card's top edge
inline constexpr Vec2 AnswerTextBox{396, 172};
inline constexpr float AnswerTextTop = 470;
inline constexpr float AnswerTextSize = 28;
inline constexpr float ResultTextWidth = 390;
inline constexpr float ResultTextTop = 28;
inline constexpr int ResultTextHeightFull = 600;
inline constexpr float ResultTextSize = 28;
// A long result with its effects' line shrinks to fit the face, never below this.
inline constexpr float ResultTextMinSize = 24;
inline constexpr Vec2 ItemIconSize{100, 100};
inline constexpr float ItemIconTop = 390;
inline constexpr float ItemNameTop = 494;
inline constexpr float ItemNameHeight = 90;
// An icon's name under it: with one icon it spans the face (largest size ITEM_NAME_HEIGHT_MAX of
// CardScript), with two each has half; both shrink from their largest size to fit, never below
// ItemNameMinSize. Two icons stand ItemIconGap apart.
inline constexpr float ItemNameWidthAlone = 430;
inline constexpr float ItemNameWidthPair = 206;
inline constexpr float ItemNameSizePair = 24;
inline constexpr float ItemNameMinSize = 16;
inline constexpr float ItemIconGap = 210;
inline constexpr Vec2 DeathIconSize{170, 170};

// The big card, in the middle of the table.
inline constexpr Vec2 BigCardSize{480, 640};
inline constexpr Vec2 BigCardCenter{960, 560};

inline constexpr Vec2 NextButtonSize{160, 160};
// From the screen's bottom-right corner to the button's centre.
inline constexpr Vec2 NextButtonFromCorner{-150, -140};

// [SECTION] The screen's edges
// The HUD keeps to the screen's edges and corners at every screen shape: the characteristics,
// and the menu, map, book and statuses buttons in the bottom-left corner, form a column along the
// left edge; the item and skill strips, the used-item flash and the next button one along the
// right edge. Each column is HudColumnWidth wide from its edge; the cards and the scroll keep the
// middle, and a hand too wide for the room between the columns is scaled down around its middle
// (only screens narrower than 16:9 have less room than the design). Rejected: scaling the whole
// screen, which would shrink the texts of the scroll and the HUD with the cards.
inline constexpr float HudEdgeMargin = 30;  // from the left or right edge to the HUD
// The width of what a column holds: a characteristic row, an item or skill strip (three entries
// side by side; more overlap).
inline constexpr float HudColumnContentWidth = 270;
// A card selected with a pad grows by a tenth, 22 units on each side at full size: the columns
// keep that much more room from the cards.
inline constexpr float HudColumnWidth = HudEdgeMargin + HudColumnContentWidth + 26;

}  // namespace qm::layout
