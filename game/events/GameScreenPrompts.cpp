#include "game/events/GameScreenPrompts.h"

#include "game/events/CardScript.h"
#include "game/events/GameScreenInput.h"
#include "game/events/UIScript.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void AttachGameScreenPrompts(GameCanvas& canvas, UIScript& ui, GameScreenInput& input) {
    // The round HUD buttons sit close in a row, so their prompts go above them, not beside.
    const PromptPlace aboveRound{.anchor = {0.5f, 0}, .pivot = {0.5f, 1}, .offset = {0, -8}, .height = 50};
    if (ui.NextEventBtn)
        AttachButtonPrompt(canvas, ui.NextEventBtn, "Submit", {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-16, 0}, .height = 68});
    if (ui.BookBtn) AttachButtonPrompt(canvas, ui.BookBtn, "BookButton", aboveRound);
    if (ui.MapBtn) AttachButtonPrompt(canvas, ui.MapBtn, "MapButton", aboveRound);
    if (input.MenuBtn) AttachButtonPrompt(canvas, input.MenuBtn, "Cancel", aboveRound);
    if (input.Title)
        AttachButtonPrompt(canvas, input.Title, "TitleButton", {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-10, 0}, .height = 48});
    // The hovered card's consequences preview opens while Tab or the right shoulder is held (the
    // mouse clicks its button).
    for (CardScript* card : ui.Cards)
        if (card && card->ConsequencesButton)
            AttachButtonPrompt(canvas, card->ConsequencesButton, "ConsequencesButton",
                               {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-8, 0}, .height = 44, .onlyWhen = [card] {
                                    return card->CardHovered();
                                }});
    // The panels over the screen: their one control closes them with Submit once focused.
    const PromptPlace besideFocused{.anchor = {1, 0.5f}, .pivot = {0, 0.5f}, .offset = {14, 0}, .height = 52, .onlyWhenSelected = true};
    if (Node* ok = canvas.BugPanel ? canvas.BugPanel->Find("CloseButton") : nullptr)
        AttachButtonPrompt(canvas, ok, "Submit", besideFocused);
    if (Node* box = canvas.StatusesPanel ? canvas.StatusesPanel->Find("Box") : nullptr)
        AttachButtonPrompt(canvas, box, "Submit",
                           {.anchor = {1, 1}, .pivot = {1, 1}, .offset = {-24, -24}, .height = 52, .onlyWhenSelected = true});
}

}  // namespace qm
