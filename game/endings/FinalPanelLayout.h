// The measures of the final panel and the credits at the reference canvas of 1920x1080: the boxes
// and font sizes of the page text, the epilogue page and the credits.
//
// Kept apart from the builders so that the content checker measures the pages against exactly
// the boxes the panel shows them in. Plain constants; nothing here builds or owns anything.
#pragma once

#include "engine/Math.h"

namespace qm::layout {

// The page text of a chapter end, an info text or a final, on a band above the bottom edge.
inline constexpr Vec2 FinalTextBand{1560, 300};
inline constexpr float FinalTextBandBottom = 150;  // from the panel's bottom edge to the band's
inline constexpr Vec2 FinalTextBox{1440, 250};
inline constexpr float FinalTextSize = 40;

// An epilogue page: the hero's portrait on the left of its text.
inline constexpr Vec2 FinalInfoBand{1560, 420};
inline constexpr float FinalInfoBandBottom = 150;
inline constexpr Vec2 FinalInfoHeroSize{340, 340};
inline constexpr Vec2 FinalInfoTextBox{1080, 360};
inline constexpr float FinalInfoTextSize = 38;

// The continue button, in the bottom right corner.
inline constexpr Vec2 FinalNextButtonSize{300, 90};
inline constexpr Vec2 FinalNextButtonMargin{60, 40};  // from the right and bottom edges

// The credits: the game's name, the lines about who made it, then the third-party components in
// columns.
inline constexpr float CreditsTop = 50;
inline constexpr float CreditsTitleSize = 60;
inline constexpr float CreditsHeadingSize = 30;
inline constexpr Vec2 CreditsLineBox{1600, 44};
inline constexpr float CreditsLineSize = 28;
// Six narrow columns: with the video decoder's libraries the list holds some 140 components, which
// must end above the thanks and the closing hint.
inline constexpr int CreditsComponentColumns = 6;
inline constexpr Vec2 CreditsComponentBox{300, 20};
inline constexpr float CreditsComponentSize = 15;

}  // namespace qm::layout
