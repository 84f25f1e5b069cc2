// Fuzz target: a whole small pack played for a few steps. The input holds the pack's tables, its
// rules settings and the player's choices; the target loads them the way the game does, starts a
// new game and plays it through the story flow (show, deal, choose, where next), building every
// text the screens would show (event, answers, the result with its effect lines and icon labels)
// and laying each out with the engine's text layout in the screen's own boxes. Where the other
// targets stop at a loaded table, this one reaches what the tables turn into: effect texts, icon
// rows and laid-out text.
//
// Input: sections, each opened by a line "@name" (a trailing CR is allowed) and running to the
// next such line. The names are the tables' ("loc", "events", "answers", "results",
// "characteristics", ... see kTables; "loc", "events", "answers" and "results" may repeat, like
// the pack's file lists), "settings" (game.json text: its "GameController" and "SaveLoadScript"
// sections apply) and "choices" (one byte per choice: the card, or the path entered from the
// map in the paths table's order, is the byte modulo the count). When the choices run out, a
// generator with a fixed seed picks, so each input plays the same game every time. Bytes before
// the first header are ignored.
//
// No disk, no clock, no device locale: the store is in memory, the save clock and locale are
// fixed, so an input replays exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Headless.h"
#include "engine/TextLayout.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/events/GameScreenLayout.h"
#include "game/rules/GameController.h"

namespace {

using namespace qm;

// Inputs beyond this are skipped: a pack this size still holds the opening of a story, one run
// stays around a millisecond, and no single text is long enough to make a run slow.
constexpr std::size_t kMaxInputBytes = 4096;
// Presses of a card or the next button in one game, and paths entered from the map.
constexpr int kMaxSteps = 12;
constexpr std::size_t kCards = 3;
constexpr std::size_t kIconSlots = 3;

struct TableSection {
    const char* name;
    std::vector<TextAsset> LangSystem::*list;
    std::optional<TextAsset> LangSystem::*one;
};

const TableSection kTables[] = {
    {"loc", &LangSystem::LocalizationFiles, nullptr},
    {"events", &LangSystem::EventsFiles, nullptr},
    {"answers", &LangSystem::EventsAnswerFiles, nullptr},
    {"results", &LangSystem::EventsAnswerResultsFiles, nullptr},
    {"characteristics", nullptr, &LangSystem::CharacteristicsFile},
    {"characters", nullptr, &LangSystem::CharactersFile},
    {"cards", nullptr, &LangSystem::CardsFile},
    {"titles", nullptr, &LangSystem::TitlesFile},
    {"items", nullptr, &LangSystem::ItemsFile},
    {"skills", nullptr, &LangSystem::SkillsFile},
    {"paths", nullptr, &LangSystem::PathsFile},
    {"statuses", nullptr, &LangSystem::StatusesFile},
    {"final_info", nullptr, &LangSystem::GameFinalInfoFile},
    {"chapter_ends", nullptr, &LangSystem::ChapterEndsFile},
    {"finals", nullptr, &LangSystem::GameFinalsFile},
    {"info_texts", nullptr, &LangSystem::InfoTextsFile},
};

struct Section {
    std::string_view name;
    std::string_view body;
};

// The name of a header line ("@name" or "@name\r"), or empty when the line is not one.
std::string_view HeaderName(std::string_view line) {
    if (line.size() < 2 || line[0] != '@') return {};
    if (line.back() == '\r') line.remove_suffix(1);
    return line.substr(1);
}

std::vector<Section> SplitSections(std::string_view input) {
    std::vector<Section> out;
    std::size_t pos = 0;
    Section* open = nullptr;
    std::size_t bodyStart = 0;
    while (pos <= input.size()) {
        std::size_t end = input.find('\n', pos);
        if (end == std::string_view::npos) end = input.size();
        std::string_view name = HeaderName(input.substr(pos, end - pos));
        if (!name.empty()) {
            if (open) open->body = input.substr(bodyStart, pos - bodyStart);
            out.push_back({name, {}});
            open = &out.back();
            bodyStart = std::min(end + 1, input.size());
        }
        pos = end + 1;
    }
    if (open) open->body = input.substr(bodyStart);
    return out;
}

// The game screen as far as the story flow talks to it: it notes which screen the flow asks
// for, and what the next showing of an event starts with.
class FlowScreen : public GameScreenCalls {
public:
    bool beginFirst = false;
    bool onMap = false;
    bool infoText = false;

    void SetEvent(bool first, bool) override { beginFirst = beginFirst || first; }
    void ShowGameScreen() override { onMap = false; }
    void ShowMapScreen() override { onMap = true; }
    void FadeToMap() override { onMap = true; }
    void ShowInfoText() override { infoText = true; }
};

// Picks from the input's choices first, then from a generator with a fixed seed.
class Chooser {
public:
    explicit Chooser(std::string_view choices) : _choices(choices) {}
    std::size_t Pick(std::size_t count) {
        if (count <= 1) return 0;
        if (_next < _choices.size()) return static_cast<unsigned char>(_choices[_next++]) % count;
        return static_cast<std::size_t>(_random.Range(0, static_cast<int>(count)));
    }

private:
    std::string_view _choices;
    std::size_t _next = 0;
    Random _random{1};
};

float SquareSprite(void*, std::string_view) { return 1; }

class Player {
public:
    Player(Game& game, FlowScreen& screen, Chooser& chooser) : _game(game), _screen(screen), _chooser(chooser) {}

    void Play() {
        StartNewGame();
        for (int step = 0; step < kMaxSteps && !_over; ++step) {
            if (_screen.infoText) {
                _screen.infoText = false;
                _game.flow.CloseInfoText();
            } else if (_screen.onMap) {
                EnterPathFromMap();
            } else {
                PlayEvent();
            }
        }
    }

private:
    // The main menu's Play, then the load transition on an empty store: a new game.
    void StartNewGame() {
        GameManager& gm = _game.gm;
        SaveLoadScript& storage = _game.storage;
        gm.IsCheckpoint = false;
        gm.CheckpointEventNum = 0;
        storage.SaveGameCreate(false);
        storage.Nodes = NodesV2{};
        storage.Nodes.Parameters.assign(gm.CharacteristicsText.size(), 0);
        if (gm.SavesCount <= 1) storage.Load(storage.Nodes, SaveKind::Game, 0);
        GameController::LoadGame(_game, storage.Nodes.SavesData && storage.Nodes.SavesData->FlagProcess);
    }

    // What the map screen does when the hero reaches a point: the path's start, on the game screen.
    void EnterPathFromMap() {
        GameManager& gm = _game.gm;
        if (gm.PathsText.empty()) {
            _over = true;
            return;
        }
        std::size_t pick = _chooser.Pick(gm.PathsText.size());
        auto it = gm.PathsText.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(pick));
        _game.storage.Nodes.LastPath = it->first;
        gm.IsCheckpoint = false;
        _game.storage.SaveGame(_game.storage.Nodes, false);
        _screen.ShowGameScreen();
        GameController::ResetSettings(_game, true, 0);
    }

    void PlayEvent() {
        const bool first = _screen.beginFirst;
        _screen.beginFirst = false;
        if (_game.flow.Begin(first).then == EventStart::Then::Nothing) {
            _over = true;
            return;
        }
        DealtEvent dealt = _game.flow.Deal(kCards);
        if (!dealt.found) {
            _over = true;
            return;
        }
        LayOutKey(keys::Event(dealt.eventNum), layout::EventTextBox, layout::EventTextSize, true);
        for (const auto* answer : dealt.answers)
            LayOutKey(keys::Answer(dealt.eventNum, answer->AnswerNum), layout::AnswerTextBox, layout::AnswerTextSize, false);
        if (dealt.answers.empty()) {
            _over = true;  // nothing to choose: the screen waits for ever
            return;
        }

        if (dealt.bigCard) {
            // The next button resolves the big card, and then the story goes on.
            if (Next()) _game.flow.ResolveBigCard(dealt.answers.front());
            return;
        }

        std::size_t card = _chooser.Pick(dealt.answers.size());
        const auto& results = dealt.answers[card]->GameEventsAnswerResultsText;
        const auto& active = _game.gm.ActiveResults;
        int index = card < active.size() ? active[card] : 0;
        const GameEventsAnswerResults& result =
            index >= 0 && static_cast<std::size_t>(index) < results.size() ? results[static_cast<std::size_t>(index)] : EmptyResult();
        Outcome outcome = _game.flow.Choose(dealt.eventNum, result, kIconSlots);
        if (outcome.straightToMap) return;
        std::string text = outcome.lines;
        if (!outcome.resultKey.empty()) text = Localized(outcome.resultKey) + text;
        LayOut(text, {layout::ResultTextWidth, static_cast<float>(layout::ResultTextHeightFull)}, layout::ResultTextSize, true);
        for (const ResultIcon& icon : outcome.icons) LayOut(icon.label, {430, layout::ItemNameHeight}, 24, false);
        (void)Next();
    }

    // Presses the next button until it leads on to another event. Returns whether it does.
    bool Next() {
        bool deathShown = false;
        for (int press = 0; press < 3; ++press) {
            switch (_game.flow.WhereNext(deathShown)) {
                case Destination::DeathScreen:
                    deathShown = true;
                    continue;
                case Destination::Restart:
                    _game.flow.Restart();
                    return false;
                case Destination::ChapterEnd:
                    _game.flow.CloseChapterEnd();
                    return false;
                case Destination::InfoText:
                    _game.flow.CloseInfoText();
                    return false;
                case Destination::GameFinal:
                    _game.flow.RecordFinal();
                    _over = true;
                    return false;
                case Destination::Map:
                    _game.flow.LeaveForMap();
                    return false;
                case Destination::NextEvent:
                    return true;
            }
        }
        return false;
    }

    std::string Localized(const std::string& key) {
        return getLocalization(_game.gm.LocalizeText, _game.storage.NodesData.Language, key, _game.log);
    }

    void LayOutKey(const std::string& key, Vec2 box, float size, bool rich) {
        if (containsLocalizationKey(_game.gm.LocalizeText, key)) LayOut(Localized(key), box, size, rich);
    }

    void LayOut(const std::string& text, Vec2 box, float size, bool rich) {
        TextLayoutInput in;
        in.text = text;
        in.fontSize = size;
        in.richText = rich;
        in.width = box.x;
        in.height = box.y;
        in.align = rich ? TextAlign::TopLeft : TextAlign::MiddleCenter;
        (void)LayoutText(in, _measure, rich ? &SquareSprite : nullptr, nullptr);
    }

    Game& _game;
    FlowScreen& _screen;
    Chooser& _chooser;
    FixedTextMeasure _measure;
    bool _over = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    Game game;
    game.random = Random(1);
    GamePack pack;
    std::string_view choices;
    for (const Section& section : SplitSections(input)) {
        if (section.name == "settings") {
            auto json = nlohmann::json::parse(section.body, nullptr, false);
            if (json.is_object()) pack.Json = std::move(json);
            continue;
        }
        if (section.name == "choices") {
            choices = section.body;
            continue;
        }
        for (const TableSection& table : kTables) {
            if (section.name != table.name) continue;
            TextAsset asset{std::string(table.name) + ".tsv", std::string(section.body), {}, nullptr};
            if (table.list)
                (game.lang.*table.list).push_back(std::move(asset));
            else
                game.lang.*table.one = std::move(asset);
        }
    }

    // The start-up of the game scene, in its order, with no scene.
    game.storage.ReadSettings(pack, game.log);
    game.lang.Load(game.gm, game.log);
    GameController controller;
    controller.Settings = GameControllerSettings::FromPack(pack, game.log);
    controller.Awake(game.gm);
    MemoryPrefsStore prefs;
    game.storage.DeviceLocale = [] { return std::string("en_US.UTF-8"); };
    game.storage.Now = [] { return DateTime{2024, 5, 1, 12, 0, 0}; };
    game.storage.Connect(game.gm, game.lang, game.log, &prefs);
    game.storage.Awake();
    game.storage.Start();
    GameController::Start(game.gm);

    FlowScreen screen;
    game.screenCalls = &screen;
    Chooser chooser(choices);
    Player(game, screen, chooser).Play();
    game.screenCalls = &GameScreenCalls::None();
    return 0;
}
