#include "app/sim/EventFlowSim.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "game/content/TextKeys.h"
#include "game/maps/TravelMapFile.h"
#include "game/persistence/SaveText.h"
#include "game/rules/GameController.h"

namespace qm::app::sim {

namespace {

using GM = GameManager;
using Json = nlohmann::ordered_json;

bool Has(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }

std::string JoinHash(const std::vector<int>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "#" : "") + std::to_string(list[i]);
    return out;
}

// The save summary time is "now" in the game; the round trip fixes it, so the check compares
// records and not clocks.
const DateTime kSaveTime{2000, 1, 1, 0, 0, 0};

// What reading a saved record gives back: the same record, except for what the save form
// rebuilds from the game state (the slot summary and the music list) and the older death pairs,
// which are never stored.
NodesV2 AfterRoundTrip(const NodesV2& n, const GameManager& gm) {
    NodesV2 e = n;
    e.DeathTextNums.clear();
    e.Music = gm.MusicTracks;
    bool opened = Has(n.OpenedPaths, n.LastPath);
    e.SavesData = NodesSaveDataV1(gm.ChapterNum, n.LastPath, kSaveTime, !opened, gm.GameProcess);
    for (auto& [path, snap] : e.PathData) snap = AfterRoundTrip(snap, gm);
    return e;
}

}  // namespace

EventFlowSim::EventFlowSim(LoadedPack& loaded, const SimOptions& options, std::ostream& out)
    : _loaded(loaded), _game(*loaded.game), _gm(loaded.game->gm), _options(options), _out(out), _chooser(options.seed * 2654435761u + 1) {
    _game.random.Seed(options.seed);
    _game.storage.ReadSettings(loaded.pack, _game.log);
    _game.storage.Connect(_gm, _game.lang, _game.log, &_prefs);
    _game.storage.DeviceLocale = [] { return std::string("en_US.UTF-8"); };
    _game.storage.Now = [] { return kSaveTime; };
    _game.storage.Awake();
    _game.storage.Start();
    std::error_code ec;
    if (_gm.MapType == MapTypes::MovingPointsMap && std::filesystem::exists(loaded.pack.Resolve(maps::kTravelMapFile), ec)) {
        Log mapLog;
        _map = maps::LoadTravelMap(loaded.pack, &_gm.PathsText, mapLog);
    }
}

// [SECTION] Running

int EventFlowSim::Run() {
    NewGame();
    while (!_failed && _screen != Screen::Stopped) {
        if (_options.randomSteps && Steps >= *_options.randomSteps) break;
        if (!_options.randomSteps && _script >= _options.choose.size()) break;
        Json line;
        line["step"] = ++Steps;
        if (_screen == Screen::Map) {
            MapStep(line);
        } else {
            line["kind"] = "event";
            line["event"] = _shownEvent;
            line["eventKind"] = _shownKind;
            if (_gm.AnswerBigCard) line["bigCard"] = true;
            Json dealt = Json::array();
            for (const auto* a : _dealt) dealt.push_back(a->AnswerNum);
            line["dealt"] = dealt;
            if (!_bugs.empty()) line["contentErrors"] = _bugs;
            if (!_gm.GameEventsText.contains(_shownEvent)) {
                Fail(line, "shown event exists", fmt::format("event {} is shown but does not exist", _shownEvent));
                break;
            }
            if (_dealt.empty()) {
                Fail(line, "stuck", fmt::format("event {} deals no answer: there is no card to choose", _shownEvent));
                break;
            }
            auto card = Choose(static_cast<int>(_dealt.size()), line);
            if (!card) break;
            AnswerButton(static_cast<std::size_t>(*card), line);
        }
        if (_failed) break;
        State(line);
        if (_options.checkInvariants)
            if (auto broken = BrokenInvariant()) {
                Fail(line, "invariant", *broken);
                break;
            }
        Emit(line);
    }
    Json summary;
    Json ends = Json::object(), finals = Json::object(), infos = Json::object();
    for (auto [n, c] : ChapterEnds) ends[std::to_string(n)] = c;
    for (auto [n, c] : Finals) finals[std::to_string(n)] = c;
    for (auto [n, c] : InfoTexts) infos[std::to_string(n)] = c;
    summary["summary"] = Json{{"steps", Steps}, {"games", Games}, {"deaths", Deaths}, {"chapterEnds", ends}, {"finals", finals},
                              {"infoTexts", infos}, {"failed", _failed}};
    _out << summary.dump() << '\n';
    return _failed ? 1 : 0;
}

std::optional<int> EventFlowSim::Choose(int count, Json& line) {
    int pick = 0;
    if (_options.randomSteps) {
        pick = _chooser.Range(0, count);
    } else {
        int wanted = _options.choose[_script++];
        if (wanted < 1 || wanted > count) {
            Fail(line, "script", fmt::format("choice {} of the script is {}, but there {} {} to choose from", _script, wanted,
                                             count == 1 ? "is" : "are", count));
            return std::nullopt;
        }
        pick = wanted - 1;
    }
    line["choice"] = pick + 1;
    return pick;
}

void EventFlowSim::Fail(Json& line, const std::string& kind, const std::string& message) {
    _failed = true;
    line["error"] = kind;
    line["message"] = message;
    Emit(line);
}

void EventFlowSim::Emit(Json& line) { _out << line.dump() << '\n'; }

void EventFlowSim::State(Json& line) const {
    const NodesV2& nodes = _game.storage.Nodes;
    Json chars = Json::object();
    for (std::size_t i = 0; i < _gm.Parameters.size(); ++i)
        if (Has(nodes.VisibleParameters, static_cast<int>(i) + 1)) chars[std::to_string(i + 1)] = _gm.Parameters[i];
    line["characteristics"] = chars;
    line["items"] = nodes.Items;
    line["skills"] = nodes.Skills;
    Json counters = Json::object();
    for (const auto& [k, v] : nodes.StatsProgress) counters[std::to_string(k)] = v;
    line["statuses"] = counters;
    line["titles"] = _game.storage.NodesData.Titles;
    line["chapter"] = _gm.ChapterNum;
    line["path"] = nodes.LastPath;
}

std::optional<std::string> EventFlowSim::BrokenInvariant() const {
    for (std::size_t i = 0; i < _gm.Parameters.size(); ++i)
        if (_gm.Parameters[i] < 0) return fmt::format("characteristic {} is {}, below 0", i + 1, _gm.Parameters[i]);
    if (_screen == Screen::Event && !_gm.GameEventsText.contains(_shownEvent))
        return fmt::format("the next event shown is {}, which does not exist", _shownEvent);
    const NodesV2& nodes = _game.storage.Nodes;
    std::string text = SaveMobGame(nodes, true, _gm, kSaveTime);
    NodesV2 back;
    SaveTextError error;
    if (!LoadMobGame(back, text, true, &error)) return "the saved record does not read back: " + error.Describe();
    if (!(back == AfterRoundTrip(nodes, _gm))) return "the record read back from its save differs from the live record; save text: " + text;
    return std::nullopt;
}

// [SECTION] New game and path start

void EventFlowSim::NewGame() {
    ++Games;
    _game.storage.SaveGameCreate(false);
    _gm.OpenedPaths.clear();
    _gm.ClosedPaths.clear();
    _gm.IsCheckpoint = false;
    _gm.CheckpointEventNum = 0;
    _gm.ChapterNum = 0;
    _gm.MusicTracks.clear();
    _gm.NewMusicTracks.clear();
    _roadDestination = 0;
    _screen = Screen::Event;
    ResetSettings(true, 0);
    if (_gm.InfoTextNum > 0) {
        InfoTexts[_gm.InfoTextNum]++;
        _gm.InfoTextNum = 0;
        SetEvent(true);
    }
}

// The rules engine's own restart; what it asks of the screens lands in the overrides below.
void EventFlowSim::ResetSettings(bool firstEvent, int saveNum) { GameController::ResetSettings(_game, *this, firstEvent, saveNum); }

// The play queue is rebuilt by the rules engine with the game's random source, so a seeded run
// stays reproducible; the sim's music player plays nothing.
void EventFlowSim::MusicSort() { GameController::MusicSort(_game, *this); }

void EventFlowSim::SetEvent(bool first, bool) {
    _screen = Screen::Event;
    SetEvent(first);
}
void EventFlowSim::ShowMapScreen() { _screen = Screen::Map; }
void EventFlowSim::ClearRoadEvent() { _roadDestination = 0; }

void EventFlowSim::Apply(const EffectList& stats) {
    if (GameController::SetStats(_game, stats)) MusicSort();
}

// [SECTION] Showing an event

void EventFlowSim::SetEvent(bool first) {
    NodesV2& nodes = _game.storage.Nodes;
    _gm.HoveredCardNum = -1;
    if (first) _gm.PreviousEventNum = 0;
    if (_gm.BattleEventCount > 0 && _gm.BattleEventNum == 0) {
        if (!_gm.BattleEvent) {
            _gm.BattleEvent = true;
            _gm.FinishedBattleEvents.clear();
        }
        _gm.BattleEventCount -= 1;
        std::vector<int> candidates;
        for (const auto& [num, event] : _gm.GameEventsText)
            if (event.EventType == _gm.BattleEventType && !Has(_gm.FinishedBattleEvents, num)) candidates.push_back(num);
        _gm.BattleEventNum = 0;
        if (!candidates.empty()) {
            _gm.BattleEventNum = candidates[static_cast<std::size_t>(_game.random.Range(0, static_cast<int>(candidates.size())))];
            _gm.FinishedBattleEvents.push_back(_gm.BattleEventNum);
        }
        if (_gm.BattleEventNum < 1) _gm.BattleEvent = false;
    } else if (_gm.BattleEventNum == 0 && _gm.RandomEventsCount > 0 && _gm.RandomEventNums.empty()) {
        _gm.PreviousRandomEventNum = 0;
        _gm.RandomEventsCount -= 1;
        std::vector<int> candidates;
        for (const auto& [num, event] : _gm.GameEventsText)
            if (event.EventType == _gm.RandomEventsType && !Has(nodes.FinishedRandomEvents, num)) candidates.push_back(num);
        if (!candidates.empty()) {
            int drawn = candidates[static_cast<std::size_t>(_game.random.Range(0, static_cast<int>(candidates.size())))];
            _gm.RandomEventNums.push_back(drawn);
            nodes.FinishedRandomEvents.push_back(drawn);
        }
    }
    nodes.FlagProgressData = {std::to_string(_gm.CurrentEventNum),   std::to_string(_gm.BattleEventCount),
                              std::to_string(_gm.BattleEventType),   std::to_string(_gm.BattleEventNum),
                              std::to_string(_gm.RandomEventsCount), std::to_string(_gm.RandomEventsType),
                              JoinHash(_gm.RandomEventNums),         JoinHash(_gm.MusicTracks)};
    _gm.CheckpointChapterNum = _gm.ChapterNum;
    nodes.Parameters = _gm.Parameters;
    _game.storage.MapCheckpointNodes = NodesV2(nodes, true, false);
    _gm.GameProcess = true;

    if (_gm.BattleEventNum > 0) {
        _shownEvent = _gm.BattleEventNum;
        _shownKind = "battle";
        if (const auto* e = _gm.GameEventsText.find(_shownEvent)) Apply(e->Stats);
    } else if (!_gm.RandomEventNums.empty()) {
        _shownEvent = _gm.RandomEventNums.back();
        _shownKind = "random";
        if (const auto* e = _gm.GameEventsText.find(_shownEvent); e && _gm.PreviousRandomEventNum != _shownEvent) Apply(e->Stats);
    } else {
        _shownEvent = _gm.CurrentEventNum;
        _shownKind = "story";
        if (const auto* e = _gm.GameEventsText.find(_shownEvent); e && _gm.PreviousEventNum != _gm.CurrentEventNum) Apply(e->Stats);
    }
    SetEvent2();
}

void EventFlowSim::SetEvent2() {
    constexpr std::size_t kCards = 3;
    _dealt.clear();
    _bugs.clear();
    _gm.AnswerBigCard = false;
    const auto* event = _gm.GameEventsText.find(_shownEvent);
    if (!event) {
        _gm.AswersCount = 0;
        return;
    }
    if (_gm.BattleEventNum > 0) {
        auto holds = [&](const GameEventsAnswers& a, bool harmful) {
            for (const auto& r : a.GameEventsAnswerResultsText) {
                if (!GameController::CheckStat(_game, r.Conditions)) continue;
                bool decrease = false;
                for (const auto& s : r.Stats) decrease = decrease || (s.Key == GM::STAT_CHARACTERISTICS_ADD && s.Arg(1) < 0);
                if (decrease == harmful) return true;
            }
            return false;
        };
        std::vector<const GameEventsAnswers*> safe, harmful;
        for (const auto& [n, a] : event->GameEventsAnswersText) {
            if (!GameController::CheckStat(_game, a.Conditions)) continue;
            if (holds(a, false)) safe.push_back(&a);
            if (holds(a, true)) harmful.push_back(&a);
        }
        auto pick = [&](const std::vector<const GameEventsAnswers*>& pool) {
            return pool[static_cast<std::size_t>(_game.random.Range(0, static_cast<int>(pool.size())))];
        };
        if (!safe.empty()) _dealt.push_back(pick(safe));
        if (!harmful.empty()) _dealt.push_back(pick(harmful));
        if (_game.random.Value() > 0.5f) {
            std::vector<const GameEventsAnswers*> rest;
            for (const auto* a : harmful)
                if (std::none_of(_dealt.begin(), _dealt.end(), [&](const auto* d) { return d->AnswerNum == a->AnswerNum; })) rest.push_back(a);
            if (!rest.empty()) _dealt.push_back(pick(rest));
        }
        for (std::size_t i = _dealt.size(); i >= 2; --i)
            std::swap(_dealt[i - 1], _dealt[static_cast<std::size_t>(_game.random.Range(0, static_cast<int>(i)))]);
        _gm.AswersCount = static_cast<int>(_dealt.size());
        SetActiveResults();
        return;
    }
    bool story = _gm.RandomEventNums.empty();
    if (story) _gm.AnswerBigCard = !_gm.LocalizeText.contains(keys::Event(_shownEvent));
    for (const auto& [n, a] : event->GameEventsAnswersText)
        if (GameController::CheckStat(_game, a.Conditions)) _dealt.push_back(&a);
    _gm.AswersCount = static_cast<int>(_dealt.size());
    if (_dealt.size() > kCards) {
        _dealt.resize(kCards);
        _gm.AswersCount = static_cast<int>(kCards);
        _bugs.push_back(fmt::format("BUG_TYPE_1 (more answers qualify than there are cards) for event {}", _shownEvent));
    } else if (_dealt.empty()) {
        _bugs.push_back(fmt::format("BUG_TYPE_2 (no answer qualifies) for event {}", _shownEvent));
    }
    if (_gm.AnswerBigCard && _dealt.size() > 1) _dealt.resize(1);
    SetActiveResults();
    for (const auto* a : _dealt) Apply(a->Stats);
}

void EventFlowSim::SetActiveResults() {
    _gm.ActiveResults.clear();
    _gm.ActiveResultsNums.clear();
    for (const auto* a : _dealt) {
        _gm.ActiveResults.push_back(0);
        _gm.ActiveResultsNums.push_back(0);
        int count = 0;
        const auto& results = a->GameEventsAnswerResultsText;
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (!GameController::CheckStat(_game, results[i].Conditions)) continue;
            if (count++ == 0) {
                _gm.ActiveResults.back() = static_cast<int>(i);
                _gm.ActiveResultsNums.back() = results[i].ResultNum;
            }
        }
        if (count == 0) {
            if (!results.empty()) _gm.ActiveResultsNums.back() = results[0].ResultNum;
            _bugs.push_back(fmt::format("BUG_TYPE_3 (no result qualifies) for answer {}", a->AnswerNum));
        }
        if (count > 1) _bugs.push_back(fmt::format("BUG_TYPE_4 (more than one result qualifies) for answer {}", a->AnswerNum));
    }
}

// [SECTION] Choosing an answer and moving on

void EventFlowSim::AnswerButton(std::size_t card, Json& line) {
    const GameEventsAnswers& answer = *_dealt[card];
    line["answer"] = answer.AnswerNum;
    const auto& results = answer.GameEventsAnswerResultsText;
    auto index = static_cast<std::size_t>(_gm.ActiveResults[card]);
    if (index >= results.size()) {
        Fail(line, "stuck", fmt::format("answer {} of event {} has no result to take", answer.AnswerNum, _shownEvent));
        return;
    }
    const GameEventsAnswerResults& result = results[index];
    line["result"] = result.ResultNum;
    NodesV2& nodes = _game.storage.Nodes;
    NodesDataV1& profile = _game.storage.NodesData;
    bool battle = _gm.BattleEventNum > 0;
    int eventNum = _shownEvent;
    if (!battle && !Has(nodes.OpenedResults, result.ResultNum)) {
        nodes.OpenedResults.push_back(result.ResultNum);
        if (!Has(profile.OpenedResults, result.ResultNum)) profile.OpenedResults.push_back(result.ResultNum);
    }
    if (!battle && _gm.RandomEventNums.empty()) {
        _gm.TestPreviousEvents.push_back(_gm.CurrentEventNum);
        _gm.PreviousEventNum = _gm.CurrentEventNum;
        _gm.CurrentEventNum = result.NextEventNum;
    } else if (!battle) {
        _gm.PreviousRandomEventNum = _gm.RandomEventNums.back();
        _gm.RandomEventNums.erase(std::find(_gm.RandomEventNums.begin(), _gm.RandomEventNums.end(), _gm.PreviousRandomEventNum));
        if (result.NextEventNum > 0) _gm.RandomEventNums.push_back(result.NextEventNum);
    }
    _gm.BattleEventNum = 0;

    // A step that would change nothing is neither shown nor applied.
    auto skipped = [&](const NewStatScript& s) {
        int x = s.Arg(0);
        switch (s.Key) {
            case GM::STAT_ITEM_ADD: return Has(nodes.Items, x);
            case GM::STAT_ITEM_REMOVE: return !Has(nodes.Items, x);
            case GM::STAT_SKILL_ADD: return Has(nodes.Skills, x);
            case GM::STAT_SKILL_REMOVE: return !Has(nodes.Skills, x);
            case GM::STAT_TITLE_ADD: return Has(profile.Titles, x);
            default: return false;
        }
    };
    bool hasResult = _gm.LocalizeText.contains(keys::Result(eventNum, result.ResultNum));
    bool toMap = std::any_of(result.Stats.begin(), result.Stats.end(), [](const auto& s) { return s.Key == GM::STAT_TO_MAP; });
    if (!hasResult && toMap) {
        for (const auto& s : result.Stats)
            if (!skipped(s)) GameController::SetStat(_game, s.Key, s.Value);
        if (GameController::HasMusicStat(result.Stats)) MusicSort();
        if (_gm.OpenMap) {
            line["map"] = true;
            LeaveForMap();
        }
    } else {
        for (const auto& s : result.Stats) {
            if (skipped(s)) continue;
            GameController::SetStat(_game, s.Key, s.Value);
            if (_gm.IsDeath && !nodes.Immortal) break;
        }
        if (GameController::HasMusicStat(result.Stats)) MusicSort();
        if (_gm.IsDeath && !_game.storage.Nodes.Immortal) {
            profile.AddDeath();
            _game.storage.SaveProfile();
        }
    }
    if (_gm.AutoSave) {
        _gm.AutoSave = false;
        _game.storage.SaveGame(_game.storage.Nodes, 0, false);
    }
    if (_screen != Screen::Map) NextEventButton(line);
}

bool EventFlowSim::IsDead() const {
    const NodesV2& nodes = _game.storage.Nodes;
    if (nodes.Immortal) return false;
    for (const auto& [k, c] : _gm.CharacteristicsText)
        if (c.IsDeath == 1 && Has(nodes.VisibleParameters, k) && k >= 1 && static_cast<std::size_t>(k) <= _gm.Parameters.size() &&
            _gm.Parameters[k - 1] <= 0)
            return true;
    return false;
}

void EventFlowSim::NextEventButton(Json& line) {
    if (IsDead()) {
        ++Deaths;
        for (const auto& [k, c] : _gm.CharacteristicsText)
            if (c.IsDeath == 1 && Has(_game.storage.Nodes.VisibleParameters, k) && _gm.Parameters[k - 1] <= 0) {
                line["death"] = k;
                break;
            }
        _game.storage.Nodes.AddDeath();
        ResetSettings(false, _gm.LastSaveNum);
        return;
    }
    if (_gm.ChapterEndNum > 0) {
        line["chapterEnd"] = _gm.ChapterEndNum;
        ChapterEnds[_gm.ChapterEndNum]++;
        NodesV2& nodes = _game.storage.Nodes;
        if (nodes.NewMapPath > 0) {
            nodes.LastPath = nodes.NewMapPath;
            nodes.NewMapPath = 0;
        }
        _game.storage.SaveGame(nodes, 0, true);
        _gm.ChapterEndNum = 0;
        if (_gm.OpenMap) {
            _screen = Screen::Map;
        } else {
            ResetSettings(true, 0);
        }
        return;
    }
    if (_gm.InfoTextNum > 0) {
        line["infoText"] = _gm.InfoTextNum;
        InfoTexts[_gm.InfoTextNum]++;
        _gm.InfoTextNum = 0;
        SetEvent(true);
        return;
    }
    if (_gm.GameFinalNum > 0) {
        line["final"] = _gm.GameFinalNum;
        Finals[_gm.GameFinalNum]++;
        auto& finals = _game.storage.NodesData.OpenedFinals;
        if (!Has(finals, _gm.GameFinalNum)) {
            finals.push_back(_gm.GameFinalNum);
            _game.storage.SaveProfile();
        }
        if (_options.stopAtFinal || !_options.randomSteps) {
            _screen = Screen::Stopped;
        } else {
            NewGame();
        }
        return;
    }
    if (_gm.OpenMap) {
        line["map"] = true;
        LeaveForMap();
        return;
    }
    SetEvent(false);
}

void EventFlowSim::LeaveForMap() {
    NodesV2& nodes = _game.storage.Nodes;
    _gm.GameProcess = false;
    nodes.FlagProgressData.clear();
    if (_gm.MapType == MapTypes::ChapterMapWithSaves) {
        for (int path : nodes.NewOpenedPaths) {
            const auto* p = _gm.PathsText.find(path);
            if (!p || !GameController::CheckStat(_game, p->Conditions)) continue;
            if (!Has(nodes.OpenedPaths, path)) nodes.OpenedPaths.push_back(path);
            nodes.PathData[path] = NodesV2(nodes, false, true);
            nodes.LastPath = path;
        }
        nodes.NewOpenedPaths.clear();
    }
    _game.storage.SaveGame(nodes, 0, true);
    _screen = Screen::Map;
}

// [SECTION] The map

void EventFlowSim::MapStep(Json& line) {
    NodesV2& nodes = _game.storage.Nodes;
    line["kind"] = "map";
    _gm.OpenMap = false;
    if (_gm.MapType != MapTypes::MovingPointsMap) {
        std::vector<int> choices;
        if (_gm.MapType == MapTypes::ChapterMapWithSaves) {
            choices = nodes.OpenedPaths;
        } else {
            for (const auto& [num, path] : _gm.PathsText) choices.push_back(num);
        }
        line["choices"] = choices;
        if (choices.empty()) {
            Fail(line, "stuck", "the chapter map has no path to choose");
            return;
        }
        auto pick = Choose(static_cast<int>(choices.size()), line);
        if (!pick) return;
        _gm.IsCheckpoint = false;
        _gm.CheckpointEventNum = 0;
        nodes.LastPath = choices[static_cast<std::size_t>(*pick)];
        EnterPath(nodes.LastPath, line);
        return;
    }
    if (nodes.NewMapPath > 0) {
        nodes.LastPath = nodes.NewMapPath;
        nodes.NewMapPath = 0;
    }
    line["map"] = nodes.CurrentMapNum + 1;
    if (_roadDestination > 0) {
        // The walk the road event interrupted ends at its point, which the hero then enters.
        int destination = _roadDestination;
        _roadDestination = 0;
        line["arrive"] = destination;
        EnterPath(destination, line);
        return;
    }
    // Destinations: the shown points of the current map, then its open gates ("G" + number).
    std::vector<int> points, gates;
    for (int path : nodes.OpenedPaths) {
        const maps::MapPoint* point = _map ? _map->FindPoint(path) : nullptr;
        if (!_map || (point && point->MapNum == nodes.CurrentMapNum + 1)) points.push_back(path);
    }
    if (_map)
        for (const auto& gate : _map->Gates)
            if (gate.MapNum == nodes.CurrentMapNum + 1 && Has(nodes.OpenedGates, gate.GateNum)) gates.push_back(gate.Num);
    Json choices = Json::array();
    for (int p : points) choices.push_back(p);
    for (int g : gates) choices.push_back("G" + std::to_string(g));
    line["choices"] = choices;
    if (points.empty() && gates.empty()) {
        Fail(line, "stuck", fmt::format("map {} shows no opened point and no open gate: the hero cannot go anywhere", nodes.CurrentMapNum + 1));
        return;
    }
    auto pick = Choose(static_cast<int>(points.size() + gates.size()), line);
    if (!pick) return;
    auto index = static_cast<std::size_t>(*pick);
    if (index >= points.size()) {
        const maps::MapGate* gate = _map->FindGate(gates[index - points.size()]);
        const maps::MapGate* partner = _map->FindPartnerGate(*gate);
        line["gate"] = gate->Num;
        _gm.IsCheckpoint = false;
        if (partner) nodes.CurrentMapNum = partner->MapNum - 1;
        return;
    }
    int destination = points[index];
    bool walk = destination != nodes.LastPath;
    nodes.LastPath = destination;
    if (walk && nodes.RoadEventsActive && _gm.RandomEventsType == 0) {
        if (const int* type = nodes.MapRandomEventTypeNum.find(nodes.CurrentMapNum)) {
            float r = _game.random.Value();
            bool unfinished = false;
            for (const auto& [num, event] : _gm.GameEventsText)
                unfinished = unfinished || (event.EventType == *type && !Has(nodes.FinishedRandomEvents, num));
            if (r * 100 <= _gm.RoadRandomEventChance && unfinished) {
                _gm.RandomEventsType = *type;
                _gm.RandomEventsCount = 1;
                _roadDestination = destination;
                line["roadEvent"] = true;
                _screen = Screen::Event;
                SetEvent(true);
                return;
            }
        }
    }
    EnterPath(destination, line);
}

void EventFlowSim::EnterPath(int path, Json& line) {
    line["enter"] = path;
    _gm.IsCheckpoint = false;
    _game.storage.SaveGame(_game.storage.Nodes, 0, false);
    _screen = Screen::Event;
    ResetSettings(true, 0);
    if (_gm.InfoTextNum > 0) {
        line["infoText"] = _gm.InfoTextNum;
        InfoTexts[_gm.InfoTextNum]++;
        _gm.InfoTextNum = 0;
        SetEvent(true);
    }
}

// [SECTION] Command

int Sim(const std::string& pack, const SimOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.randomSteps && options.choose.empty()) {
        err << "sim: give the answers with --choose 1,3,2,... or play at random with --random N --seed S\n";
        return 1;
    }
    auto loaded = LoadPack(pack);
    if (loaded.game->gm.GameEventsText.empty()) {
        err << "sim: " << pack << " has no events (run quillmark check " << pack << ")\n";
        return 1;
    }
    if (int errors = loaded.game->log.ErrorCount(); errors > 0)
        err << "sim: " << pack << " loaded with " << errors << " error" << (errors == 1 ? "" : "s")
            << "; the rows they name are left out (run quillmark check " << pack << ")\n";
    EventFlowSim sim(loaded, options, out);
    int status = sim.Run();
    if (status != 0) err << "sim: stopped at step " << sim.Steps << " (see the last line before the summary)\n";
    return status;
}

}  // namespace qm::app::sim
