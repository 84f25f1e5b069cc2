#include "app/check/TrapCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "app/check/RowIndex.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/rules/GameController.h"

namespace qm::app::check {
namespace {

using GM = GameManager;

bool Has(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }

std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : sep) + p;
    return out;
}

// Everything of the running game a step of the story can change and a later step can read. The
// tables stay put; a state is restored before each answer is tried.
struct PlayState {
    std::vector<int> Parameters, RandomEventNums, FinishedBattleEvents, ActiveResults, ActiveResultsNums, OpenedPaths, ClosedPaths;
    int CurrentEventNum = 0, PreviousEventNum = 0, PreviousRandomEventNum = 0, RandomEventsType = 0, RandomEventsCount = 0;
    int BattleEventNum = 0, BattleEventType = 0, BattleEventCount = 0, ChapterEndNum = 0, GameFinalNum = 0, InfoTextNum = 0;
    int CheckpointEventNum = 0, ChapterNum = 0, AswersCount = 0;
    bool BattleEvent = false, OpenMap = false, IsCheckpoint = false, IsDeath = false, Game21 = false, AnswerBigCard = false;
    bool PauseBeforeEvent = false, DarknessBeforeEvent = false, Game21Win = false;
    int Game21MinCardNum = 0, Game21MaxCardNum = 0;
    std::vector<int> Game21PlayerCards, Game21EnemyCards;
    NodesV2 Nodes;
    NodesDataV1 Profile;

    static PlayState Take(const Game& g) {
        const GM& gm = g.gm;
        PlayState s;
        s.Parameters = gm.Parameters;
        s.RandomEventNums = gm.RandomEventNums;
        s.FinishedBattleEvents = gm.FinishedBattleEvents;
        s.ActiveResults = gm.ActiveResults;
        s.ActiveResultsNums = gm.ActiveResultsNums;
        s.OpenedPaths = gm.OpenedPaths;
        s.ClosedPaths = gm.ClosedPaths;
        s.CurrentEventNum = gm.CurrentEventNum;
        s.PreviousEventNum = gm.PreviousEventNum;
        s.PreviousRandomEventNum = gm.PreviousRandomEventNum;
        s.RandomEventsType = gm.RandomEventsType;
        s.RandomEventsCount = gm.RandomEventsCount;
        s.BattleEventNum = gm.BattleEventNum;
        s.BattleEventType = gm.BattleEventType;
        s.BattleEventCount = gm.BattleEventCount;
        s.ChapterEndNum = gm.ChapterEndNum;
        s.GameFinalNum = gm.GameFinalNum;
        s.InfoTextNum = gm.InfoTextNum;
        s.CheckpointEventNum = gm.CheckpointEventNum;
        s.ChapterNum = gm.ChapterNum;
        s.AswersCount = gm.AswersCount;
        s.BattleEvent = gm.BattleEvent;
        s.OpenMap = gm.OpenMap;
        s.IsCheckpoint = gm.IsCheckpoint;
        s.IsDeath = gm.IsDeath;
        s.Game21 = gm.Game21;
        s.AnswerBigCard = gm.AnswerBigCard;
        s.PauseBeforeEvent = gm.PauseBeforeEvent;
        s.DarknessBeforeEvent = gm.DarknessBeforeEvent;
        s.Game21Win = gm.Game21Win;
        s.Game21MinCardNum = gm.Game21MinCardNum;
        s.Game21MaxCardNum = gm.Game21MaxCardNum;
        s.Game21PlayerCards = gm.Game21PlayerCards;
        s.Game21EnemyCards = gm.Game21EnemyCards;
        s.Nodes = g.storage.Nodes;
        s.Profile = g.storage.NodesData;
        return s;
    }

    void Put(Game& g) const {
        GM& gm = g.gm;
        gm.Parameters = Parameters;
        gm.RandomEventNums = RandomEventNums;
        gm.FinishedBattleEvents = FinishedBattleEvents;
        gm.ActiveResults = ActiveResults;
        gm.ActiveResultsNums = ActiveResultsNums;
        gm.OpenedPaths = OpenedPaths;
        gm.ClosedPaths = ClosedPaths;
        gm.CurrentEventNum = CurrentEventNum;
        gm.PreviousEventNum = PreviousEventNum;
        gm.PreviousRandomEventNum = PreviousRandomEventNum;
        gm.RandomEventsType = RandomEventsType;
        gm.RandomEventsCount = RandomEventsCount;
        gm.BattleEventNum = BattleEventNum;
        gm.BattleEventType = BattleEventType;
        gm.BattleEventCount = BattleEventCount;
        gm.ChapterEndNum = ChapterEndNum;
        gm.GameFinalNum = GameFinalNum;
        gm.InfoTextNum = InfoTextNum;
        gm.CheckpointEventNum = CheckpointEventNum;
        gm.ChapterNum = ChapterNum;
        gm.AswersCount = AswersCount;
        gm.BattleEvent = BattleEvent;
        gm.OpenMap = OpenMap;
        gm.IsCheckpoint = IsCheckpoint;
        gm.IsDeath = IsDeath;
        gm.Game21 = Game21;
        gm.AnswerBigCard = AnswerBigCard;
        gm.PauseBeforeEvent = PauseBeforeEvent;
        gm.DarknessBeforeEvent = DarknessBeforeEvent;
        gm.Game21Win = Game21Win;
        gm.Game21MinCardNum = Game21MinCardNum;
        gm.Game21MaxCardNum = Game21MaxCardNum;
        gm.Game21PlayerCards = Game21PlayerCards;
        gm.Game21EnemyCards = Game21EnemyCards;
        g.storage.Nodes = Nodes;
        g.storage.NodesData = Profile;
    }
};

// What one way from a state comes to.
enum class Way {
    Out,    // a checkpoint, chapter end, info text, final, map, or a search bound
    Death,  // every way from here ends in a death
    Loop,   // every way from here comes back to a state already on the way, without dying
};

struct Witness {
    std::vector<std::string> steps;  // "event 17, answer 1"
    int deadly = 0;                  // the characteristic that ran out
};

// Walks every outcome of the chance met in one step of the story, as a counter whose digits are
// the outcomes taken: each run takes the digits set so far and 0 for every draw beyond them,
// noting how many outcomes each draw had; Next moves to the following combination.
class ChanceWalk {
public:
    int Take(int outcomes) {
        if (_at == _taken.size()) {
            _taken.push_back(0);
            _outcomes.push_back(outcomes);
        }
        _outcomes[_at] = outcomes;
        return _taken[_at++];
    }
    // Readies the next combination; false when every one has been taken.
    bool Next() {
        _taken.resize(_at);
        _outcomes.resize(_at);
        _at = 0;
        while (!_taken.empty()) {
            if (_taken.back() + 1 < _outcomes.back()) {
                ++_taken.back();
                return true;
            }
            _taken.pop_back();
            _outcomes.pop_back();
        }
        return false;
    }

private:
    std::vector<int> _taken, _outcomes;
    std::size_t _at = 0;
};

// Chance is played against the player: a deal that kills counts, because the player cannot
// refuse it and a death deals it again from the same state. So a state chance can lead to death
// dies; a state all its chances lead out of goes out.
struct ChanceJoin {
    bool out = false, loop = false;
    std::optional<Witness> death;
    // Takes one outcome; true when the join is decided (a death).
    bool Add(Way way, Witness&& w) {
        if (way == Way::Death && !death) death = std::move(w);
        if (way == Way::Loop) loop = true;
        if (way == Way::Out) out = true;
        return death.has_value();
    }
    Way Result(Witness& witness) {
        if (death) {
            witness = std::move(*death);
            return Way::Death;
        }
        return loop ? Way::Loop : Way::Out;
    }
};

class Search {
public:
    Search(Game& game, TrapBounds bounds) : _g(game), _bounds(bounds) {}

    int steps = 0;
    bool cut = false;
    std::string cutBy;

    // Plays from the shown event of the state in the game (`origin`: the checkpoint it restarts
    // at, 0 for a path start).
    Way Play(int origin, Witness& witness) {
        _memo.clear();
        _onWay.clear();
        _origin = origin;
        return Event(0, witness);
    }

private:
    Game& _g;
    TrapBounds _bounds;
    int _origin = 0;
    std::unordered_map<std::string, Way> _memo;
    std::unordered_set<std::string> _onWay;

    std::string Key() const {
        const GM& gm = _g.gm;
        const NodesV2& n = _g.storage.Nodes;
        std::string k = fmt::format("{}|{}|{}|", gm.CurrentEventNum, fmt::join(gm.Parameters, ","), gm.PreviousEventNum);
        auto sorted = [](std::vector<int> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        k += fmt::format("{}|{}|{}|{}|", fmt::join(sorted(n.Items), ","), fmt::join(sorted(n.Skills), ","),
                         fmt::join(sorted(n.OpenedResults), ","), fmt::join(sorted(n.Characters), ","));
        for (const auto& [num, count] : n.StatsProgress) k += fmt::format("{}:{},", num, count);
        // The pending draws and the card duel decide what comes next as much as the story does.
        k += fmt::format("|b{}:{}:{}:{}:{}|r{}:{}:{}:{}:{}|g{}{}", gm.BattleEventNum, gm.BattleEventType, gm.BattleEventCount,
                         gm.BattleEvent, fmt::join(sorted(gm.FinishedBattleEvents), ","), fmt::join(gm.RandomEventNums, ","),
                         gm.RandomEventsType, gm.RandomEventsCount, gm.PreviousRandomEventNum,
                         fmt::join(sorted(n.FinishedRandomEvents), ","), gm.Game21, gm.Game21Win);
        return k;
    }

    bool OverBudget(int depth) {
        if (steps >= _bounds.maxSteps) {
            cut = true;
            cutBy = fmt::format("{} answers tried", _bounds.maxSteps);
            return true;
        }
        if (depth >= _bounds.maxDepth) {
            cut = true;
            if (cutBy.empty()) cutBy = fmt::format("ways of {} events", _bounds.maxDepth);
            return true;
        }
        return false;
    }

    // The next event starts: every battle or random event the draw can bring.
    Way Event(int depth, Witness& witness) {
        if (OverBudget(depth)) return Way::Out;
        EventFlow& flow = _g.flow;
        const PlayState before = PlayState::Take(_g);
        ChanceWalk walk;
        ChanceJoin join;
        do {
            before.Put(_g);
            flow.chance = [&walk](int outcomes) { return walk.Take(outcomes); };
            flow.Begin(false);
            flow.chance = nullptr;
            flow.TakeErrors();
            Witness w;
            const Way way = Started(depth, w);
            if (join.Add(way, std::move(w))) break;
        } while (walk.Next());
        return join.Result(witness);
    }

    // The shown event has started: every set of answers the deal can bring.
    Way Started(int depth, Witness& witness) {
        GM& gm = _g.gm;
        EventFlow& flow = _g.flow;
        if (!flow.ShownEvent()) return Way::Out;  // the missing event is the story checker's finding
        // A new checkpoint, or none: a death no longer returns here.
        if (_origin ? !gm.IsCheckpoint || gm.CheckpointEventNum != _origin : gm.IsCheckpoint) return Way::Out;

        const std::string key = Key();
        if (auto it = _memo.find(key); it != _memo.end()) {
            if (it->second == Way::Death) witness.steps.push_back(fmt::format("{} (as before)", Name()));
            return it->second;
        }
        if (_onWay.contains(key)) return Way::Loop;
        _onWay.insert(key);

        const PlayState before = PlayState::Take(_g);
        ChanceWalk walk;
        ChanceJoin join;
        bool loopMet = false;
        do {
            before.Put(_g);
            flow.chance = [&walk](int outcomes) { return walk.Take(outcomes); };
            DealtEvent dealt = flow.Deal(3);
            flow.chance = nullptr;
            flow.TakeErrors();
            Witness w;
            bool loop = false;
            const Way way = Dealt(depth, dealt, w, loop);
            loopMet = loopMet || loop;
            if (join.Add(way, std::move(w))) break;
        } while (walk.Next());
        const Way way = join.Result(witness);
        _onWay.erase(key);
        // A result that leaned on a loop back up the way holds only for this way.
        if (way == Way::Out || !loopMet) _memo[key] = way;
        return way;
    }

    std::string Name() const {
        const char* kind = "event";
        if (_g.flow.Shown() == ShownKind::Battle) kind = "battle event";
        if (_g.flow.Shown() == ShownKind::Random) kind = "random event";
        return fmt::format("{} {}", kind, _g.flow.ShownEventNum());
    }

    // The player's choice among the dealt answers: one way out is enough.
    Way Dealt(int depth, const DealtEvent& dealt, Witness& witness, bool& loopMet) {
        GM& gm = _g.gm;
        EventFlow& flow = _g.flow;
        if (dealt.answers.empty()) return Way::Out;  // a dead end is the story checker's finding
        const int eventNum = flow.ShownEventNum();
        const std::string name = Name();
        const PlayState before = PlayState::Take(_g);
        std::optional<Witness> firstDeath;
        for (std::size_t i = 0; i < dealt.answers.size(); ++i) {
            before.Put(_g);
            ++steps;
            const GameEventsAnswers* answer = dealt.answers[i];
            const GameEventsAnswerResults* result = nullptr;
            if (dealt.bigCard) {
                result = flow.ResolveBigCard(answer).result;
            } else if (i < gm.ActiveResults.size() && !answer->GameEventsAnswerResultsText.empty()) {
                result = &answer->GameEventsAnswerResultsText[static_cast<std::size_t>(gm.ActiveResults[i])];
            }
            flow.TakeErrors();
            if (!result) return Way::Out;  // an answer without results is the story checker's finding
            if (!dealt.bigCard) flow.Choose(eventNum, *result, 8);
            Witness w;
            w.steps.push_back(fmt::format("{}, answer {}", name, answer->AnswerNum));
            const Way next = AfterResult(depth, *result, w);
            if (next == Way::Out) return Way::Out;
            if (next == Way::Loop) loopMet = true;
            if (next == Way::Death && !firstDeath) firstDeath = std::move(w);
        }
        if (!firstDeath) return Way::Loop;
        witness = std::move(*firstDeath);
        return Way::Death;
    }

    // A result was applied. A card drawn in the duel (or the dealer's play) can leave the player
    // ahead or behind: the hands are not followed, the duel is taken as won or lost, whichever
    // chance makes worse.
    Way AfterResult(int depth, const GameEventsAnswerResults& result, Witness& witness) {
        GM& gm = _g.gm;
        const bool drew = gm.Game21 && std::any_of(result.Stats.begin(), result.Stats.end(),
                                                   [](const auto& s) { return s.Key == GM::STAT_GAME_21_ADD_CARD; });
        if (!drew) return Next(depth, witness);
        const PlayState before = PlayState::Take(_g);
        ChanceJoin join;
        for (bool win : {false, true}) {
            before.Put(_g);
            gm.Game21Win = win;
            Witness w = witness;
            w.steps.back() += win ? " (the duel won)" : " (the duel lost)";
            if (join.Add(Next(depth, w), std::move(w))) break;
        }
        return join.Result(witness);
    }

    Way Next(int depth, Witness& witness) {
        switch (_g.flow.WhereNext(false)) {
            case Destination::DeathScreen:
            case Destination::Restart:
                witness.deadly = GameController::DeathCharacteristic(_g);
                return Way::Death;
            case Destination::NextEvent: {
                Witness rest;
                const Way way = Event(depth + 1, rest);
                witness.steps.insert(witness.steps.end(), rest.steps.begin(), rest.steps.end());
                witness.deadly = rest.deadly;
                return way;
            }
            default:
                return Way::Out;
        }
    }
};

// Every effect list of the pack, with a visitor.
template <typename F>
void ForEachEffectList(const GM& gm, F&& f) {
    for (const auto& [num, event] : gm.GameEventsText) {
        f(event.Stats);
        for (const auto& [an, answer] : event.GameEventsAnswersText) {
            f(answer.Stats);
            for (const auto& result : answer.GameEventsAnswerResultsText) f(result.Stats);
        }
    }
    for (const auto& [num, path] : gm.PathsText) f(path.Stats);
}

bool TakesCheckpoint(const EffectList& stats) {
    return std::any_of(stats.begin(), stats.end(), [](const auto& s) { return s.Key == GM::STAT_CHECKPOINT && s.Arg(0) == 1; });
}

// The items (positive) and skills (negative) the choices reachable from `start` ask for, without
// passing another checkpoint, that some effect can give.
std::vector<int> HeldChoices(const GM& gm, int start, const std::set<int>& givenItems, const std::set<int>& givenSkills) {
    std::set<int> asked;
    std::set<int> seen;
    std::vector<int> todo{start};
    while (!todo.empty()) {
        int e = todo.back();
        todo.pop_back();
        if (!seen.insert(e).second) continue;
        const GameEvents* event = gm.GameEventsText.find(e);
        if (!event || (e != start && TakesCheckpoint(event->Stats))) continue;
        auto note = [&](const ConditionList& conditions) {
            for (const auto& group : conditions)
                for (const auto& step : group) {
                    int v = step.Arg(0);
                    if ((step.Key == GM::STAT_ITEM_NEED || step.Key == GM::STAT_ITEM_NO) && givenItems.contains(v)) asked.insert(v);
                    if ((step.Key == GM::STAT_SKILL_NEED || step.Key == GM::STAT_SKILL_NO) && givenSkills.contains(v)) asked.insert(-v);
                }
        };
        for (const auto& [an, answer] : event->GameEventsAnswersText) {
            note(answer.Conditions);
            for (const auto& result : answer.GameEventsAnswerResultsText) {
                note(result.Conditions);
                if (result.NextEventNum > 0) todo.push_back(result.NextEventNum);
            }
        }
    }
    return {asked.begin(), asked.end()};
}

std::string Describe(const GM& gm, const NodesV2& nodes) {
    std::vector<std::string> values;
    for (std::size_t c = 0; c < gm.Parameters.size(); ++c)
        if (Has(nodes.VisibleParameters, static_cast<int>(c) + 1)) values.push_back(fmt::format("{} = {}", c + 1, gm.Parameters[c]));
    auto list = [](const char* what, const std::vector<int>& v) {
        if (v.empty()) return fmt::format("no {}", what);
        return fmt::format("{} {}", what, fmt::join(v, ", "));
    };
    return fmt::format("characteristics {}, {}, {}", values.empty() ? "none" : Join(values, ", "), list("items", nodes.Items),
                       list("skills", nodes.Skills));
}

}  // namespace

void CheckTraps(const std::string& folder, const LoadedPack& loaded, Log& out, TrapBounds bounds) {
    // The search's own game: what it plays never reaches the pack's game or the disk.
    LoadedPack sandbox = LoadPack(folder);
    Game& g = *sandbox.game;
    MemoryPrefsStore prefs;
    g.storage.DeviceLocale = [] { return std::string("en_US.UTF-8"); };
    g.storage.Now = [] { return DateTime{2000, 1, 1, 0, 0, 0}; };
    g.storage.ReadSettings(sandbox.pack, g.log);
    g.storage.Connect(g.gm, g.lang, g.log, &prefs);
    g.storage.Awake();
    g.storage.Start();
    GM& gm = g.gm;
    const RowIndex rows(loaded.pack);

    std::set<int> givenItems, givenSkills, shown;
    std::vector<int> checkpoints;
    ForEachEffectList(gm, [&](const EffectList& stats) {
        for (const auto& s : stats) {
            if (s.Key == GM::STAT_ITEM_ADD) givenItems.insert(s.Arg(0));
            if (s.Key == GM::STAT_SKILL_ADD) givenSkills.insert(s.Arg(0));
            if (s.Key == GM::STAT_PARAMETER_SHOW) shown.insert(s.Arg(0));
        }
    });
    for (const auto& [num, event] : gm.GameEventsText)
        if (TakesCheckpoint(event.Stats)) checkpoints.push_back(num);

    std::vector<int> deadly;
    for (const auto& [c, record] : gm.CharacteristicsText)
        if (record.IsDeath == 1 && shown.contains(c)) deadly.push_back(c);

    // Deadly values, richest first, so the trap reported is the kindest state that still dies.
    std::vector<std::vector<int>> mixes{{}};
    for (std::size_t i = 0; i < deadly.size(); ++i) {
        std::vector<std::vector<int>> more;
        for (const auto& m : mixes)
            for (int v = 1; v <= bounds.lowValues; ++v) {
                more.push_back(m);
                more.back().push_back(v);
            }
        mixes = std::move(more);
    }
    std::stable_sort(mixes.begin(), mixes.end(), [](const auto& a, const auto& b) {
        int sa = 0, sb = 0;
        for (int v : a) sa += v;
        for (int v : b) sb += v;
        return sa > sb;
    });

    struct Start {
        int event = 0;  // a checkpoint event, or 0 for a path start
        int path = 0;
        SourceRow source;
    };
    std::vector<Start> starts;
    for (int e : checkpoints) starts.push_back({e, 0, gm.GameEventsText.find(e)->Source});
    // Without a checkpoint a death on a travel map reloads the last save and opens the map, so
    // the player can go elsewhere; on a chapter map it restarts the path.
    if (gm.MapType != MapTypes::MovingPointsMap)
        for (const auto& [p, path] : gm.PathsText)
            if (const GameEvents* e = gm.GameEventsText.find(path.EventNum)) starts.push_back({0, p, e->Source});

    for (const Start& start : starts) {
        const int firstEvent = start.event ? start.event : gm.PathsText.find(start.path)->EventNum;
        std::vector<int> held = HeldChoices(gm, firstEvent, givenItems, givenSkills);
        std::string heldCut;
        if (static_cast<int>(held.size()) > bounds.maxHeldChoices) {
            heldCut = fmt::format("only the first {} of the {} items and skills the choices ahead ask for were varied",
                                  bounds.maxHeldChoices, held.size());
            held.resize(static_cast<std::size_t>(bounds.maxHeldChoices));
        }
        Search search(g, bounds);
        std::optional<std::pair<std::string, Witness>> trap;
        for (unsigned mask = 0; mask < (1u << held.size()) && !trap && !search.cut; ++mask) {
            for (const auto& mix : mixes) {
                g.storage.SaveGameCreate(false);
                NodesV2& nodes = g.storage.Nodes;
                nodes.VisibleParameters.assign(shown.begin(), shown.end());
                gm.Parameters.assign(gm.CharacteristicsText.size(), 0);
                for (const auto& [c, record] : gm.CharacteristicsText)
                    if (c >= 1 && static_cast<std::size_t>(c) <= gm.Parameters.size())
                        gm.Parameters[static_cast<std::size_t>(c - 1)] = record.StartValue;
                for (std::size_t i = 0; i < deadly.size(); ++i) gm.Parameters[static_cast<std::size_t>(deadly[i] - 1)] = mix[i];
                for (std::size_t i = 0; i < held.size(); ++i) {
                    if (!(mask & (1u << i))) continue;
                    if (held[i] > 0)
                        nodes.Items.push_back(held[i]);
                    else
                        nodes.Skills.push_back(-held[i]);
                }
                gm.RandomEventNums.clear();
                gm.RandomEventsCount = gm.BattleEventCount = gm.BattleEventNum = 0;
                gm.ChapterEndNum = gm.GameFinalNum = gm.InfoTextNum = 0;
                gm.OpenMap = gm.Game21 = gm.BattleEvent = false;
                gm.PreviousEventNum = 0;
                if (start.event) {
                    gm.IsCheckpoint = true;
                    gm.CheckpointEventNum = start.event;
                    gm.CurrentEventNum = start.event;
                } else {
                    gm.IsCheckpoint = false;
                    gm.CheckpointEventNum = 0;
                    nodes.LastPath = start.path;
                    gm.CurrentEventNum = GameController::GetChapterStartEvent(g, start.path);
                }
                const std::string state = Describe(gm, nodes);
                Witness w;
                if (search.Play(start.event, w) == Way::Death) {
                    trap.emplace(state, std::move(w));
                    break;
                }
                if (search.cut) break;
            }
        }
        std::string file = start.source.file >= 0 && static_cast<std::size_t>(start.source.file) < loaded.game->lang.SourceFiles.size()
                               ? loaded.game->lang.SourceFiles[static_cast<std::size_t>(start.source.file)]
                               : "";
        int row = start.source.row;
        if (start.path) {
            auto place = rows.Find("PathsFile", start.path);
            file = place.file;
            row = place.row;
        }
        const std::string where =
            start.event ? fmt::format("the checkpoint at event {}", start.event) : fmt::format("the start of path {}", start.path);
        if (trap) {
            std::string deadlyName = trap->second.deadly ? fmt::format(" (characteristic {} runs out)", trap->second.deadly) : "";
            out.Error(fmt::format("{} is a death trap: from {}, every way ends in a death before another checkpoint, a chapter end, "
                                  "an info text, a final or the map, and the death returns here; for example {} -> death{}",
                                  where, trap->first, Join(trap->second.steps, " -> "), deadlyName),
                      file, row);
        } else if (search.cut || !heldCut.empty()) {
            out.Warning(fmt::format("{} was searched for death traps only in part: the search stopped at {} after {} answers{}", where,
                                    search.cut ? search.cutBy : "its item bound", search.steps, heldCut.empty() ? "" : "; " + heldCut),
                        file, row);
        }
    }
}

}  // namespace qm::app::check
