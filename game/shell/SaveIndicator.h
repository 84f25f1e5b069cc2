// The save indicator (GameCanvas::SaveGameIcon): a quill writing a line on a slip of parchment in
// the top-left corner of the screen, over every screen and the darkness of the transitions, where
// no screen keeps a control. Its animator rests in "Hidden"; the trigger "Save", given each time a
// save is written, plays "Save" once: a fade in, the quill writing for a little over a second, a
// fade out, and back to "Hidden". A save while it plays goes on writing at full opacity from the
// start of the line ("SaveAgain"), so saves in quick succession read as one longer save rather than
// as a blink.
//
// The pictures (UI_SaveSheet, UI_SaveInk, UI_SaveQuill) are looked up when the scene starts; one
// the pack lacks leaves its piece empty. The nodes belong to the scene.
#pragma once

#include <memory>

#include "engine/Animator.h"
#include "engine/Node.h"
#include "game/Game.h"

namespace qm {

namespace saveindicator {
inline constexpr float FadeIn = 0.25f;
inline constexpr float Writing = 1.2f;
inline constexpr float Hold = 0.1f;
inline constexpr float FadeOut = 0.35f;
inline constexpr float Length = FadeIn + Writing + Hold + FadeOut;
}  // namespace saveindicator

std::shared_ptr<AnimatorController> SaveIndicatorController();

// Builds the indicator as the last child of `parent` (so it is drawn over everything before it)
// and returns its animator.
Animator* BuildSaveIndicator(Game& game, Node& parent);

}  // namespace qm
