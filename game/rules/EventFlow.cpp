#include "game/rules/EventFlow.h"

#include <algorithm>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/rules/GameController.h"

namespace qm {

namespace {

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::string JoinHash(const std::vector<int>& list) { return text::Join(list, "#"); }

std::vector<int> Args(const NewStatScript& step) { return std::vector<int>(step.Value.begin(), step.Value.end()); }

// A characteristic decrease: the step that makes a battle answer harmful.
bool IsDecrease(const NewStatScript& step) { return step.Key == GameManager::STAT_CHARACTERISTICS_ADD && step.Arg(1) < 0; }

bool IsChapterMap(MapTypes type) { return type == MapTypes::ChapterMap || type == MapTypes::ChapterMapWithSaves; }

}  // namespace

int EventFlow::Draw(int outcomes) {
    if (chance) return std::clamp(chance(outcomes), 0, outcomes - 1);
    return _game->random.Range(0, outcomes);
}

template <class T>
const T& EventFlow::Pick(const std::vector<T>& pool) {
    return pool[static_cast<std::size_t>(Draw(static_cast<int>(pool.size())))];
}

const GameEventsAnswerResults& EmptyResult() {
    static const GameEventsAnswerResults none;
    return none;
}

// [SECTION] The shown event

int EventFlow::ShownEventNum() const {
    const auto& gm = _game->gm;
    if (gm.BattleEventNum > 0) return gm.BattleEventNum;
    if (!gm.RandomEventNums.empty()) return gm.RandomEventNums.back();
    return gm.CurrentEventNum;
}

const GameEvents* EventFlow::ShownEvent() const { return _game->gm.GameEventsText.find(ShownEventNum()); }

ShownKind EventFlow::Shown() const {
    const auto& gm = _game->gm;
    if (gm.BattleEventNum > 0) return ShownKind::Battle;
    if (!gm.RandomEventNums.empty()) return ShownKind::Random;
    return ShownKind::Story;
}

bool EventFlow::ShownEventIsNew() const {
    const auto& gm = _game->gm;
    switch (Shown()) {
        case ShownKind::Battle:
            return true;
        case ShownKind::Random:
            return gm.Game21 || gm.RandomEventNums.back() != gm.PreviousRandomEventNum;
        case ShownKind::Story:
            break;
    }
    return gm.Game21 || gm.PreviousEventNum != gm.CurrentEventNum;
}

void EventFlow::ApplyStats(const EffectList& stats) {
    if (GameController::SetStats(*_game, stats)) GameController::MusicSort(*_game);
}

// [SECTION] Content errors

ContentError EventFlow::Report(ContentErrorKind kind, int number) {
    const auto& gm = _game->gm;
    const int type = static_cast<int>(kind);
    const std::string key = keys::BugType(type);
    ContentError error{kind, number, {}};
    // The pack's report text in the player's language; one it lacks there is read in English, then
    // in Russian, as every text of the screens is. A pack without the text gets the engine's words
    // (English for a missing event, else the key), which still name the number.
    const std::string_view* worded = nullptr;
    if (const auto* texts = gm.LocalizeText.find(key)) {
        const std::string& language = _game->storage.NodesData.Language;
        for (const std::string& lang : {language, std::string("en_US"), std::string("ru_RU")}) {
            if (const std::string_view* t = texts->find(lang); t && !t->empty()) {
                worded = t;
                break;
            }
            if (lang == language) _game->log.Error("Для ключа локализации " + key + " нет перевода для языка " + language);
        }
    }
    if (worded) error.text = std::string(text::Utf8Prefix(*worded, kMaxTextBytes));
    else error.text = kind == ContentErrorKind::MissingEvent ? "Event {0} is not in the events table." : key + " {0}";
    if (kind == ContentErrorKind::MissingEvent) _game->log.Error("Событие " + std::to_string(number) + " отсутствует в таблице событий");
    error.text = text::ReplaceAll(error.text, "{0}", std::to_string(number));
    if (kind != ContentErrorKind::MissingEvent) _game->log.Error("Ошибка контента " + std::to_string(type) + ": " + error.text);
    // Nobody may take them (a player's game has only the panel): the newest are kept.
    if (_errors.size() >= kKeptErrors) _errors.erase(_errors.begin());
    _errors.push_back(error);
    return error;
}

std::vector<ContentError> EventFlow::TakeErrors() {
    std::vector<ContentError> out;
    out.swap(_errors);
    return out;
}

// [SECTION] Begin

EventStart EventFlow::Begin(bool first) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    EventStart start;
    gm.HoveredCardNum = -1;
    if (first) gm.PreviousEventNum = 0;

    // Battle draw: the next battle event of the series, never one drawn before in it.
    if (gm.BattleEventCount > 0 && gm.BattleEventNum == 0) {
        if (!gm.BattleEvent) {
            gm.BattleEvent = true;
            gm.FinishedBattleEvents.clear();
        }
        gm.BattleEventCount -= 1;
        std::vector<int> candidates;
        for (const auto& [num, event] : gm.GameEventsText)
            if (event.EventType == gm.BattleEventType && !Has(gm.FinishedBattleEvents, num)) candidates.push_back(num);
        if (candidates.empty()) {
            gm.BattleEventNum = 0;
        } else {
            gm.BattleEventNum = Pick(candidates);
            gm.FinishedBattleEvents.push_back(gm.BattleEventNum);
        }
        if (gm.BattleEventNum < 1) gm.BattleEvent = false;
    } else if (gm.BattleEventNum == 0 && gm.RandomEventsCount > 0 && gm.RandomEventNums.empty()) {
        // Random draw: a random event never repeats within one game.
        gm.PreviousRandomEventNum = 0;
        gm.RandomEventsCount -= 1;
        std::vector<int> candidates;
        for (const auto& [num, event] : gm.GameEventsText)
            if (event.EventType == gm.RandomEventsType && !Has(nodes.FinishedRandomEvents, num)) candidates.push_back(num);
        if (!candidates.empty()) {
            int drawn = Pick(candidates);
            gm.RandomEventNums.push_back(drawn);
            nodes.FinishedRandomEvents.push_back(drawn);
        }
    }

    // An event number the tables do not hold (an old save, a road event, a jump): report it and
    // stay on the last event that could be shown, presented again as the same event (its start
    // effects are not applied twice). Only a game that has shown no event yet has nothing to
    // fall back on; its screen stays empty and the pause menu stays usable.
    if (!ShownEvent()) {
        start.missing = Report(ContentErrorKind::MissingEvent, ShownEventNum());
        if (Shown() == ShownKind::Battle) gm.BattleEventNum = 0;
        if (!_lastShown.valid) {
            gm.AswersCount = 0;
            gm.AnswerBigCard = false;
            start.then = EventStart::Then::Nothing;
            return start;
        }
        gm.CurrentEventNum = _lastShown.currentEventNum;
        gm.RandomEventNums = _lastShown.randomEventNums;
        gm.PreviousEventNum = gm.RandomEventNums.empty() ? gm.CurrentEventNum : _lastShown.previousEventNum;
        gm.PreviousRandomEventNum = gm.RandomEventNums.empty() ? _lastShown.previousRandomEventNum : gm.RandomEventNums.back();
        if (!ShownEvent()) {
            start.then = EventStart::Then::Nothing;
            return start;
        }
    }
    _lastShown = {gm.CurrentEventNum, gm.PreviousEventNum, gm.PreviousRandomEventNum, gm.RandomEventNums, true};

    // In-progress state, as it stands now, for a save made during this event.
    nodes.FlagProgressData = {std::to_string(gm.CurrentEventNum),   std::to_string(gm.BattleEventCount),
                              std::to_string(gm.BattleEventType),   std::to_string(gm.BattleEventNum),
                              std::to_string(gm.RandomEventsCount), std::to_string(gm.RandomEventsType),
                              JoinHash(gm.RandomEventNums),         JoinHash(gm.MusicTracks)};

    // Checkpoint: the state as the shown event began.
    gm.CheckpointChapterNum = gm.ChapterNum;
    nodes.Parameters = gm.Parameters;
    _game->storage.MapCheckpointNodes = NodesV2(nodes, true, false);

    // Start effects, once per shown event (a battle event's every time).
    if (const GameEvents* event = ShownEvent()) {
        switch (Shown()) {
            case ShownKind::Battle:
                ApplyStats(event->Stats);
                break;
            case ShownKind::Random:
                if (gm.PreviousRandomEventNum != event->EventNum) ApplyStats(event->Stats);
                break;
            case ShownKind::Story:
                if (gm.PreviousEventNum != gm.CurrentEventNum) ApplyStats(event->Stats);
                break;
        }
    }

    if (gm.PauseBeforeEvent)
        start.then = EventStart::Then::Pause;
    else if (gm.DarknessBeforeEvent)
        start.then = EventStart::Then::Darkness;
    return start;
}

// [SECTION] Deal

std::vector<const GameEventsAnswers*> EventFlow::QualifyingAnswers(const GameEvents& event) {
    std::vector<const GameEventsAnswers*> out;
    for (const auto& [num, answer] : event.GameEventsAnswersText)
        if (GameController::CheckStat(*_game, answer.Conditions)) out.push_back(&answer);
    return out;
}

void EventFlow::SetActiveResults(const std::vector<const GameEventsAnswers*>& answers, std::vector<ContentError>& errors) {
    auto& gm = _game->gm;
    gm.ActiveResults.clear();
    gm.ActiveResultsNums.clear();
    for (const auto* answer : answers) {
        gm.ActiveResults.push_back(0);
        gm.ActiveResultsNums.push_back(0);
        int count = 0;
        const auto& results = answer->GameEventsAnswerResultsText;
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (!GameController::CheckStat(*_game, results[i].Conditions)) continue;
            if (count == 0) {
                gm.ActiveResults.back() = static_cast<int>(i);
                gm.ActiveResultsNums.back() = results[i].ResultNum;
            }
            ++count;
        }
        // With none, the first result is used; an answer with no result at all gets an empty one.
        if (count == 0)
            errors.push_back(Report(ContentErrorKind::NoResult, answer->AnswerNum));
        else if (count > 1)
            errors.push_back(Report(ContentErrorKind::SeveralResults, answer->AnswerNum));
    }
}

void EventFlow::DealStory(const GameEvents& event, int eventNum, bool bigCardAllowed, std::size_t cards, DealtEvent& out) {
    auto& gm = _game->gm;
    gm.AnswerBigCard = bigCardAllowed && !containsLocalizationKey(gm.LocalizeText, keys::Event(eventNum));
    auto answers = QualifyingAnswers(event);
    gm.AswersCount = static_cast<int>(answers.size());
    if (answers.size() > cards) {
        answers.resize(cards);
        gm.AswersCount = static_cast<int>(answers.size());
        out.errors.push_back(Report(ContentErrorKind::TooManyAnswers, eventNum));
    } else if (answers.empty()) {
        out.errors.push_back(Report(ContentErrorKind::NoAnswer, eventNum));
    }
    // A big card shows one answer; AswersCount keeps the qualifying count.
    if (gm.AnswerBigCard && answers.size() > 1) answers.resize(1);
    if (!gm.AnswerBigCard || answers.size() == 1) {
        SetActiveResults(answers, out.errors);
        for (const auto* answer : answers) ApplyStats(answer->Stats);
    }
    out.bigCard = gm.AnswerBigCard;
    out.answers = std::move(answers);
    out.location = event.Location;
    out.locationEffects.assign(event.LocationEffects.begin(), event.LocationEffects.end());
    out.locationAnimation = event.LocationAnimations;
}

void EventFlow::DealBattle(const GameEvents& event, std::size_t cards, DealtEvent& out) {
    auto& gm = _game->gm;
    gm.AnswerBigCard = false;
    std::vector<const GameEventsAnswers*> safe, harmful;
    for (const auto* answer : QualifyingAnswers(event)) {
        bool inSafe = false, inHarmful = false;
        for (const auto& result : answer->GameEventsAnswerResultsText) {
            if (!GameController::CheckStat(*_game, result.Conditions)) continue;
            bool decreases = std::any_of(result.Stats.begin(), result.Stats.end(), IsDecrease);
            (decreases ? inHarmful : inSafe) = true;
        }
        if (inSafe) safe.push_back(answer);
        if (inHarmful) harmful.push_back(answer);
    }
    std::vector<const GameEventsAnswers*> dealt;
    auto dealtHas = [&dealt](int answerNum) {
        return std::any_of(dealt.begin(), dealt.end(), [answerNum](const auto* a) { return a->AnswerNum == answerNum; });
    };
    if (!safe.empty()) dealt.push_back(Pick(safe));
    if (!harmful.empty()) dealt.push_back(Pick(harmful));
    if (chance ? Draw(2) == 1 : _game->random.Value() > 0.5f) {
        std::vector<const GameEventsAnswers*> rest;
        for (const auto* a : harmful)
            if (!dealtHas(a->AnswerNum)) rest.push_back(a);
        if (!rest.empty()) dealt.push_back(Pick(rest));
    }
    // Three cards are the least a screen has; a smaller screen keeps what fits.
    if (dealt.size() > cards) dealt.resize(cards);
    gm.AswersCount = static_cast<int>(dealt.size());
    // Fisher-Yates through the game's random source, so a seed fixes the order.
    for (int i = static_cast<int>(dealt.size()) - 1; i >= 1; --i)
        std::swap(dealt[static_cast<std::size_t>(_game->random.Range(0, i + 1))], dealt[static_cast<std::size_t>(i)]);
    SetActiveResults(dealt, out.errors);
    out.answers = std::move(dealt);
}

DealtEvent EventFlow::Deal(std::size_t cards) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    DealtEvent out;
    out.kind = Shown();
    out.eventNum = ShownEventNum();
    const GameEvents* event = ShownEvent();
    out.found = event != nullptr;
    if (!event) {
        // Reached only through a transition that began before the event went missing.
        gm.AswersCount = 0;
        gm.AnswerBigCard = false;
    } else if (out.kind == ShownKind::Battle) {
        DealBattle(*event, cards, out);
    } else {
        DealStory(*event, out.eventNum, out.kind == ShownKind::Story, cards, out);
    }

    // Background carry-over: an event without a location keeps (and saves) the one before; a
    // restored game's inherited background is taken once.
    int location = out.location;
    gm.CurrentFonNum = (location < 1 && _oldLocation >= 1) ? _oldLocation : 0;
    if (location < 1 && nodes.CurrentFonNum >= 1) {
        location = nodes.CurrentFonNum;
        nodes.CurrentFonNum = 0;
    }
    out.location = location;
    _oldLocation = location;
    return out;
}

// [SECTION] Choosing

bool EventFlow::Skipped(const NewStatScript& step) const {
    const auto& nodes = _game->storage.Nodes;
    int v = step.Arg(0);
    switch (step.Key) {
        case GameManager::STAT_ITEM_ADD:
            return Has(nodes.Items, v);
        case GameManager::STAT_ITEM_REMOVE:
            return !Has(nodes.Items, v);
        case GameManager::STAT_SKILL_ADD:
            return Has(nodes.Skills, v);
        case GameManager::STAT_SKILL_REMOVE:
            return !Has(nodes.Skills, v);
        case GameManager::STAT_TITLE_ADD:
            return Has(_game->storage.NodesData.Titles, v);
        default:
            return false;
    }
}

bool EventFlow::CompletesGain(const OrderedMap<int, int>& needed, int num) const {
    const int* need = needed.find(num);
    int gains = need ? *need : 0;
    const int* counted = _game->storage.Nodes.StatsProgress.find(num);
    if (gains < 2 && !counted) return true;
    return counted && *counted + 1 >= gains;
}

void EventFlow::RecordSeen(const GameEventsAnswerResults& result) {
    auto& nodes = _game->storage.Nodes;
    auto& profile = _game->storage.NodesData;
    if (Has(nodes.OpenedResults, result.ResultNum)) return;
    nodes.OpenedResults.push_back(result.ResultNum);
    if (!Has(profile.OpenedResults, result.ResultNum)) profile.OpenedResults.push_back(result.ResultNum);
}

Outcome EventFlow::Choose(int eventNum, const GameEventsAnswerResults& result, std::size_t iconSlots) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    auto& profile = _game->storage.NodesData;
    Outcome out;
    out.result = &result;
    gm.HoveredCardNum = -1;

    // The item or skill that made the answer possible.
    auto usedBy = [&](int key, const std::vector<int>& held) -> int {
        for (const auto& group : result.Conditions)
            for (const auto& step : group)
                if (step.Key == key && Has(held, step.Arg(0))) return step.Arg(0);
        return 0;
    };
    if (int item = usedBy(GameManager::STAT_ITEM_NEED, nodes.Items)) {
        out.usedItemType = GameManager::STAT_ITEM_NEED;
        out.usedItemNum = item;
    } else if (int skill = usedBy(GameManager::STAT_SKILL_NEED, nodes.Skills)) {
        out.usedItemType = GameManager::STAT_SKILL_NEED;
        out.usedItemNum = skill;
    }

    // Battle results are never recorded as seen, and a battle does not move the story.
    const bool battle = gm.BattleEventNum > 0;
    if (!battle) {
        RecordSeen(result);
        if (gm.RandomEventNums.empty()) {
            gm.TestPreviousEvents.push_back(gm.CurrentEventNum);
            gm.PreviousEventNum = gm.CurrentEventNum;
            gm.CurrentEventNum = result.NextEventNum;
        } else {
            gm.PreviousRandomEventNum = gm.RandomEventNums.back();
            auto it = std::find(gm.RandomEventNums.begin(), gm.RandomEventNums.end(), gm.PreviousRandomEventNum);
            gm.RandomEventNums.erase(it);
            if (result.NextEventNum > 0) gm.RandomEventNums.push_back(result.NextEventNum);
        }
    }
    gm.BattleEventNum = 0;

    // The result text is keyed by the event and the result, not by the answer.
    const std::string resultKey = keys::Result(eventNum, result.ResultNum);
    out.hasResult = containsLocalizationKey(gm.LocalizeText, resultKey);
    const bool music = GameController::HasMusicStat(result.Stats);
    const bool toMap =
        std::any_of(result.Stats.begin(), result.Stats.end(), [](const auto& s) { return s.Key == GameManager::STAT_TO_MAP; });

    if (!out.hasResult && toMap) {
        // Straight to the map: no face to build, no card to turn, no stop on death.
        out.straightToMap = true;
        for (const auto& step : result.Stats)
            if (!Skipped(step)) GameController::SetStat(*_game, step.Key, Args(step));
        if (music) GameController::MusicSort(*_game);
        if (gm.OpenMap) {
            LeaveForMap();
            out.leftForMap = true;
        }
    } else {
        if (out.hasResult) out.resultKey = resultKey;
        bool firstLine = true;
        auto icon = [&](std::string picture, bool crossed, const NewStatScript& step) {
            if (out.icons.size() >= iconSlots) {
                // More icons than slots is a content fault; the effect still applies.
                _game->log.Error("Результат " + std::to_string(result.ResultNum) + " показывает больше значков, чем есть мест на карте");
                return;
            }
            // The label is judged before the step is applied, like every effect text.
            out.icons.push_back({std::move(picture), crossed, GameController::GetStatText(*_game, step.Key, Args(step)).value_or("")});
            out.hasResult = true;
        };
        for (const auto& step : result.Stats) {
            if (Skipped(step)) continue;
            int v = step.Arg(0);
            switch (step.Key) {
                case GameManager::STAT_ITEM_ADD:
                    icon(keys::Item(v), false, step);
                    break;
                case GameManager::STAT_ITEM_REMOVE:
                    icon(keys::Item(v), true, step);
                    break;
                case GameManager::STAT_SKILL_ADD:
                    if (CompletesGain(gm.SkillsText, v)) icon(keys::Skill(v), false, step);
                    break;
                case GameManager::STAT_TITLE_ADD:
                    if (CompletesGain(gm.TitlesText, v)) icon(keys::Title(v), false, step);
                    break;
                case GameManager::STAT_SKILL_REMOVE:
                    icon(keys::Skill(v), true, step);
                    break;
                default:
                    if (auto line = GameController::GetStatText(*_game, step.Key, Args(step))) {
                        if (firstLine) out.lines += "\r\n";
                        out.lines += *line;
                        firstLine = false;
                    }
                    break;
            }
            GameController::SetStat(*_game, step.Key, Args(step));
            // A death stops the walk: the steps after it are neither shown nor applied.
            if (gm.IsDeath && !nodes.Immortal) break;
        }
        if (music) GameController::MusicSort(*_game);
        out.deathShown = gm.IsDeath && !nodes.Immortal;
        if (out.deathShown) {
            if (profile.DieCount <= 999) {
                profile.DieCount += 1;
                _game->storage.SaveProfile();
            }
            // The death mark is the whole face.
            out.icons.clear();
            out.hasResult = true;
        }
    }

    if (gm.AutoSave) {
        gm.AutoSave = false;
        _game->storage.SaveGame(nodes, false);
    }
    return out;
}

ResolvedBigCard EventFlow::ResolveBigCard(const GameEventsAnswers* answer) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    ResolvedBigCard out;
    const GameEventsAnswerResults* result = &EmptyResult();
    if (answer) {
        const auto& results = answer->GameEventsAnswerResultsText;
        if (!results.empty()) result = &results.front();
        int count = 0;
        for (const auto& r : results)
            if (GameController::CheckStat(*_game, r.Conditions)) {
                if (count == 0) result = &r;
                ++count;
            }
        if (count == 0)
            out.error = Report(ContentErrorKind::NoResult, answer->AnswerNum);
        else if (count > 1)
            out.error = Report(ContentErrorKind::SeveralResults, answer->AnswerNum);
    }
    out.result = result;

    if (gm.BattleEventNum <= 0) RecordSeen(*result);
    gm.BattleEventNum = 0;
    gm.TestPreviousEvents.push_back(gm.CurrentEventNum);
    gm.PreviousEventNum = gm.CurrentEventNum;
    gm.CurrentEventNum = result->NextEventNum;

    // The big card has no face to show a gain on, so a gain is applied even when the hero has it
    // already (a known skill keeps counting); removing what the hero lacks and a title already
    // earned are passed over, as on a card.
    bool music = false;
    for (const auto& step : result->Stats) {
        int v = step.Arg(0);
        if (step.Key == GameManager::STAT_ITEM_REMOVE && !Has(nodes.Items, v)) continue;
        if (step.Key == GameManager::STAT_SKILL_REMOVE && !Has(nodes.Skills, v)) continue;
        if (step.Key == GameManager::STAT_TITLE_ADD && Has(_game->storage.NodesData.Titles, v)) continue;
        GameController::SetStat(*_game, step.Key, Args(step));
        music = music || step.Key == GameManager::STAT_REMOVE_ALL_MUSIC || step.Key == GameManager::STAT_ADD_MUSIC;
    }
    if (music) GameController::MusicSort(*_game);
    return out;
}

// [SECTION] Where next leads

Destination EventFlow::WhereNext(bool deathScreenShown) const {
    const auto& gm = _game->gm;
    if (GameController::IsDead(*_game)) return deathScreenShown ? Destination::Restart : Destination::DeathScreen;
    if (gm.ChapterEndNum > 0) return Destination::ChapterEnd;
    if (gm.InfoTextNum > 0) return Destination::InfoText;
    if (gm.GameFinalNum > 0) return Destination::GameFinal;
    if (gm.OpenMap) return Destination::Map;
    return Destination::NextEvent;
}

void EventFlow::Restart() {
    _game->storage.Nodes.AddDeath();
    GameController::ResetSettings(*_game, false, _game->gm.LastSaveNum);
}

void EventFlow::RestartFromButton() { GameController::ResetSettings(*_game, false, 0); }

void EventFlow::SnapshotNewPaths() {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    if (gm.MapType == MapTypes::ChapterMapWithSaves) {
        // A snapshot keeps the characteristics as the chapter ends, not as its last event began.
        nodes.Parameters = gm.Parameters;
        for (int path : nodes.NewOpenedPaths) {
            const Paths* record = gm.PathsText.find(path);
            if (!record || !GameController::CheckStat(*_game, record->Conditions)) continue;
            if (!Has(nodes.OpenedPaths, path)) nodes.OpenedPaths.push_back(path);
            NodesV2 snapshot(nodes, false, true);
            if (NodesV2* existing = nodes.PathData.find(path))
                *existing = std::move(snapshot);
            else
                nodes.PathData.insert(path, std::move(snapshot));
            nodes.LastPath = path;
        }
        nodes.NewOpenedPaths.clear();
    }
}

void EventFlow::LeaveForMap() {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    gm.GameProcess = false;
    nodes.FlagProgressData.clear();
    SnapshotNewPaths();
    _game->storage.SaveGame(nodes, true);
    // On a chapter map the player has to pick a path: there is no way back to this event.
    if (IsChapterMap(gm.MapType)) _game->screenCalls->SetMapReturnButton(false);
    _game->screenCalls->FadeToMap();
}

void EventFlow::EnterMapPoint() {
    auto& gm = _game->gm;
    gm.IsCheckpoint = false;
    _game->storage.SaveGame(_game->storage.Nodes, false);
    _game->screenCalls->ShowGameScreen();
    GameController::ResetSettings(*_game, true, 0);
    if (gm.InfoTextNum > 0) _game->screenCalls->ShowInfoText();
}

void EventFlow::ApplyChapterPoint(int path) {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    if (gm.MapType == MapTypes::ChapterMapWithSaves && GameController::RestorePathSnapshot(*_game, path) && onSnapshotRestored)
        onSnapshotRestored(path);
    nodes.LastPath = path;
    gm.IsCheckpoint = false;
    gm.CheckpointEventNum = 0;
    _game->screenCalls->ShowGameScreen();
    GameController::ResetSettings(*_game, true, 0);
    if (gm.InfoTextNum > 0) _game->screenCalls->ShowInfoText();
}

void EventFlow::CloseInfoText() {
    _game->gm.InfoTextNum = 0;
    _game->screenCalls->ShowGameScreen();
    _game->screenCalls->SetEvent(true, false);
}

void EventFlow::CloseChapterEnd() {
    auto& gm = _game->gm;
    auto& nodes = _game->storage.Nodes;
    if (nodes.NewMapPath > 0) {
        nodes.LastPath = nodes.NewMapPath;
        nodes.NewMapPath = 0;
    }
    // A chapter end that leads to the map makes the chapters it opened choosable there, as
    // leaving for the map from an event does.
    if (gm.OpenMap) SnapshotNewPaths();
    _game->storage.SaveGame(nodes, true);
    gm.ChapterEndNum = 0;
    if (gm.OpenMap) {
        if (IsChapterMap(gm.MapType)) _game->screenCalls->SetMapReturnButton(false);
        _game->screenCalls->ShowMapScreen();
    } else {
        _game->screenCalls->ShowGameScreen();
        GameController::ResetSettings(*_game, true, 0);
    }
}

void EventFlow::RecordFinal() {
    auto& profile = _game->storage.NodesData;
    if (Has(profile.OpenedFinals, _game->gm.GameFinalNum)) return;
    profile.OpenedFinals.push_back(_game->gm.GameFinalNum);
    _game->storage.SaveProfile();
}

void EventFlow::JumpTo(int event) {
    auto& gm = _game->gm;
    gm.RandomEventNums.clear();
    gm.BattleEventNum = 0;
    gm.BattleEvent = false;
    gm.CurrentEventNum = event;
}

}  // namespace qm
