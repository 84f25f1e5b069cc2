// The turn, roll and appear animations of the game screen: the answer cards' flip, the event
// scroll and the hero panel rolling up and open, and the big card growing in and out.
//
// Each controller is a shared, immutable description; every card, scroll or big card has its own
// Animator with its own parameters. The clips only move the node they sit on and call back, at
// the moments the screen's logic depends on, the operation named in the event:
//   card       "Close" turns edge-on and calls ChangeCard1; "Open" turns back and calls ChangeCard2;
//   scroll     "Open" / "Scroll" call Open first, SetEvent while rolled up, Opened when unrolled;
//   hero panel the same parameters, calling Swap while edge-on;
//   big card   appearing calls CardOpened at its end, "Close" calls CardClosed.
// The rest states carry no curves, so a rotation set by code (a card dealt edge-on) is not undone
// by the animator.
#pragma once

#include <memory>

#include "engine/Animator.h"

namespace qm::events {

// Timings in seconds. A flip is quick so that three cards turning in a row never feel slow; the
// scroll is slower, as paper unrolls.
inline constexpr float CardTurnTime = 0.18f;
inline constexpr float ScrollOpenTime = 0.45f;
inline constexpr float ScrollCloseTime = 0.3f;
inline constexpr float BigCardAppearTime = 0.35f;
inline constexpr float BigCardCloseTime = 0.3f;

std::shared_ptr<const AnimatorController> CardController();
// The text on the scroll's paper, faded while the paper is rolled.
inline constexpr const char* ScrollTextName = "EventText";
// `paper` is the child path of the part that rolls (scaled vertically); its child named
// ScrollTextName fades in and out with it.
std::shared_ptr<const AnimatorController> ScrollController(const char* paper);
std::shared_ptr<const AnimatorController> HeroPanelController();
std::shared_ptr<const AnimatorController> BigCardController();
// The book button: trigger "NewRecord" makes it pulse, telling the player the book has news.
inline constexpr float BookPulseTime = 0.6f;
std::shared_ptr<const AnimatorController> BookButtonController();

}  // namespace qm::events
