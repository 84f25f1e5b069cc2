#include "game/events/BigCardScript.h"

#include <algorithm>

#include "game/Game.h"
#include "game/events/UIScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {
bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

const GameEventsAnswerResults& EmptyResult() {
    static const GameEventsAnswerResults none;
    return none;
}

void BigCardScript::Awake() {
    if (!animator) return;
    animator->On("CardOpened", [this] { CardOpened(); });
    animator->On("CardClosed", [this] { CardClosed(); });
}

void BigCardScript::SetCard(int eventNum, const GameEventsAnswers* answer) {
    node().localScale = {0, 0};
    _answer = answer;
    _eventNum = eventNum;
    _closing = false;
    if (!AnswerImage || !answer) return;
    GameCanvas* canvas = CanvasOf(*_game);
    SpritePtr picture = canvas && !answer->AnswerImage.empty() ? canvas->GetSprite(answer->AnswerImage) : nullptr;
    if (!picture && canvas) picture = canvas->GetSprite("Card_stub");
    AnswerImage->sprite = picture;
    AnswerImage->node().localScale = {answer->Mirror ? -1.f : 1.f, 1};
}

void BigCardScript::CardOpened() {
    if (_ui->NextEventBtn) _ui->NextEventBtn->SetActive(true);
    _ui->MapBtnInteractable(true);
}

void BigCardScript::CardClose(bool cardsReset) {
    // A second press while the card is already closing must not resolve the answer twice.
    if (_closing) return;
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    auto& profile = _game->storage.NodesData;
    _cardsReset = cardsReset;
    if (!_answer) {
        _result = &EmptyResult();
    } else {
        const auto& results = _answer->GameEventsAnswerResultsText;
        _result = results.empty() ? &EmptyResult() : &results.front();
        int count = 0;
        for (const auto& r : results)
            if (GameController::CheckStat(*_game, r.Conditions)) {
                if (count == 0) _result = &r;
                ++count;
            }
        if (count == 0)
            _ui->ReportBug(3, _answer->AnswerNum);
        else if (count > 1)
            _ui->ReportBug(4, _answer->AnswerNum);
    }

    if (gm.BattleEventNum <= 0 && !Has(nodes.OpenedResults, _result->ResultNum)) {
        nodes.OpenedResults.push_back(_result->ResultNum);
        if (!Has(profile.OpenedResults, _result->ResultNum)) profile.OpenedResults.push_back(_result->ResultNum);
    }
    gm.BattleEventNum = 0;
    gm.TestPreviousEvents.push_back(gm.CurrentEventNum);
    gm.PreviousEventNum = gm.CurrentEventNum;
    gm.CurrentEventNum = _result->NextEventNum;

    // Giving an item or skill the hero already has is applied again here (the big card has no
    // face to show the gain on); removing what the hero lacks and a known title are skipped.
    bool music = false;
    for (const auto& step : _result->Stats) {
        int v = step.Arg(0);
        if (step.Key == GameManager::STAT_ITEM_REMOVE && !Has(nodes.Items, v)) continue;
        if (step.Key == GameManager::STAT_SKILL_REMOVE && !Has(nodes.Skills, v)) continue;
        if (step.Key == GameManager::STAT_TITLE_ADD && Has(profile.Titles, v)) continue;
        GameController::SetStat(*_game, step.Key, std::vector<int>(step.Value.begin(), step.Value.end()));
        music = music || step.Key == GameManager::STAT_REMOVE_ALL_MUSIC || step.Key == GameManager::STAT_ADD_MUSIC;
    }
    if (music)
        if (GameCanvas* canvas = CanvasOf(*_game)) canvas->RebuildPlaylist();

    _closing = true;
    if (animator && node().activeInHierarchy())
        animator->SetTrigger("Close");
    else
        CardClosed();
}

void BigCardScript::CardClosed() {
    _closing = false;
    node().SetActive(false);
    _ui->SetEvent(false, _cardsReset);
    if (_game->gm.AnswerBigCard) {
        // Shown again at once for a following big-card event; it grows in anew.
        node().SetActive(true);
    } else {
        _ui->SetAllCardButtons(false);
    }
}

}  // namespace qm
