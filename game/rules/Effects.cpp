// Effect application: what one effect step does to the game state, the live progress record and
// the profile, and what it asks the screens to show (through Game::screenCalls).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "game/Game.h"
#include "game/rules/GameController.h"
#include "game/rules/Opcodes.h"
#include "game/rules/StepChecks.h"

namespace qm {

namespace {

using GM = GameManager;
using rules::StepKind;

// [SECTION] Small helpers.

bool Contains(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }

// Removes the first copy, as the records' lists may hold duplicates read from old saves.
bool RemoveFirst(std::vector<int>& list, int x) {
    auto it = std::find(list.begin(), list.end(), x);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void AddUnique(std::vector<int>& list, int x) {
    if (!Contains(list, x)) list.push_back(x);
}

// Content numbers things from 1 where the records count from 0; the smallest int has no
// predecessor and stays as it is rather than overflow.
int FromOneBased(int x) { return x > std::numeric_limits<int>::min() ? x - 1 : x; }

int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Counter maps start a missing counter at 0 before the change.
void AddToCounter(OrderedMap<int, int>& counters, int key, int delta) {
    int& c = counters[key];
    c = Saturate(static_cast<std::int64_t>(c) + delta);
}

void Report(Game& game, int opcode, const std::string& what) { rules::ReportStep(game.log, StepKind::Effect, opcode, what); }

// A time in whole seconds held to 0..MaxPauseSeconds, reported when it is outside: a pause the
// content made years long would leave the player before a black screen for good.
float PauseTime(Game& game, int opcode, const char* what, int seconds) {
    const int held = std::clamp(seconds, 0, GameController::MaxPauseSeconds);
    if (held != seconds)
        game.log.Error(fmt::format("Effect {} ({}): {} of {} s is outside 0..{} s; {} s is used", opcode, GM::StatName(opcode), what,
                                   seconds, GameController::MaxPauseSeconds, held));
    return static_cast<float>(held);
}

// [SECTION] Characteristics.

// The characteristics table row of k, reported when missing: without it a characteristic has no
// start value and no death rule.
const Characteristics* CharacteristicRow(Game& game, int opcode, int k) {
    const Characteristics* row = game.gm.CharacteristicsText.find(k);
    if (!row) Report(game, opcode, fmt::format("characteristic {} has no start value (no row in the characteristics table)", k));
    return row;
}

void CharacteristicAdd(Game& game, int k, int d) {
    int* value = rules::FindCharacteristic(game.gm, &game.log, StepKind::Effect, GM::STAT_CHARACTERISTICS_ADD, k);
    if (!value) return;
    const Characteristics* row = CharacteristicRow(game, GM::STAT_CHARACTERISTICS_ADD, k);
    if (!row) return;
    NodesV2& nodes = game.storage.Nodes;
    // A characteristic starts at its start value the first time the story touches it.
    if (!Contains(nodes.VisibleParameters, k)) {
        nodes.VisibleParameters.push_back(k);
        *value = row->StartValue;
    }
    // No upper bound; 64-bit so that a large change cannot overflow.
    *value = Saturate(std::max<std::int64_t>(0, static_cast<std::int64_t>(*value) + d));
    // Assigned on every change, so within one list the last characteristic change decides.
    game.gm.IsDeath = *value == 0 && row->IsDeath == 1;
    if (const auto* jumps = nodes.EventNumChangeWhenCharacteristicX.find(k))
        if (const int* event = jumps->find(*value)) game.gm.CurrentEventNum = *event;
    game.screenCalls->UpdateParameters();
}

void ParameterShow(Game& game, int k) {
    NodesV2& nodes = game.storage.Nodes;
    if (Contains(nodes.VisibleParameters, k)) return;
    int* value = rules::FindCharacteristic(game.gm, &game.log, StepKind::Effect, GM::STAT_PARAMETER_SHOW, k);
    if (!value) return;
    const Characteristics* row = CharacteristicRow(game, GM::STAT_PARAMETER_SHOW, k);
    if (!row) return;
    nodes.VisibleParameters.push_back(k);
    *value = row->StartValue;
    game.screenCalls->UpdateParameters();
}

// Raises to at least v (v >= 1) or caps at |v| (v < 0); v = 0 changes nothing.
void CharacteristicRestoredTo(Game& game, int k, int v) {
    int* value = rules::FindCharacteristic(game.gm, &game.log, StepKind::Effect, GM::STAT_CHARACTERISTIC_RESTORED_TO_X, k);
    if (!value) return;
    if (v >= 1 && *value < v) *value = v;
    const std::int64_t cap = -static_cast<std::int64_t>(v);
    if (v < 0 && *value > cap) *value = Saturate(cap);
    game.screenCalls->UpdateParameters();
}

// [SECTION] Inventory and progress counters.

void SkillAdd(Game& game, int skill) {
    const int* needed = game.gm.SkillsText.find(skill);
    if (!needed) {
        Report(game, GM::STAT_SKILL_ADD, fmt::format("skill {} is not in the skills table", skill));
        return;
    }
    NodesV2& nodes = game.storage.Nodes;
    AddToCounter(nodes.StatsProgress, skill, 1);
    // A skill already known keeps counting; only the first learning is announced.
    if (Contains(nodes.Skills, skill)) return;
    if (*nodes.StatsProgress.find(skill) < *needed) return;
    nodes.StatsProgress.erase(skill);
    nodes.Skills.push_back(skill);
    game.screenCalls->AddSkill(skill);
    game.screenCalls->BookNewRecord(BookTabs::Skills, skill);
}

// Titles belong to the profile, so one earned in any game is never counted again.
void TitleAdd(Game& game, int title) {
    const int* needed = game.gm.TitlesText.find(title);
    if (!needed) {
        Report(game, GM::STAT_TITLE_ADD, fmt::format("title {} is not in the titles table", title));
        return;
    }
    NodesV2& nodes = game.storage.Nodes;
    NodesDataV1& profile = game.storage.NodesData;
    if (Contains(profile.Titles, title)) {
        nodes.StatsProgress.erase(title);
        return;
    }
    AddToCounter(nodes.StatsProgress, title, 1);
    if (*nodes.StatsProgress.find(title) < *needed) return;
    nodes.StatsProgress.erase(title);
    profile.Titles.push_back(title);
    profile.LastTitle = title;
    game.screenCalls->BookNewRecord(BookTabs::Titles, title);
    game.screenCalls->SaveProfile();
}

// [SECTION] Maps.

void OpenedPath(Game& game, int path) {
    NodesV2& nodes = game.storage.Nodes;
    switch (game.gm.MapType) {
        case MapTypes::ChapterMapWithSaves:
            AddUnique(nodes.NewOpenedPaths, path);
            return;
        case MapTypes::MovingPointsMap: {
            if (Contains(nodes.OpenedPaths, path)) return;
            const Paths* row = game.gm.PathsText.find(path);
            if (!row || !GameController::CheckStat(game, row->Conditions)) return;
            nodes.OpenedPaths.push_back(path);
            nodes.NewOpenedPaths.push_back(path);
            return;
        }
        case MapTypes::ChapterMap:
            return;
    }
}

void ClosedPath(Game& game, int path) {
    NodesV2& nodes = game.storage.Nodes;
    if (!RemoveFirst(nodes.OpenedPaths, path)) return;
    if (game.gm.MapType != MapTypes::MovingPointsMap) return;
    // A path opened and closed within one chapter leaves no trace for the paths panel.
    if (!RemoveFirst(nodes.NewOpenedPaths, path)) nodes.NewClosedPaths.push_back(path);
}

// [SECTION] Heroes and checkpoint.

void HeroChange(Game& game, int x) {
    const auto [hero, picture] = opcodes::HeroPicture::Decode(x);
    auto& changes = game.storage.Nodes.HeroChange;
    // The same change twice undoes it.
    if (const int* current = changes.find(hero); current && *current == picture)
        changes.erase(hero);
    else
        changes.set(hero, picture);
}

void HeroDescriptionAdd(Game& game, int x) {
    const auto [hero, part] = opcodes::HeroDescriptionPart::Decode(x);
    NodesV2& nodes = game.storage.Nodes;
    AddUnique(nodes.Characters, hero);  // the hero counts as met
    std::vector<int>& parts = nodes.HeroNewDescription[hero];
    if (Contains(parts, part)) return;
    parts.push_back(part);
    game.screenCalls->BookNewRecord(BookTabs::Heroes, hero);
}

void HeroDescriptionRemove(Game& game, int x) {
    const auto [hero, part] = opcodes::HeroDescriptionPart::Decode(x);
    NodesV2& nodes = game.storage.Nodes;
    std::vector<int>* parts = nodes.HeroNewDescription.find(hero);
    if (!parts) return;
    RemoveFirst(*parts, part);
    if (!parts->empty()) return;
    nodes.HeroNewDescription.erase(hero);
    RemoveFirst(nodes.Characters, hero);
}

// Decision: the checkpoint record's counters are a copy of the live record's, taken now. Sharing
// the one map between both records would keep counters changed after the checkpoint changed
// after a return to it, but records are values whose copies never alias, so carrying the
// counters across a return is the storage controller's checkpoint overlay's job: it holds both
// records at that moment.
void Checkpoint(Game& game, int x) {
    GameManager& gm = game.gm;
    gm.IsCheckpoint = x == 1;
    if (!gm.IsCheckpoint) {
        gm.CheckpointEventNum = 0;
        return;
    }
    if (gm.CheckpointEventNum == gm.CurrentEventNum) return;  // one record per event
    gm.CheckpointEventNum = gm.CurrentEventNum;
    const NodesV2& nodes = game.storage.Nodes;
    NodesV2 record;
    record.Items = nodes.Items;
    record.Skills = nodes.Skills;
    record.Parameters = gm.Parameters;
    record.StatsProgress = nodes.StatsProgress;
    // A return to the checkpoint replaces these lists of the reloaded game with the checkpoint's
    // own. Left empty here, a hero coming back would have no characteristics on show, would have
    // forgotten every hero met, and the map would lose its opened gates and buildings and the
    // music queue: they are what the hero had at the checkpoint.
    record.VisibleParameters = nodes.VisibleParameters;
    record.Characters = nodes.Characters;
    record.MapActiveBuildings = nodes.MapActiveBuildings;
    record.OpenedGates = nodes.OpenedGates;
    record.Music = nodes.Music;
    // The slot a return reloads may have been saved in another chapter (a chapter replayed from
    // the map reloads the one saved when the map opened): the return must come back on the path
    // and chapter the checkpoint was reached in, or a later restart starts the wrong chapter.
    record.LastPath = nodes.LastPath;
    record.SavesData->ChapterNum = gm.ChapterNum;
    record.SavesData->LastPath = nodes.LastPath;
    game.storage.CheckpointNodes = std::move(record);
}

// [SECTION] Game21.

struct CardCounts {
    std::unordered_map<int, int> copies;

    void Add(const std::vector<int>& hand) {
        for (int card : hand) ++copies[card];
    }
    int Of(int card) const {
        auto it = copies.find(card);
        return it == copies.end() ? 0 : it->second;
    }
    // Whether some value in [min, max) has fewer than the allowed copies, counted without walking
    // the range (a range from bad content may be wide).
    bool AnyLeft(int min, int max) const {
        std::int64_t used = 0;
        for (const auto& [card, n] : copies)
            if (card >= min && card < max && n >= GameController::Game21CardCopies) ++used;
        return static_cast<std::int64_t>(max) - min > used;
    }
};

std::int64_t Score(const std::vector<int>& hand) {
    std::int64_t score = 0;
    for (int card : hand) score += card;
    return score;
}

std::string CardRange(int min, int max) { return fmt::format("{}..{}", min, static_cast<std::int64_t>(max) - 1); }

// One card no hand holds too often, drawn by rejection as a dealt deck would give it. The caller
// has made sure that such a card exists, so the loop ends.
int DrawCard(Game& game, const CardCounts& counts, int min, int max) {
    int card;
    do card = game.random.Range(min, max);
    while (counts.Of(card) >= GameController::Game21CardCopies);
    return card;
}

void Game21PlayerDraw(Game& game, int x) {
    GameManager& gm = game.gm;
    const opcodes::Game21Cards cards = opcodes::Game21Cards::Decode(x);
    gm.Game21MinCardNum = cards.lowestCard;
    gm.Game21MaxCardNum = cards.highestCard + 1;  // the range is kept with its end one past the highest card
    const int min = gm.Game21MinCardNum;
    const int max = gm.Game21MaxCardNum;
    CardCounts counts;
    counts.Add(gm.Game21PlayerCards);  // the player's copies count within the player's hand only
    if (!counts.AnyLeft(min, max)) {
        Report(game, GM::STAT_GAME_21_ADD_CARD,
               max <= min ? fmt::format("card range {} from argument {} is empty", CardRange(min, max), x)
                          : fmt::format("every card in {} from argument {} already has {} copies in the player's hand", CardRange(min, max),
                                        x, GameController::Game21CardCopies));
        return;
    }
    gm.Game21PlayerCards.push_back(DrawCard(game, counts, min, max));
    if (Score(gm.Game21PlayerCards) >= 22) gm.Game21Win = false;  // bust
}

// The dealer draws until reaching the player's score. It wins by reaching it without going over
// 21, so ties go to the dealer; a dealer that busts, or that had to stop early because the deck
// is faulty, leaves the player's standing as it was.
void Game21DealerPlay(Game& game) {
    GameManager& gm = game.gm;
    const int min = gm.Game21MinCardNum;
    const int max = gm.Game21MaxCardNum;
    const std::int64_t player = Score(gm.Game21PlayerCards);
    if (max > min && min <= 0) {
        // Cards worth nothing or less might never bring the dealer to the player's score.
        Report(game, GM::STAT_GAME_21_ADD_CARD,
               fmt::format("the dealer's card range {} holds zero or negative values, so the dealer does not draw", CardRange(min, max)));
    } else {
        CardCounts counts;  // the dealer's copies count across both hands
        counts.Add(gm.Game21PlayerCards);
        counts.Add(gm.Game21EnemyCards);
        do {
            if (!counts.AnyLeft(min, max)) {
                Report(game, GM::STAT_GAME_21_ADD_CARD,
                       max <= min ? fmt::format("card range {} is empty, so the dealer stops drawing", CardRange(min, max))
                                  : fmt::format("every card in {} already has {} copies in the two hands, so the dealer stops drawing",
                                                CardRange(min, max), GameController::Game21CardCopies));
                break;
            }
            const int card = DrawCard(game, counts, min, max);
            gm.Game21EnemyCards.push_back(card);
            ++counts.copies[card];
        } while (Score(gm.Game21EnemyCards) < player);
    }
    const std::int64_t dealer = Score(gm.Game21EnemyCards);
    if (dealer > 21 || dealer < player) return;
    gm.Game21Win = false;
}

void Game21Start(Game& game, int x) {
    GameManager& gm = game.gm;
    gm.Game21 = x == 1;
    if (!gm.Game21) return;
    // The random event that started the duel may be drawn again. A duel started outside a random
    // series has nothing to give back.
    auto& finished = game.storage.Nodes.FinishedRandomEvents;
    if (!finished.empty()) finished.pop_back();
    gm.Game21Win = true;
    gm.Game21PlayerCards.clear();
    gm.Game21EnemyCards.clear();
}

}  // namespace

// [SECTION] Dispatcher.

void GameController::SetStat(Game& game, int parameter, const std::vector<int>& parameterValue) {
    if (parameter == GM::STAT_NO_EFFECT) return;  // accepted and silent
    if (!GM::IsEffectStat(parameter)) {
        game.log.Error("Тип " + std::to_string(parameter) + " не забит в SetStat");
        return;
    }
    if (!rules::HasArgs(&game.log, StepKind::Effect, parameter, parameterValue)) return;

    GameManager& gm = game.gm;
    NodesV2& nodes = game.storage.Nodes;
    GameScreenCalls& screen = *game.screenCalls;
    const int x = parameterValue.empty() ? 0 : parameterValue[0];
    const int y = parameterValue.size() > 1 ? parameterValue[1] : 0;

    switch (parameter) {
        // Characteristics.
        case GM::STAT_CHARACTERISTICS_ADD:
            CharacteristicAdd(game, x, y);
            break;
        case GM::STAT_PARAMETER_SHOW:
            ParameterShow(game, x);
            break;
        case GM::STAT_CHARACTERISTIC_RESTORED_TO_X:
            CharacteristicRestoredTo(game, x, y);
            break;
        case GM::STAT_DEATH_TEXT_NUMS: {
            const opcodes::DeathTextRange texts = opcodes::DeathTextRange::Decode(x);
            nodes.NewDeathTextNums.set(texts.characteristic, NewStatScript(texts.firstText, {texts.lastText}));
            break;
        }
        case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X: {
            const opcodes::CharacteristicJump jump = opcodes::CharacteristicJump::Decode(x);
            nodes.EventNumChangeWhenCharacteristicX[jump.characteristic].set(jump.value, jump.event);
            break;
        }

        // Items, skills, titles, statuses.
        case GM::STAT_ITEM_ADD:
            if (Contains(nodes.Items, x)) break;
            nodes.Items.push_back(x);
            screen.AddItem(x);
            screen.BookNewRecord(BookTabs::Items, x);
            break;
        case GM::STAT_ITEM_REMOVE:
            if (RemoveFirst(nodes.Items, x)) screen.RemoveItem(x);
            break;
        case GM::STAT_SKILL_ADD:
            SkillAdd(game, x);
            break;
        case GM::STAT_SKILL_REMOVE:
            if (RemoveFirst(nodes.Skills, x)) screen.RemoveSkill(x);
            break;
        case GM::STAT_TITLE_ADD:
            TitleAdd(game, x);
            break;
        case GM::STAT_STATUS_ADD:
            AddToCounter(nodes.StatsProgress, x, 1);
            break;
        case GM::STAT_STATUS_DECREASE:
            AddToCounter(nodes.StatsProgress, x, -1);
            break;
        case GM::STAT_STATUS_REMOVE:
            nodes.StatsProgress.erase(x);
            break;

        // Story flow.
        case GM::STAT_SOUND_PLAY:
            screen.PlaySound(FromOneBased(x), 1.0f);
            break;
        case GM::STAT_ADD_RANDOM_EVENT: {
            const opcodes::EventDraw draw = opcodes::EventDraw::Decode(x);
            gm.RandomEventsType = draw.eventType;
            gm.RandomEventsCount = Saturate(static_cast<std::int64_t>(gm.RandomEventsCount) + draw.count);
            break;
        }
        case GM::STAT_ADD_BATTLE_EVENT: {
            const opcodes::EventDraw draw = opcodes::EventDraw::Decode(x);
            gm.BattleEventType = draw.eventType;
            gm.BattleEventCount = draw.count;
            break;
        }
        case GM::STAT_TO_MAP:
            gm.OpenMap = true;
            break;
        case GM::STAT_PAUSE_BEFORE_EVENT:
            gm.PauseBeforeEvent = true;
            gm.PauseSeconds = PauseTime(game, parameter, "a pause", x);
            break;
        case GM::STAT_DARKNESS_BEFORE_EVENT: {
            const opcodes::DarknessFade fade = opcodes::DarknessFade::Decode(x);
            gm.DarknessBeforeEvent = true;
            gm.DarknessBeforeEventTime = PauseTime(game, parameter, "a fade", fade.fadeSeconds);
            gm.DarknessBeforeEventDelay = PauseTime(game, parameter, "a delay", fade.delaySeconds);
            break;
        }
        case GM::STAT_CHAPTER_NUM:
            gm.ChapterNum = x;
            break;
        case GM::STAT_CHAPTER_END:
            gm.ChapterEndNum = x;
            break;
        case GM::STAT_GAME_FINAL:
            gm.GameFinalNum = x;
            break;
        case GM::STAT_INFO_TEXT:
            gm.InfoTextNum = x;
            break;
        case GM::STAT_AUTOSAVE:
            gm.AutoSave = true;
            break;

        // Maps.
        case GM::STAT_OPENED_PATH:
            OpenedPath(game, x);
            break;
        case GM::STAT_CLOSED_PATH:
            ClosedPath(game, x);
            break;
        case GM::STAT_CURRENT_MAP:
            nodes.CurrentMapNum = FromOneBased(x);
            break;
        case GM::STAT_MAP_RANDOM_EVENT_TYPE: {
            const opcodes::MapRoadEvents road = opcodes::MapRoadEvents::Decode(x);
            nodes.MapRandomEventTypeNum.set(road.mapIndex, road.eventType);
            break;
        }
        case GM::STAT_ROAD_EVENTS_ACTIVE:
            nodes.RoadEventsActive = x == 1;
            break;
        case GM::STAT_MAP_BULDING_SHOW:
            AddUnique(nodes.MapActiveBuildings, x);
            break;
        case GM::STAT_MAP_BULDING_HIDE:
            RemoveFirst(nodes.MapActiveBuildings, x);
            break;
        case GM::STAT_MAP_GATE_OPEN:
            AddUnique(nodes.OpenedGates, x);
            break;
        case GM::STAT_MAP_GATE_CLOSE:
            RemoveFirst(nodes.OpenedGates, x);
            break;
        case GM::STAT_CURRENT_PATH:
            nodes.NewMapPath = x;
            break;
        case GM::STAT_PATH_START_EVENT_CHANGE: {
            const opcodes::PathStartEvent start = opcodes::PathStartEvent::Decode(x);
            nodes.PathStartEventChange.set(start.path, start.event);
            break;
        }
        case GM::STAT_HERO_MAP_FIGURE:
            nodes.HeroMapFigure = FromOneBased(x);
            break;

        // Heroes.
        case GM::STAT_HERO_CHANGE:
            HeroChange(game, x);
            break;
        case GM::STAT_HERO_DESCRIPTION_ADD:
            HeroDescriptionAdd(game, x);
            break;
        case GM::STAT_HERO_DESCRIPTION_REMOVE:
            HeroDescriptionRemove(game, x);
            break;
        case GM::STAT_HERO_IS_KNOWN: {
            const opcodes::HeroKnownState known = opcodes::HeroKnownState::Decode(x);
            nodes.HeroKnown.set(known.hero, known.state);
            break;
        }

        // Immortality and checkpoint.
        case GM::STAT_IMMORTAL:
            nodes.Immortal = x == 1;
            break;
        case GM::STAT_CHECKPOINT:
            Checkpoint(game, x);
            break;

        // Music.
        case GM::STAT_REMOVE_ALL_MUSIC:
            gm.MusicTracks.clear();
            break;
        case GM::STAT_ADD_MUSIC:
            gm.NewMusicTracks.push_back(FromOneBased(x));
            break;

        // Game21.
        case GM::STAT_GAME_21:
            Game21Start(game, x);
            break;
        case GM::STAT_GAME_21_ADD_CARD:
            if (x > 0)
                Game21PlayerDraw(game, x);
            else
                Game21DealerPlay(game);
            break;

        default:
            // Every effect opcode is handled above; a newly listed one is reported, not ignored.
            game.log.Error("Тип " + std::to_string(parameter) + " не забит в SetStat");
            break;
    }
}

bool GameController::HasMusicStat(const EffectList& stats) {
    return std::any_of(stats.begin(), stats.end(),
                       [](const NewStatScript& step) { return step.Key == GM::STAT_REMOVE_ALL_MUSIC || step.Key == GM::STAT_ADD_MUSIC; });
}

bool GameController::SetStats(Game& game, const EffectList& stats) {
    for (const auto& step : stats) SetStat(game, step.Key, step.Value);
    return HasMusicStat(stats);
}

}  // namespace qm
