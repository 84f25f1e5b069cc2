#include "app/sim/EventFlowSim.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "app/PackLoad.h"
#include "base/Interrupt.h"
#include "base/ReadFile.h"
#include "base/Text.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/endings/FinalPanel.h"
#include "game/events/BigCardScript.h"
#include "game/events/BugPanel.h"
#include "game/events/CardScript.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"
#include "game/maps/OpenedPathsPanel.h"
#include "game/maps/TravelMapFile.h"
#include "game/persistence/SaveText.h"
#include "game/rules/GameController.h"

namespace qm::app::sim {

namespace {

using Json = nlohmann::ordered_json;

bool Has(const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); }

// One frame of scene time. Every routine and animation of the screens runs at this step; it is
// coarse because nothing is drawn, and fine enough that each card turn still takes two frames.
constexpr double kFrame = 1.0 / 30;
// While the final panel fades nothing but its routines moves: frames of the scene's most fixed
// steps (8 of 0.02 s) play its fades step by step in a fifth of the frames.
constexpr double kPanelFrame = 8 * 0.02;
// How long the screen may keep moving before the sim calls it stuck.
constexpr double kSettleLimit = 120;
// Deaths between two checkpoints after which random play calls the restart a trap (one safe way
// out of two would be missed this often with a chance of 2^-50). Counting deaths in a row alone
// misses a trap whose restart event is safe and whose next event kills.
constexpr int kDeathLoop = 50;
// How long an event may show nothing to choose and no next button before that counts as its
// state: a result face may still be on its way.
constexpr double kNoCardGrace = 2;
// Music is long in a real pack; the silent device would otherwise end every track after a second.
constexpr float kMusicLength = 180;

// The save summary time is "now" in the game; fixing it makes the record check compare records,
// not clocks, and keeps a seeded run's saves the same from run to run.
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

// Width and height from a PNG's header; nullopt for anything else.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::uint64_t size = 0;
    std::string why;
    int fd = OpenRegularFile(file, size, why);
    if (fd < 0) return std::nullopt;
    unsigned char h[24] = {};
    bool whole = ::read(fd, h, sizeof h) == static_cast<ssize_t>(sizeof h);
    ::close(fd);
    if (!whole) return std::nullopt;
    if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return std::pair{be(16), be(20)};
}

const char* BugWhat(int type) {
    switch (type) {
        case 1: return "more answers qualify than there are cards";
        case 2: return "no answer qualifies";
        case 3: return "no result qualifies";
        case 4: return "more than one result qualifies";
        default: return "the event is not in the events table";
    }
}

}  // namespace

SpritePtr LookupImageLoader::Load(const std::filesystem::path& file) {
    auto size = PngSize(file).value_or(std::pair{256, 256});
    return MemoryImageLoader::Make(file.stem().string(), size.first, size.second);
}

EventFlowSim::EventFlowSim(const std::string& pack, const SimOptions& options, std::ostream& out)
    : _options(options), _out(out), _chooser(options.seed * 2654435761u + 1) {
    {
        Log quiet;
        GamePack p = GamePack::Open(pack, quiet);
        if (auto it = p.Section("GameCanvas").find("Music"); it != p.Section("GameCanvas").end() && it->is_array())
            for (auto& m : *it)
                if (m.is_string()) _audio.clipLengths[std::filesystem::path(m.get<std::string>()).filename().string()] = kMusicLength;
    }
    GameSceneOptions so;
    so.pack = pack;
    so.seed = options.seed;
    so.version = "sim";
    so.prepare = [](Game& g) {
        g.storage.DeviceLocale = [] { return std::string("en_US.UTF-8"); };
        g.storage.Now = [] { return kSaveTime; };
    };
    GameSceneServices services;
    services.textMeasure = &_measure;
    services.images = &_images;
    services.audio = &_audio;
    _scene = BuildGameScene(so, services);
    _saveLoad = std::make_unique<SaveLoadSim>(
        *_scene, options.seed, [this] { Frame(); },
        [this] {
            _wait = WaitForInput();
            return _wait == Wait::Cards || _wait == Wait::BigCard;
        });
    _book = std::make_unique<BookSim>(
        *_scene, options.seed, [this] { Frame(); },
        [this] {
            _wait = WaitForInput();
            return _wait == Wait::Cards || _wait == Wait::BigCard;
        });
    GameManager& gm = _scene->game->gm;
    // A slot past the player's own: the check's save must not become the one a death returns to.
    _reloadSlot = std::max(1, gm.SavesCount);
}

EventFlowSim::~EventFlowSim() = default;

// [SECTION] The scene

void EventFlowSim::Frame() { Frame(kFrame); }

void EventFlowSim::Frame(double seconds) {
    _audio.Advance(static_cast<float>(seconds));
    _scene->game->scene.Tick(seconds);
}

EventFlowSim::Wait EventFlowSim::Look() {
    const GameCanvas& canvas = _scene->canvas();
    UIScript* ui = _scene->gameScreen.ui;
    switch (ui->AwaitingInput()) {
        case UIScript::Awaiting::Busy:
            return Wait::Busy;
        case UIScript::Awaiting::Cards:
            return Wait::Cards;
        case UIScript::Awaiting::BigCard:
            return Wait::BigCard;
        case UIScript::Awaiting::NoCard:
            return Wait::NoCard;
        case UIScript::Awaiting::Next:
            return Wait::Next;
        case UIScript::Awaiting::Death:
            return Wait::DeathNext;
        case UIScript::Awaiting::HandOver:
            return Wait::FinalScreen;
        case UIScript::Awaiting::Map:
            return Wait::Map;
        case UIScript::Awaiting::Stuck:
            return Wait::Stuck;
        case UIScript::Awaiting::Elsewhere:
            break;
    }
    return canvas.uiManager.top() == canvas.MainMenuPanel ? Wait::MainMenu : Wait::Unknown;
}

EventFlowSim::Wait EventFlowSim::WaitForInput() {
    double waited = 0, noCard = 0;
    GameScreenNodes& screen = _scene->gameScreen;
    while (waited < kSettleLimit) {
        if (InterruptRequested()) return Wait::Unknown;  // the run leaves at once, reporting nothing
        // A content error is read (the flow has it) and dismissed, as a player would.
        if (screen.bugPanelNode && screen.bugPanelNode->activeSelf()) {
            Press(screen.bugPanelNode ? screen.bugPanelNode->Find("CloseButton") : nullptr, "content error panel's OK button");
            if (!_stuck.empty()) return Wait::Unknown;
        }
        // The pop-up of paths opened and closed over the map is read and closed.
        if (Node* paths = _scene->canvas().OpenedPathsPanel; paths && paths->activeSelf() && _scene->canvas().uiManager.top() == paths)
            if (auto* panel = paths->GetComponent<maps::OpenedPathsPanel>(); panel && Pressable(panel->CloseBtn)) {
                panel->CloseBtn->GetComponent<Button>()->Press();
                Frame();
                waited += kFrame;
                continue;
            }
        Wait w = Look();
        if (w == Wait::Stuck) {
            _stuck = screen.ui->StuckReason();
            return Wait::Unknown;
        }
        if (w == Wait::NoCard) {
            if (noCard >= kNoCardGrace) return w;
            noCard += kFrame;
        } else if (w != Wait::Busy) {
            return w;
        } else {
            noCard = 0;
        }
        Frame();
        waited += kFrame;
    }
    _stuck = fmt::format("the screen did not settle within {} s of game time ({})", kSettleLimit, Describe(Wait::Busy));
    return Wait::Unknown;
}

bool EventFlowSim::Press(Node* button, const std::string& what) {
    if (!Pressable(button)) {
        _stuck = fmt::format("the {} cannot be pressed ({})", what, Describe(Look()));
        return false;
    }
    button->GetComponent<Button>()->Press();
    return true;
}

std::string EventFlowSim::Describe(Wait w) const {
    const GameCanvas& canvas = *_scene->shell.canvas;
    const Node* top = canvas.uiManager.top();
    std::string where = top ? "the top panel is " + top->name : "no panel is open";
    switch (w) {
        case Wait::Unknown: return where + ", which the sim cannot play";
        case Wait::Busy: return where + (_scene->game->gm.ControlBlocked ? ", under a transition" : ", still moving");
        default: return where;
    }
}

// [SECTION] Running

int EventFlowSim::Run() {
    _wait = Advance(nullptr);
    while (!_failed && !_stopped) {
        if (InterruptRequested()) break;
        if (_options.randomSteps && Steps >= *_options.randomSteps) break;
        if (!_options.randomSteps && _script >= _options.choose.size()) break;
        Json line;
        line["step"] = ++Steps;
        CollectContentErrors();
        _missingEvents.clear();
        if (!_stuck.empty()) {
            Fail(line, "stuck", _stuck);
            break;
        }
        switch (_wait) {
            case Wait::Cards:
            case Wait::BigCard:
            case Wait::NoCard: EventStep(_wait, line); break;
            case Wait::Map: MapStep(line); break;
            default: Fail(line, "stuck", Describe(_wait)); break;
        }
        if (InterruptRequested()) {  // a step cut short is not reported
            --Steps;
            break;
        }
        if (_failed) break;
        if (!_stuck.empty()) {
            Fail(line, "stuck", _stuck);
            break;
        }
        State(line);
        {
            auto mark = ProgressMark();
            if (line.contains("death"))
                ++_deathsSinceProgress;
            else if (mark != _progressMark)
                _deathsSinceProgress = 0;
            _progressMark = std::move(mark);
        }
        if (_options.checkInvariants) {
            if (auto broken = BrokenInvariant()) {
                if (InterruptRequested()) {  // the reload check was cut short, not broken
                    --Steps;
                    break;
                }
                Fail(line, "invariant", *broken);
                break;
            }
            if (auto broken = _saveLoad->MaybePlay()) {
                if (InterruptRequested()) {  // the load was cut short, not broken
                    --Steps;
                    break;
                }
                Fail(line, "invariant", *broken);
                break;
            }
            if (auto broken = _book->MaybePlay()) {
                if (InterruptRequested()) {
                    --Steps;
                    break;
                }
                Fail(line, "invariant", *broken);
                break;
            }
            // Random choices die this often before the story moves on only when every way from the
            // restart kills: the player could never get out.
            if (_deathsSinceProgress >= kDeathLoop) {
                const auto& gm = _scene->game->gm;
                Fail(line, "invariant",
                     fmt::format("the hero died {} times without reaching another checkpoint, a chapter end, a final or a map point: "
                                 "every way from the restart at event {} ends in death",
                                 _deathsSinceProgress, gm.IsCheckpoint ? gm.CheckpointEventNum : _scene->gameScreen.ui->ShownEventNum()));
                break;
            }
        }
        Emit(line);
    }
    Json summary;
    // A last check, so an achievement earned in the final seconds is counted too.
    if (_scene->gameServices) _scene->gameServices->CheckAchievements();
    Json achievements = Json::object();
    for (const std::string& id : _scene->achievementsUnlocked) achievements[id] = achievements.value(id, 0) + 1;
    Json ends = Json::object(), finals = Json::object(), infos = Json::object();
    for (auto [n, c] : ChapterEnds) ends[std::to_string(n)] = c;
    for (auto [n, c] : Finals) finals[std::to_string(n)] = c;
    for (auto [n, c] : InfoTexts) infos[std::to_string(n)] = c;
    summary["summary"] = Json{{"steps", Steps},
                              {"games", Games},
                              {"deaths", Deaths},
                              {"chapterEnds", ends},
                              {"finals", finals},
                              {"infoTexts", infos},
                              {"walks", Walks},
                              {"roadEvents", RoadEvents},
                              {"gatesCrossed", GatesCrossed},
                              {"pointsEntered", PointsEntered},
                              {"achievements", achievements},
                              {"failed", _failed}};
    if (InterruptRequested()) summary["summary"]["interrupted"] = true;
    _out << summary.dump() << '\n';
    if (InterruptRequested()) return InterruptExitStatus();
    return _failed ? 1 : 0;
}

std::vector<long long> EventFlowSim::ProgressMark() const {
    const auto& gm = _scene->game->gm;
    long long ends = 0, finals = 0, infos = 0;
    for (auto [n, c] : ChapterEnds) ends += c;
    for (auto [n, c] : Finals) finals += c;
    for (auto [n, c] : InfoTexts) infos += c;
    return {Games, ends, finals, infos, PointsEntered, GatesCrossed, gm.IsCheckpoint ? gm.CheckpointEventNum : -1};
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
    const Game& g = *_scene->game;
    const GameManager& gm = g.gm;
    const NodesV2& nodes = g.storage.Nodes;
    Json chars = Json::object();
    for (std::size_t i = 0; i < gm.Parameters.size(); ++i)
        if (Has(nodes.VisibleParameters, static_cast<int>(i) + 1)) chars[std::to_string(i + 1)] = gm.Parameters[i];
    line["characteristics"] = chars;
    line["items"] = nodes.Items;
    line["skills"] = nodes.Skills;
    Json counters = Json::object();
    for (const auto& [k, v] : nodes.StatsProgress) counters[std::to_string(k)] = v;
    line["statuses"] = counters;
    line["titles"] = g.storage.NodesData.Titles;
    line["chapter"] = gm.ChapterNum;
    line["path"] = nodes.LastPath;
}

// [SECTION] Content errors

void EventFlowSim::CollectContentErrors() {
    for (ContentError& error : _scene->game->flow.TakeErrors()) {
        if (error.kind == ContentErrorKind::MissingEvent) _missingEvents.push_back(error.number);
        _reports.push_back(std::move(error));
    }
}

std::vector<std::string> EventFlowSim::TakeContentErrors() {
    CollectContentErrors();
    std::vector<std::string> out;
    for (const ContentError& r : _reports) {
        const int type = static_cast<int>(r.kind);
        const bool answer = r.kind == ContentErrorKind::NoResult || r.kind == ContentErrorKind::SeveralResults;
        out.push_back(fmt::format("BUG_TYPE_{} ({}) for {} {}", type, BugWhat(type), answer ? "answer" : "event", r.number));
    }
    _reports.clear();
    return out;
}

// [SECTION] Checks

std::optional<std::string> EventFlowSim::BrokenInvariant() {
    Game& g = *_scene->game;
    CollectContentErrors();
    GameManager& gm = g.gm;
    for (std::size_t i = 0; i < gm.Parameters.size(); ++i)
        if (gm.Parameters[i] < 0) return fmt::format("characteristic {} is {}, below 0", i + 1, gm.Parameters[i]);
    if (_restartBroken) return std::exchange(_restartBroken, std::nullopt);
    if (!_missingEvents.empty()) return fmt::format("the next event shown is {}, which does not exist", _missingEvents.front());
    for (int final : _finalsReached) {
        const auto& opened = g.storage.NodesData.OpenedFinals;
        const auto times = std::count(opened.begin(), opened.end(), final);
        if (times != 1) return fmt::format("final {} was reached, but the profile's OpenedFinals holds it {} times", final, times);
    }
    UIScript* ui = _scene->gameScreen.ui;
    bool atEvent = _wait == Wait::Cards || _wait == Wait::BigCard || _wait == Wait::NoCard;
    if (!_stopped && atEvent && !ui->ShownEvent())
        return fmt::format("the next event shown is {}, which does not exist", ui->ShownEventNum());
    const NodesV2& nodes = g.storage.Nodes;
    std::string text = SaveMobGame(nodes, true, gm, kSaveTime);
    NodesV2 back;
    SaveTextError error;
    if (!LoadMobGame(back, text, true, &error)) return "the saved record does not read back: " + error.Describe();
    if (!(back == AfterRoundTrip(nodes, gm))) return "the record read back from its save differs from the live record; save text: " + text;
    if (!_stopped) return ReloadChanges();
    return std::nullopt;
}

// Loads the reload slot back and waits for what it shows. The check is about what the save holds,
// so the load is made as from the main menu, with no checkpoint of the running game laid over it
// (a load with one lands on the checkpoint's event). The checkpoint and the save a death returns
// to (`lastSave`) are given back afterwards, so that the check changes nothing about where the
// game goes next.
void EventFlowSim::LoadBack(int lastSave) {
    GameManager& gm = _scene->game->gm;
    const bool checkpoint = gm.IsCheckpoint;
    const int checkpointEvent = gm.CheckpointEventNum;
    gm.IsCheckpoint = false;
    gm.CheckpointEventNum = 0;
    _scene->canvas().LoadGameWithDarkness(_reloadSlot);
    Frame();
    _wait = WaitForInput();
    gm.IsCheckpoint = checkpoint;
    gm.CheckpointEventNum = checkpointEvent;
    gm.LastSaveNum = lastSave;
}

// Saves the game as it waits at an event, loads it back through the load transition the load
// screen uses, and checks that the same event is shown again. Play goes on from the loaded game.
std::optional<std::string> EventFlowSim::ReloadChanges() {
    if (_wait == Wait::Map) return MapReloadChanges();
    if (_wait != Wait::Cards && _wait != Wait::BigCard) return std::nullopt;
    Game& g = *_scene->game;
    GameManager& gm = g.gm;
    UIScript* ui = _scene->gameScreen.ui;
    int shown = ui->ShownEventNum();
    int lastSave = gm.LastSaveNum;
    if (!g.storage.Save(g.storage.Nodes, SaveKind::Game, _reloadSlot))
        return fmt::format("the game could not be saved at event {}: {}", shown, g.storage.LastSaveError());
    // The event is dealt anew by the load: what the first dealing reported belongs to no step.
    CollectContentErrors();
    _reports.clear();
    LoadBack(lastSave);
    if (!_stuck.empty()) return fmt::format("a game saved at event {} does not load back: {}", shown, _stuck);
    if (_wait != Wait::Cards && _wait != Wait::BigCard)
        return fmt::format("a game saved at event {} loads back to no event to choose at ({})", shown, Describe(_wait));
    if (ui->ShownEventNum() != shown) return fmt::format("a game saved at event {} loads back at event {}", shown, ui->ShownEventNum());
    return std::nullopt;
}

// Saves the game as it waits on the travel map and loads it back: the same map, the hero at the
// same place (when it stands at a point: a gate is not kept in a save, so a hero at one comes
// back at the map's start) and the same points shown. Play goes on from the loaded game.
std::optional<std::string> EventFlowSim::MapReloadChanges() {
    Game& g = *_scene->game;
    GameManager& gm = g.gm;
    if (maps::MapChaptersPanel* chapters = _scene->chapters.screen) {
        // A game that has opened no path loads back into its path, not onto the map.
        if (g.storage.Nodes.OpenedPaths.empty()) return std::nullopt;
        const std::vector<int> reached = chapters->ReachedPaths();
        const int lastSave = gm.LastSaveNum;
        if (!g.storage.Save(g.storage.Nodes, SaveKind::Game, _reloadSlot))
            return fmt::format("the game could not be saved on the chapter map: {}", g.storage.LastSaveError());
        LoadBack(lastSave);
        if (!_stuck.empty()) return "a game saved on the chapter map does not load back: " + _stuck;
        if (_wait != Wait::Map) return fmt::format("a game saved on the chapter map loads back elsewhere ({})", Describe(_wait));
        if (chapters->ReachedPaths() != reached) return "a game saved on the chapter map loads back with other chapters reached";
        return std::nullopt;
    }
    maps::MapMovingPointsPanel* map = _scene->travel.screen;
    if (!map || map->Walking()) return std::nullopt;
    const int mapNum = g.storage.Nodes.CurrentMapNum;
    const bool atPoint = map->GetOldGatePathNum() == 0;
    const qm::Vec2 hero = map->HeroPosition();
    const std::vector<int> shown = map->ShownPoints();
    const int lastSave = gm.LastSaveNum;
    if (!g.storage.Save(g.storage.Nodes, SaveKind::Game, _reloadSlot))
        return fmt::format("the game could not be saved on map {}: {}", mapNum + 1, g.storage.LastSaveError());
    LoadBack(lastSave);
    if (!_stuck.empty()) return fmt::format("a game saved on map {} does not load back: {}", mapNum + 1, _stuck);
    if (_wait != Wait::Map) return fmt::format("a game saved on map {} loads back elsewhere ({})", mapNum + 1, Describe(_wait));
    if (g.storage.Nodes.CurrentMapNum != mapNum)
        return fmt::format("a game saved on map {} loads back on map {}", mapNum + 1, g.storage.Nodes.CurrentMapNum + 1);
    if (map->ShownPoints() != shown) return fmt::format("a game saved on map {} loads back with other points shown", mapNum + 1);
    const qm::Vec2 back = map->HeroPosition();
    if (atPoint && !maps::Coincide(maps::Vec2{hero.x, hero.y}, maps::Vec2{back.x, back.y}))
        return fmt::format("a game saved with the hero at ({}, {}) loads back with the hero at ({}, {})", hero.x, hero.y, back.x, back.y);
    return std::nullopt;
}

// [SECTION] Playing

bool EventFlowSim::NewGame() {
    ++Games;
    return Press(_scene->canvas().MainMenuPanel ? _scene->canvas().MainMenuPanel->Find("PlayButton") : nullptr, "main menu's Play button");
}

EventFlowSim::Wait EventFlowSim::Advance(Json* line) {
    Game& g = *_scene->game;
    GameManager& gm = g.gm;
    UIScript* ui = _scene->gameScreen.ui;
    // Each pass either presses a button or stops; a story that only ever presses next (a ring of
    // events without answers) is stopped here rather than followed for ever.
    for (int presses = 0; presses < 10000; ++presses) {
        Wait w = WaitForInput();
        if (_restartFrom && w != Wait::DeathNext && w != Wait::Unknown && w != Wait::Stuck) {
            const NodesV2& nodes = g.storage.Nodes;
            if (_options.checkInvariants && !_restartBroken &&
                (nodes.LastPath != _restartFrom->path || gm.ChapterNum != _restartFrom->chapter))
                _restartBroken = fmt::format("the restart after a death on path {}, chapter {} came back on path {}, chapter {}",
                                             _restartFrom->path, _restartFrom->chapter, nodes.LastPath, gm.ChapterNum);
            _restartFrom.reset();
        }
        switch (w) {
            case Wait::Next: {
                if (GameController::IsDead(g)) {
                    ++Deaths;
                    if (line) (*line)["death"] = GameController::DeathCharacteristic(g);
                } else if (gm.ChapterEndNum <= 0 && gm.InfoTextNum <= 0 && gm.GameFinalNum <= 0 && gm.OpenMap && line) {
                    (*line)["map"] = true;
                }
                if (!Press(ui->NextEventBtn, "next button")) return Wait::Unknown;
                break;
            }
            case Wait::DeathNext:
                // A death in a road event puts the hero back where the walk began, by design.
                if (!(_scene->travel.screen && _scene->travel.screen->Walking()))
                    _restartFrom = DeathPlace{g.storage.Nodes.LastPath,
                                              gm.IsCheckpoint && gm.CheckpointChapterNum > 0 ? gm.CheckpointChapterNum : gm.ChapterNum};
                if (!Press(ui->NextEventBtn, "death screen's next button")) return Wait::Unknown;
                break;
            case Wait::FinalScreen:
                if (!FinalScreen(line)) return Wait::FinalScreen;
                break;
            case Wait::MainMenu:
                if (!NewGame()) return Wait::Unknown;
                // What the new game shows first belongs to the next step.
                line = nullptr;
                break;
            default: return w;
        }
        Frame();
    }
    _stuck = "the story moves on by itself for 10000 presses of the next button without a choice";
    return Wait::Unknown;
}

bool EventFlowSim::FinalScreen(Json* line) {
    Game& g = *_scene->game;
    const GameManager& gm = g.gm;
    GameCanvas& canvas = _scene->canvas();
    FinalPanel* panel = canvas.FinalPanel ? canvas.FinalPanel->GetComponent<FinalPanel>() : nullptr;
    if (!panel) {
        _stuck = "the final screen has no final panel to play";
        return false;
    }
    // The panel's pages follow the chapter end first, then the final, then the info text.
    const char* use = gm.ChapterEndNum > 0 ? "chapterEnd" : gm.GameFinalNum > 0 ? "final" : gm.InfoTextNum > 0 ? "infoText" : nullptr;
    if (!use) {
        _stuck = "the final panel is shown with no chapter end, final or info text pending";
        return false;
    }
    const int number = gm.ChapterEndNum > 0 ? gm.ChapterEndNum : gm.GameFinalNum > 0 ? gm.GameFinalNum : gm.InfoTextNum;
    if (line) (*line)[use] = number;
    const bool chapterEnd = gm.ChapterEndNum > 0;
    const bool final = !chapterEnd && gm.GameFinalNum > 0;
    (chapterEnd ? ChapterEnds : final ? Finals : InfoTexts)[number]++;
    if (final) {
        _finalsReached.insert(number);
        if (_options.stopAtFinal || !_options.randomSteps) {
            _stopped = true;
            return false;
        }
    }
    // Continue through every page, waiting out each fade (the button is hidden while one runs);
    // a final goes on through its epilogue and credits to the main menu.
    int pages = 0;
    double waited = 0;
    while (panel->shown()) {
        if (InterruptRequested()) return false;
        if (Pressable(panel->NextBtn)) {
            pages = panel->pagesShown();
            if (!Press(panel->NextBtn, "final panel's Continue button")) return false;
            waited = 0;
            continue;
        }
        if (waited >= kSettleLimit) {
            _stuck = fmt::format("the final panel showed no Continue button within {} s of game time", kSettleLimit);
            return false;
        }
        Frame(kPanelFrame);
        waited += kPanelFrame;
    }
    if (line) (*line)["pages"] = pages;
    return true;
}

void EventFlowSim::EventStep(Wait w, Json& line) {
    Game& g = *_scene->game;
    GameManager& gm = g.gm;
    UIScript* ui = _scene->gameScreen.ui;
    int shown = ui->ShownEventNum();
    line["kind"] = "event";
    line["event"] = shown;
    line["eventKind"] = ui->IsBattleShown() ? "battle" : ui->IsRandomShown() ? "random" : "story";
    if (gm.AnswerBigCard) line["bigCard"] = true;
    Json dealt = Json::array();
    if (w == Wait::BigCard) {
        dealt.push_back(ui->BigCard->answer()->AnswerNum);
    } else if (w == Wait::Cards) {
        for (int i = 0; i < gm.AswersCount; ++i) dealt.push_back(ui->Cards[static_cast<std::size_t>(i)]->answer()->AnswerNum);
    }
    line["dealt"] = dealt;
    if (auto bugs = TakeContentErrors(); !bugs.empty()) line["contentErrors"] = bugs;
    if (!ui->ShownEvent()) {
        Fail(line, "shown event exists", fmt::format("event {} is shown but does not exist", shown));
        return;
    }
    if (dealt.empty()) {
        Fail(line, "stuck", fmt::format("event {} deals no answer: there is no card to choose", shown));
        return;
    }
    if (w == Wait::NoCard) {
        Fail(line, "stuck", fmt::format("event {} shows no card that can be chosen and no next button", shown));
        return;
    }
    auto pick = Choose(static_cast<int>(dealt.size()), line);
    if (!pick) return;
    if (w == Wait::BigCard) {
        BigCardScript* big = ui->BigCard;
        line["answer"] = big->answer()->AnswerNum;
        // A death the last result dealt shows at this press, before the card resolves.
        bool dead = GameController::IsDead(g);
        if (dead) {
            ++Deaths;
            line["death"] = GameController::DeathCharacteristic(g);
        }
        if (!Press(ui->NextEventBtn, "next button under the big card")) return;
        if (!dead && big->result()) line["result"] = big->result()->ResultNum;
    } else {
        CardScript* card = ui->Cards[static_cast<std::size_t>(*pick)];
        line["answer"] = card->answer()->AnswerNum;
        if (!card->result()) {
            Fail(line, "stuck", fmt::format("answer {} of event {} has no result to take", card->answer()->AnswerNum, shown));
            return;
        }
        line["result"] = card->result()->ResultNum;
        if (!Press(ui->CardButton(gm.AswersCount, *pick + 1), fmt::format("button of card {}", *pick + 1))) return;
        if (!card->GetIsResult()) {
            Fail(line, "stuck", fmt::format("card {} of event {} did not take its answer", *pick + 1, shown));
            return;
        }
        // A result that goes straight to the map has begun the transition there.
        if (gm.OpenMap && gm.ControlBlocked) line["map"] = true;
    }
    Frame();
    _wait = Advance(&line);
}

// [SECTION] The map

void EventFlowSim::MapStep(Json& line) {
    Game& g = *_scene->game;
    GameManager& gm = g.gm;
    line["kind"] = "map";
    gm.OpenMap = false;
    if (gm.MapType != MapTypes::MovingPointsMap) {
        ChapterMapStep(line);
        return;
    }
    TravelMapStep(line);
}

// The chapter map is played on its screen: the sim brings the chosen point into view and rests
// the mouse on it, which chooses it as a player's hover does, and presses the apply button. With
// saves on the map it checks, at the moment the point's snapshot has become the live record, that
// the record is that snapshot (but for where it stands and what the map itself keeps: the opened
// paths and the snapshots) and that the characteristics came back with it.
void EventFlowSim::ChapterMapStep(Json& line) {
    Game& g = *_scene->game;
    maps::MapChaptersPanel* map = _scene->chapters.screen;
    if (!map) {
        Fail(line, "stuck", "the game's chapter map did not load, so there is no map screen to play (run quillmark check)");
        return;
    }
    for (int i = 0; i < 30 && !map->Idle(); ++i) Frame();
    const std::vector<int> choices = map->ReachedPaths();
    line["choices"] = choices;
    if (choices.empty()) {
        Fail(line, "stuck", "the chapter map shows no chapter to choose");
        return;
    }
    auto pick = Choose(static_cast<int>(choices.size()), line);
    if (!pick) return;
    const int path = choices[static_cast<std::size_t>(*pick)];
    if (const maps::MapPoint* point = _scene->chapterMap->FindPoint(path); point && map->CameraControl)
        map->CameraControl->KeepInView({point->Position.x, point->Position.y});
    g.scene.input().devices.mouse.position = map->ScreenPointOf(path);
    Frame();
    if (map->WhitePath() != path) {
        // A point under the map's own panels (its name, its buttons) is chosen as the keys do.
        if (g.scene.events().hovered() == map->ClickCatcher) {
            Fail(line, "stuck",
                 fmt::format("resting the pointer on chapter point {} did not choose it (point {} is chosen)", path, map->WhitePath()));
            return;
        }
        map->PointButton(path);
    }
    std::optional<std::string> broken;
    if (_options.checkInvariants)
        g.flow.onSnapshotRestored = [&](int restored) {
            const NodesV2* snapshot = g.storage.Nodes.PathData.find(restored);
            if (!snapshot) {
                broken = fmt::format("applying chapter point {} lost its snapshot", restored);
                return;
            }
            NodesV2 live = g.storage.Nodes;
            live.LastPath = snapshot->LastPath;
            live.OpenedPaths = snapshot->OpenedPaths;
            live.NewOpenedPaths = snapshot->NewOpenedPaths;
            live.PathData = snapshot->PathData;
            live.SavesData = snapshot->SavesData;
            if (!(live == *snapshot))
                broken = fmt::format("after applying chapter point {} the live record differs from the path's snapshot", restored);
            else if (!std::equal(snapshot->Parameters.begin(), snapshot->Parameters.end(), g.gm.Parameters.begin(),
                                 g.gm.Parameters.begin() +
                                     static_cast<std::ptrdiff_t>(std::min(snapshot->Parameters.size(), g.gm.Parameters.size()))))
                broken = fmt::format("after applying chapter point {} the characteristics are not the snapshot's", restored);
        };
    const bool pressed = Press(map->ApplyBtn, "chapter map's apply button");
    g.flow.onSnapshotRestored = nullptr;
    if (!pressed) return;
    line["enter"] = path;
    if (broken) {
        Fail(line, "invariant", *broken);
        return;
    }
    Frame();
    _wait = Advance(&line);
}

// The travel map is played on its screen: the sim points at a place as the keyboard does
// (Select), presses go (PointButton) and lets the hero walk in the scene's own time; once there it
// presses enter (ApplyButton), which starts the point's path or passes the gate.
void EventFlowSim::TravelMapStep(Json& line) {
    Game& g = *_scene->game;
    NodesV2& nodes = g.storage.Nodes;
    maps::MapMovingPointsPanel* map = _scene->travel.screen;
    if (!map) {
        Fail(line, "stuck", "the game's travel map did not load, so there is no map screen to play (run quillmark check)");
        return;
    }
    line["map"] = nodes.CurrentMapNum + 1;
    if (map->Walking()) {
        // The walk a road event stopped goes on by itself, and the hero enters where it ends.
        if (!FinishWalk(line)) return;
        line["arrive"] = map->CurrentPathNum();
        Enter(line);
        return;
    }
    // Destinations: the shown points of the map, then its open gates ("G" + number), then, when
    // the hero stands at a place it can enter, that place ("here"; after a load forgot a walk a
    // road event stopped, the hero stands at its destination).
    const bool atGate = map->GetOldGatePathNum() > 0;
    std::vector<int> points, gates;
    for (int p : map->ShownPoints())
        if (atGate || p != nodes.LastPath) points.push_back(p);
    for (int gn : map->ChoosableGates())
        if (gn != map->GetOldGatePathNum()) gates.push_back(gn);
    Json choices = Json::array();
    for (int p : points) choices.push_back(p);
    for (int gn : gates) choices.push_back("G" + std::to_string(gn));
    const bool here = Pressable(map->ApplyBtn);
    if (here) choices.push_back("here");
    line["choices"] = choices;
    if (choices.empty()) {
        Fail(line, "stuck", fmt::format("map {} shows no opened point and no open gate: the hero cannot go anywhere", nodes.CurrentMapNum + 1));
        return;
    }
    auto pick = Choose(static_cast<int>(choices.size()), line);
    if (!pick) return;
    const auto index = static_cast<std::size_t>(*pick);
    if (index == points.size() + gates.size()) {
        Enter(line);
        return;
    }
    const bool gate = index >= points.size();
    const int destination = gate ? gates[index - points.size()] : points[index];
    const int lastPath = nodes.LastPath;
    map->Select(destination, gate);
    map->PointButton(-1);
    if (!map->Walking()) {
        Fail(line, "stuck", fmt::format("the map refused to go to {} {}", gate ? "gate" : "point", destination));
        return;
    }
    ++Walks;
    line[gate ? "gate" : "point"] = destination;
    line["route"] = map->RouteLength();
    line["roadEvent"] = map->RoadEventDrawn();
    if (!FinishWalk(line)) return;
    if (gate && nodes.LastPath != lastPath)
        return Fail(line, "invariant",
                    fmt::format("the walk to gate {} changed LastPath from {} to {}", destination, lastPath, nodes.LastPath));
    if (map->RoadEventDrawn() && g.gm.ControlBlocked) {
        ++RoadEvents;
        // The walk stops in the dark, and the road event comes up on the game screen.
        Frame();
        _wait = Advance(&line);
        return;
    }
    Enter(line);
}

// Lets the walk run until it ends or a road event stops it; checks that the hero stands on a
// waypoint of the roads (a road node, or the destination's marker) when it does.
bool EventFlowSim::FinishWalk(Json& line) {
    Game& g = *_scene->game;
    maps::MapMovingPointsPanel* map = _scene->travel.screen;
    double walked = 0;
    while (map->Walking() && !g.gm.ControlBlocked) {
        if (InterruptRequested()) return false;
        if (walked > kSettleLimit) {
            _stuck = fmt::format("the hero walked for {} s of game time without arriving", kSettleLimit);
            return false;
        }
        Frame();
        walked += kFrame;
    }
    if (!_options.checkInvariants || !_scene->travelMap) return true;
    const qm::Vec2 hero = map->HeroPosition();
    auto at = [&](maps::Vec3 p) { return maps::Coincide(maps::Vec2{hero.x, hero.y}, p.xy()); };
    bool onRoad = false;
    for (const maps::RoadPoint& n : _scene->travelMap->Nodes) onRoad = onRoad || at(n.Position);
    if (!g.gm.ControlBlocked) {
        const maps::TravelMap& tm = *_scene->travelMap;
        const int place = map->CurrentPathNum();
        if (map->CurrentIsGate()) {
            if (const maps::MapGate* gt = tm.FindGate(place)) onRoad = onRoad || at(gt->Position);
        } else if (const maps::MapPoint* pt = tm.FindPoint(place)) {
            onRoad = onRoad || at(pt->Position);
        }
    }
    if (!onRoad) {
        Fail(line, "invariant", fmt::format("the walk ended with the hero at ({}, {}), on no road node", hero.x, hero.y));
        return false;
    }
    return true;
}

// Presses enter where the hero stands: a point's path starts, a gate leads to the other map.
void EventFlowSim::Enter(Json& line) {
    maps::MapMovingPointsPanel* map = _scene->travel.screen;
    for (int i = 0; i < 3 && !Pressable(map->ApplyBtn); ++i) Frame();  // the arrival shows the enter button
    const bool gate = map->CurrentIsGate();
    const int place = map->CurrentPathNum();
    if (!Press(map->ApplyBtn, "map's enter button")) return;
    if (gate) {
        ++GatesCrossed;
        line["cross"] = place;
    } else {
        ++PointsEntered;
        line["enter"] = place;
    }
    Frame();
    _wait = Advance(&line);
}

// [SECTION] Command

int Sim(const std::string& pack, const SimOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.randomSteps && options.choose.empty()) {
        err << "sim: give the answers with --choose 1,3,2,... or play at random with --random N --seed S\n";
        return 1;
    }
    {
        // The tables as the game loads them, to tell an empty or damaged pack before playing it.
        auto loaded = LoadPack(pack);
        if (loaded.game->gm.GameEventsText.empty()) {
            err << "sim: " << pack << " has no events (run quillmark check " << pack << ")\n";
            return 1;
        }
        if (int errors = loaded.game->log.ErrorCount(); errors > 0)
            err << "sim: " << pack << " loaded with " << errors << " error" << (errors == 1 ? "" : "s")
                << "; the rows they name are left out (run quillmark check " << pack << ")\n";
    }
    EventFlowSim sim(pack, options, out);
    int status = sim.Run();
    if (InterruptRequested()) return LeaveInterrupted(err, "sim");
    if (status != 0) err << "sim: stopped at step " << sim.Steps << " (see the last line before the summary)\n";
    return status;
}

}  // namespace qm::app::sim
