/*
 * Walks the loaded story tables without playing them and logs content that cannot be reached,
 * shown or resolved. The Checker constructor flattens condition and effect cells into one list and
 * derives facts from it, such as which items some effect gives; with those facts Never and
 * NeverList prove that a condition cannot hold. Run then makes its passes over the same tables,
 * each writing findings with file, row and column to the Log. Pictures must run before
 * BackgroundAnimations, Map and ChapterMap, because it loads the sprite names they look up.
 * Coverage needs only the collected cells.
 */
#include "app/check/StoryCheck.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "app/check/RowIndex.h"
#include "base/ReadFile.h"
#include "game/content/StatGrammar.h"
#include "game/content/TextKeys.h"
#include "game/events/BackgroundAnimations.h"
#include "game/events/HudScript.h"
#include "game/maps/ChapterMap.h"
#include "game/maps/TravelMapFile.h"
#include "game/rules/GameController.h"
#include "game/rules/Opcodes.h"

namespace qm::app::check {

namespace {

using GM = GameManager;

// A position for a finding. Row 0 means the line is not known, and column 0 means the finding is
// about the row as a whole.
struct Place {
    std::string file;
    int row = 0;
    int col = 0;
};

// One condition or effect cell of the pack, with what owns it (for messages) and where it is.
struct Cell {
    std::string owner;
    Place place;
    // CollectCells sets one of these two pointers and leaves the other null, so code that walks
    // the cells tests each before following it. They point into the game tables; the lists are not
    // copied.
    const ConditionList* conditions = nullptr;
    const EffectList* effects = nullptr;
};

// The event type whose events an effect draws (11 and 21 into the story, 40 as road events), or
// nothing for every other effect.
std::optional<int> DrawnEventType(const NewStatScript& s) {
    // Road events and the two draws into the story go through different decoders for their first
    // argument. An opcode added to the drawing kind needs a case here to count in the pool, chain
    // and reachability checks.
    switch (s.Key) {
        case GM::STAT_ADD_RANDOM_EVENT:
        case GM::STAT_ADD_BATTLE_EVENT:
            return opcodes::EventDraw::Decode(s.Arg(0)).eventType;
        case GM::STAT_MAP_RANDOM_EVENT_TYPE:
            return opcodes::MapRoadEvents::Decode(s.Arg(0)).eventType;
        default:
            return std::nullopt;
    }
}

// A separator is added only once the result holds some text: {"a", "b"} with ", " gives "a, b",
// and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : sep) + p;
    return out;
}

// The facts used to judge conditions are filled once, in the constructor. The sets of texts,
// pictures and heroes already checked grow while the passes run, so one Checker serves one Run: a
// second Run on the same object would leave out findings the first had made.
class Checker {
public:
    Checker(const LoadedPack& loaded, Log& out, const std::vector<std::string>& bundlePictures = {})
        : _pack(loaded.pack), _gm(loaded.game->gm), _lang(loaded.game->lang), _log(out), _rows(loaded.pack), _bundle(bundlePictures) {
        // CollectFacts walks _cells, so the cells must be collected first. Coverage relies on this
        // happening in the constructor, as it is called without Run.
        CollectCells();
        CollectFacts();
    }

    // Pictures are reported at the first place that asks for them, so the order of the passes
    // decides which row a finding names. A missing background used by both an event and an
    // animation is reported at the event, since Pictures runs before BackgroundAnimations.
    void Run() {
        OpcodeKinds();
        References();
        Answers();
        Reachability();
        Texts();
        Bounds();
        Pictures();
        BackgroundAnimations();
        UnusedRows();
        Map();
        ChapterMap();
    }

    // Prints a line for each known opcode with the file and row of its uses, then lines for
    // opcodes outside the known range, then the total. A cell that uses an opcode twice is listed
    // twice, since an entry is added per step.
    void Coverage(std::ostream& out) {
        std::map<int, std::vector<std::string>> uses;
        for (const auto& cell : _cells) {
            auto add = [&](const NewStatScript& s) {
                uses[s.Key].push_back(fmt::format("{}:{}", cell.place.file, cell.place.row));
            };
            if (cell.conditions)
                for (const auto& g : *cell.conditions)
                    for (const auto& s : g) add(s);
            if (cell.effects)
                for (const auto& s : *cell.effects) add(s);
        }
        int unused = 0;
        for (int op = GM::STAT_FIRST; op <= GM::STAT_LAST; ++op) {
            // operator[] adds an empty entry for an opcode nothing uses. The loop over uses
            // further down prints only opcodes outside STAT_FIRST to STAT_LAST, so these entries
            // do not show up there.
            const auto& list = uses[op];
            if (list.empty()) ++unused;
            out << fmt::format("{:2} {} ({}): {}\n", op, GM::StatName(op), GM::IsConditionStat(op) ? "condition" : "effect",
                               list.empty() ? std::string("not used") : fmt::format("{} use{}: {}", list.size(), list.size() == 1 ? "" : "s",
                                                                                   Join(list, ", ")));
        }
        for (const auto& [op, list] : uses)
            if (op < GM::STAT_FIRST || op > GM::STAT_LAST)
                out << fmt::format("{:2} (no such opcode): {} use{}: {}\n", op, list.size(), list.size() == 1 ? "" : "s", Join(list, ", "));
        // STAT_LAST serves as the number of opcodes, which holds while STAT_FIRST is 1: with 70 as
        // the last opcode and 12 unused, the line would read 58 of 70.
        out << fmt::format("coverage: {} of {} opcodes used\n", GM::STAT_LAST - unused, GM::STAT_LAST);
    }

private:
    // [SECTION] Places

    std::string FileOf(const SourceRow& src) const {
        // The row stores its file as an index into the loader's list. An index outside the list,
        // such as a negative one, gives an empty name and not a read out of bounds.
        return src.file >= 0 && static_cast<std::size_t>(src.file) < _lang.SourceFiles.size() ? _lang.SourceFiles[src.file] : "";
    }
    Place At(const SourceRow& src, int col = 0) const { return {FileOf(src), src.row, col}; }
    // For tables that the game state keeps without positions, the place comes from the second
    // reading of the files in RowIndex. A key without a row gives the table's first file and row
    // 0, so the finding still names a file to open.
    Place Row(const char* field, int key, int col = 0) const {
        auto r = _rows.Find(field, key);
        return {r.file, r.row, col};
    }
    Place TextRow(const std::string& key) const {
        auto r = _rows.Find("LocalizationFiles", key);
        if (r.row == 0) r.row = 1;  // the header row: where a missing key would be added
        return {r.file, r.row, 0};
    }
    void Error(const Place& p, std::string message) { _log.Error(std::move(message), p.file, p.row, p.col); }
    void Warning(const Place& p, std::string message) { _log.Warning(std::move(message), p.file, p.row, p.col); }

    // [SECTION] Collecting

    void CollectCells() {
        // Events come first with their answers and results, then paths, then final pages, and the
        // passes over _cells report in this order. The literal numbers are table columns:
        // conditions and effects sit in columns 7 and 8 for an event, in 5 and 6 for answers and
        // results, and in 3 and 4 for a path. A change of table layout has to be repeated here.
        for (const auto& [num, event] : _gm.GameEventsText) {
            _cells.push_back({fmt::format("event {}", num), At(event.Source, 7), &event.Conditions, nullptr});
            _cells.push_back({fmt::format("event {}", num), At(event.Source, 8), nullptr, &event.Stats});
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
                std::string owner = fmt::format("answer {} of event {}", answerNum, num);
                _cells.push_back({owner, At(answer.Source, 5), &answer.Conditions, nullptr});
                _cells.push_back({owner, At(answer.Source, 6), nullptr, &answer.Stats});
                for (const auto& result : answer.GameEventsAnswerResultsText) {
                    std::string r = fmt::format("result {} of event {}, answer {}", result.ResultNum, num, answerNum);
                    _cells.push_back({r, At(result.Source, 5), &result.Conditions, nullptr});
                    _cells.push_back({r, At(result.Source, 6), nullptr, &result.Stats});
                }
            }
        }
        for (const auto& [num, path] : _gm.PathsText) {
            _cells.push_back({fmt::format("path {}", num), Row("PathsFile", num, 3), &path.Conditions, nullptr});
            _cells.push_back({fmt::format("path {}", num), Row("PathsFile", num, 4), nullptr, &path.Stats});
        }
        // Final pages have conditions but no effects, so they add one cell each.
        for (const auto& [num, page] : _gm.GameFinalInfoText)
            _cells.push_back({fmt::format("final page {}", num), Row("GameFinalInfoFile", num, 3), &page.Conditions, nullptr});
    }

    // Calls f(step, cell) for every effect step of the pack.
    void ForEachEffect(const std::function<void(const NewStatScript&, const Cell&)>& f) const {
        // The callback gets the step together with its cell, so a finding can name both owner and
        // place. Steps in cells that play cannot reach are included.
        for (const auto& cell : _cells)
            if (cell.effects)
                for (const auto& s : *cell.effects) f(s, cell);
    }
    // Groups are flattened: the callback does not learn which steps are alternatives of each
    // other. Where that matters, NeverList has to be used.
    void ForEachCondition(const std::function<void(const NewStatScript&, const Cell&)>& f) const {
        for (const auto& cell : _cells)
            if (cell.conditions)
                for (const auto& g : *cell.conditions)
                    for (const auto& s : g) f(s, cell);
    }

    // What the effects of the pack can ever do, taken over every effect step wherever it is.
    void CollectFacts() {
        // The sets gather what could happen, not what will: an effect in an event nobody reaches
        // still counts. This errs towards silence, since Never then reports an item as never given
        // only when no step in the whole pack gives it.
        ForEachEffect([&](const NewStatScript& s, const Cell& cell) {
            int x = s.Arg(0), y = s.Arg(1);
            switch (s.Key) {
                case GM::STAT_CHARACTERISTICS_ADD:
                    _charTouched.insert(x);
                    // An increase can be repeated, so a single positive step removes the upper
                    // limit of the characteristic, and Never stops comparing wanted values with
                    // CharMax.
                    if (y > 0) _charUnbounded.insert(x);
                    break;
                case GM::STAT_PARAMETER_SHOW: _charTouched.insert(x); break;
                case GM::STAT_CHARACTERISTIC_RESTORED_TO_X:
                    _charTouched.insert(x);
                    // Restoring to a value raises the characteristic up to that value and no
                    // further, so only the highest target is kept: effects restoring to 4 and to 6
                    // leave 6. A new map entry starts at 0. A negative y raises nothing and adds
                    // no target.
                    if (y > 0) _charRaisedTo[x] = std::max(_charRaisedTo[x], y);
                    break;
                case GM::STAT_ITEM_ADD: _itemsGiven.insert(x); break;
                case GM::STAT_ITEM_REMOVE: _itemsUsed.insert(x); break;
                case GM::STAT_SKILL_ADD:
                    _skillsGained.insert(x);
                    // Skills and titles share this counter set with statuses. Gaining skill 5 also
                    // marks counter 5 as rising, so a condition on status 5 is not called
                    // impossible and status 5 is not called uncounted.
                    _counterUp.insert(x);
                    break;
                case GM::STAT_SKILL_REMOVE: _skillsUsed.insert(x); break;
                case GM::STAT_TITLE_ADD:
                    _titlesGiven.insert(x);
                    _counterUp.insert(x);
                    break;
                case GM::STAT_STATUS_ADD: _counterUp.insert(x); break;
                case GM::STAT_STATUS_DECREASE: _counterDown.insert(x); break;
                case GM::STAT_STATUS_REMOVE: _statusesUsed.insert(x); break;
                case GM::STAT_HERO_IS_KNOWN: {
                    // The state is packed together with the hero number. Each state other than 1
                    // counts as making the hero unknown, which in NeedHero brings back the need
                    // for a hidden name.
                    const auto [hero, state] = opcodes::HeroKnownState::Decode(x);
                    (state == 1 ? _heroMadeKnown : _heroMadeUnknown).insert(hero);
                    _heroesUsed.insert(hero);
                    break;
                }
                case GM::STAT_HERO_DESCRIPTION_ADD:
                case GM::STAT_HERO_DESCRIPTION_REMOVE:
                    _heroesUsed.insert(opcodes::HeroDescriptionPart::Decode(x).hero);
                    break;
                case GM::STAT_HERO_CHANGE:
                    _heroesUsed.insert(opcodes::HeroPicture::Decode(x).hero);
                    break;
                case GM::STAT_GAME_21:
                    if (x == 1) _game21Started = true;
                    break;
                case GM::STAT_CHAPTER_END: _chapterEnds.insert(x); break;
                case GM::STAT_GAME_FINAL: _finals.insert(x); break;
                case GM::STAT_INFO_TEXT: _infoTexts.insert(x); break;
                // Opening a path and making it current are both stored with the cell that does it,
                // because Map names these cells when no map point carries the path's number.
                case GM::STAT_OPENED_PATH: _pathsOpened[x].push_back(cell.place); break;
                case GM::STAT_CURRENT_PATH: _pathsOpened[x].push_back(cell.place); break;
                case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X:
                    _charTouched.insert(opcodes::CharacteristicJump::Decode(x).characteristic);
                    break;
                case GM::STAT_DEATH_TEXT_NUMS: {
                    // Each step adds a range of its own; Texts later merges the ranges of one
                    // characteristic into a set of text numbers.
                    const auto texts = opcodes::DeathTextRange::Decode(x);
                    _charTouched.insert(texts.characteristic);
                    _deathTexts[texts.characteristic].push_back({texts.firstText, texts.lastText});
                    break;
                }
                default: break;
            }
        });
        // Result numbers go into one set for all events, because the condition on a known result
        // carries just a number and does not say which event the result belongs to.
        for (const auto& [num, event] : _gm.GameEventsText)
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText)
                for (const auto& result : answer.GameEventsAnswerResultsText) _resultNums.insert(result.ResultNum);
        ForEachCondition([&](const NewStatScript& s, const Cell&) {
            int x = s.Arg(0);
            switch (s.Key) {
                case GM::STAT_ITEM_NEED:
                case GM::STAT_ITEM_NO: _itemsUsed.insert(x); break;
                case GM::STAT_SKILL_NEED:
                case GM::STAT_SKILL_NO: _skillsUsed.insert(x); break;
                // These two carry the status inside a packed argument, unlike the plain
                // comparisons below, whose first argument is the status itself. Using the packed
                // number directly would mark the wrong status as read.
                case GM::STAT_STATUS_PROGRESS_HAS_X:
                case GM::STAT_STATUS_PROGRESS_NO_X:
                    _statusesUsed.insert(opcodes::StatusThreshold::Decode(x).status);
                    break;
                case GM::STAT_STATUS_PROGRESS_IS_X:
                case GM::STAT_STATUS_PROGRESS_MORE_X:
                case GM::STAT_STATUS_PROGRESS_LESS_X: _statusesUsed.insert(x); break;
                case GM::STAT_CHARACTERISTICS_EQUALS_X:
                case GM::STAT_CHARACTERISTICS_MORE_X:
                case GM::STAT_CHARACTERISTICS_LESS_X: _charTouched.insert(x); break;
                case GM::STAT_IS_HERO_KNOWN:
                    _heroesUsed.insert(opcodes::HeroKnownState::Decode(x).hero);
                    break;
                default: break;
            }
        });
        for (const auto& [num, event] : _gm.GameEventsText)
            if (event.Hero > 0) _heroesUsed.insert(event.Hero);
        // The image number of a final page is a hero number: Pictures looks it up with keys::Hero.
        // The page therefore counts as a use of that hero.
        for (const auto& [num, page] : _gm.GameFinalInfoText) _heroesUsed.insert(page.ImageNum);
        // The event types that some effect asks a pool for: their events are drawn, not led to.
        ForEachEffect([&](const NewStatScript& s, const Cell&) {
            // Road-event types land here as well, so PoolChains covers road events and Answers
            // does not treat them as story events.
            if (auto type = DrawnEventType(s)) _poolTypes.insert(*type);
        });
    }

    // [SECTION] Conditions that can never hold

    bool CharExists(int k) const { return _gm.CharacteristicsText.contains(k); }
    // The highest value reachable without an adding effect: the largest of 0, the start value and
    // the highest restore target. A start of 3 with a restore to 5 gives 5. The number is no limit
    // for a characteristic in _charUnbounded, so callers test that set too. An unknown
    // characteristic counts as starting at 0.
    int CharMax(int k) const {
        const auto* c = _gm.CharacteristicsText.find(k);
        int start = c ? c->StartValue : 0;
        auto it = _charRaisedTo.find(k);
        return std::max({0, start, it == _charRaisedTo.end() ? 0 : it->second});
    }

    // Why a condition step can never hold, or nothing when some play could make it hold.
    std::optional<std::string> Never(const NewStatScript& s, int depth = 0) const {
        // Only impossibility is proven here; an empty result means "not ruled out", not "will
        // hold". Opcodes without a case, such as STAT_STATUS_PROGRESS_LESS_X, are not ruled out.
        // The reason goes into brackets or is joined with others in a message, so it is worded as
        // a clause without a full stop.
        int x = s.Arg(0), y = s.Arg(1);
        if (!GM::IsConditionStat(s.Key))
            return fmt::format("{} is not a condition", s.Key >= GM::STAT_FIRST && s.Key <= GM::STAT_LAST ? GM::StatName(s.Key)
                                                                                                         : fmt::format("opcode {}", s.Key));
        switch (s.Key) {
            case GM::STAT_ITEM_NEED:
                if (!_itemsGiven.contains(x)) return fmt::format("item {} is never given (no effect 2;{})", x, x);
                break;
            case GM::STAT_SKILL_NEED:
                if (!_skillsGained.contains(x)) return fmt::format("skill {} is never learned (no effect 6;{})", x, x);
                break;
            case GM::STAT_RESULT_KNOWN:
                if (!_resultNums.contains(x)) return fmt::format("no result {} exists", x);
                break;
            case GM::STAT_CHARACTERISTICS_EQUALS_X:
                if (!CharExists(x)) return fmt::format("characteristic {} does not exist", x);
                // Characteristics are taken to stay at 0 or above, so equality with a negative
                // number fails at once. Upwards CharMax decides: with a maximum of 5 and no adding
                // effect, a test for 6 is impossible and a test for 5 is not.
                if (y < 0) return fmt::format("characteristic {} never drops below 0, so it is never {}", x, y);
                if (y > CharMax(x) && !_charUnbounded.contains(x)) return fmt::format("characteristic {} never rises above {}", x, CharMax(x));
                break;
            case GM::STAT_CHARACTERISTICS_MORE_X:
                if (!CharExists(x)) return fmt::format("characteristic {} does not exist", x);
                // The comparison is strict, so the maximum itself already fails: with CharMax 5,
                // "more than 5" cannot hold and "more than 4" can.
                if (y >= CharMax(x) && !_charUnbounded.contains(x))
                    return fmt::format("characteristic {} never rises above {}, so never above {}", x, CharMax(x), y);
                break;
            case GM::STAT_CHARACTERISTICS_LESS_X:
                if (!CharExists(x)) return fmt::format("characteristic {} does not exist", x);
                // With a floor of 0, "less than 0" cannot hold, while "less than 1" can, at 0.
                if (y <= 0) return fmt::format("characteristic {} never drops below 0, so it is never below {}", x, y);
                break;
            case GM::STAT_STATUS_PROGRESS_HAS_X: {
                const auto [status, fallbackThreshold] = opcodes::StatusThreshold::Decode(x);
                const auto* st = _gm.StatusesText.find(status);
                // The status table's own threshold wins; the one packed into the argument is used
                // only for a status the table lacks.
                int threshold = st ? st->Point : fallbackThreshold;
                bool touched = _counterUp.contains(status) || _counterDown.contains(status);
                if (!touched) return fmt::format("status {} is never counted (no effect 25;{})", status, status);
                // Counters are taken to start at 0. One that only goes down cannot climb to a
                // positive threshold, while a threshold of 0 or less is left open.
                if (threshold > 0 && !_counterUp.contains(status))
                    return fmt::format("status {} is never counted up to {} (no effect 25;{})", status, threshold, status);
                break;
            }
            case GM::STAT_STATUS_PROGRESS_IS_X:
            case GM::STAT_STATUS_PROGRESS_MORE_X: {
                // A status nothing counts fails here whatever y is, even for a test of "is 0".
                // With decreases alone the counter is taken to stay at 0 or below: "more than 0"
                // and "is 1" fail, while "more than -1" and "is 0" pass.
                bool up = _counterUp.contains(x), down = _counterDown.contains(x);
                if (!up && !down) return fmt::format("status {} is never counted (no effect 25;{})", x, x);
                if (!up && (s.Key == GM::STAT_STATUS_PROGRESS_MORE_X ? y >= 0 : y > 0))
                    return fmt::format("status {} is never counted up (no effect 25;{})", x, x);
                // The mirror case: with increases alone the counter does not go below 0, so "is
                // -1" fails. "More than -1" is open in that case and needs no test.
                if (s.Key == GM::STAT_STATUS_PROGRESS_IS_X && !down && y < 0)
                    return fmt::format("status {} is never counted down (no effect 19;{})", x, x);
                break;
            }
            case GM::STAT_GAME_21_IS_WIN:
                if (!_game21Started) return std::string("no effect starts the card duel (56;1), so it is never won");
                break;
            case GM::STAT_IS_HERO_KNOWN: {
                const auto [hero, state] = opcodes::HeroKnownState::Decode(x);
                if (state != 0 && state != 1) return fmt::format("{} asks for hero state {}, which is neither 0 nor 1", x, state);
                // State 0 is not tested further, so asking for an unknown hero counts as possible.
                // The effect named in the message is built as hero times 100 plus 1: hero 7 gives
                // 64;701.
                if (state == 1 && !_heroMadeKnown.contains(hero))
                    return fmt::format("hero {} is never made known (no effect 64;{})", hero, hero * 100 + 1);
                break;
            }
            case GM::STAT_EVENT_HAS_ANSWERS: {
                const auto* event = _gm.GameEventsText.find(x);
                if (!event) return fmt::format("event {} does not exist", x);
                // Conditions can ask about an event whose answers ask about the first one again,
                // so the recursion needs an end. Depth starts at 0 and grows by one for each event
                // looked into; beyond 8 the condition counts as possible and nothing is reported.
                if (depth > 8) break;
                // One answer that is not ruled out is enough for the condition to hold. An event
                // without answers passes through the loop untouched and is reported as impossible
                // as well.
                for (const auto& [n, answer] : event->GameEventsAnswersText)
                    if (!NeverList(answer.Conditions, depth + 1)) return std::nullopt;
                return fmt::format("no answer of event {} can ever be shown", x);
            }
            case GM::STAT_ANSWER_NOT_SHOW:
                if (!FindAnswer(x)) return fmt::format("no event has an answer {}", x);
                break;
            default: break;
        }
        return std::nullopt;
    }

    // Why a whole condition list can never hold: some group whose every step never holds.
    std::optional<std::string> NeverList(const ConditionList& list, int depth = 0) const {
        // The groups of a list must all hold, and a group holds when one of its steps does. One
        // dead group therefore kills the list, and a group is dead only when each of its steps is:
        // "item 3 or skill 4" fails only if item 3 is never given and skill 4 never learned. An
        // empty list has no group to fail and always passes; an empty group fails.
        for (const auto& group : list) {
            std::vector<std::string> why;
            for (const auto& step : group) {
                auto r = Never(step, depth);
                // The first step that might hold clears the group. The loop stops with fewer
                // reasons than steps, and the size comparison below relies on that to tell a live
                // group from a dead one.
                if (!r) break;
                why.push_back(*r);
            }
            if (why.size() == group.size()) return group.empty() ? std::string("a condition group has no steps") : Join(why, ", nor ");
        }
        return std::nullopt;
    }

    // Searches the events in order and returns the first answer with this number, because a
    // condition on an answer does not name its event. Returns null when no event has it.
    const GameEventsAnswers* FindAnswer(int answerNum) const {
        for (const auto& [num, event] : _gm.GameEventsText)
            if (const auto* a = event.GameEventsAnswersText.find(answerNum)) return a;
        return nullptr;
    }

    // Whether the result at `index` of an answer can be the one taken.
    std::optional<std::string> NeverTaken(const GameEventsAnswers& answer, std::size_t index) const {
        // Results are tried in order and the first whose conditions hold is taken. A result
        // without conditions therefore hides those after it: if the second of three results has
        // none, the third is never taken, while the first two may be. Earlier results that do have
        // conditions hide nothing, since they might fail in play.
        const auto& results = answer.GameEventsAnswerResultsText;
        for (std::size_t j = 0; j < index; ++j)
            if (results[j].Conditions.empty())
                return fmt::format("result {} before it has no conditions and is always taken first", results[j].ResultNum);
        return NeverList(results[index].Conditions);
    }

    // [SECTION] Opcode kinds and references

    void Step(const NewStatScript& step, bool inCondition, const Place& p) {
        // The range test comes first, so StatName is called only with known opcodes and an unknown
        // one is printed as a number. The three cases exclude each other, so a step gives at most
        // one warning.
        if (step.Key < GM::STAT_FIRST || step.Key > GM::STAT_LAST) {
            Warning(p, fmt::format("opcode {} (step {}) does not exist; the step will be reported and ignored in play", step.Key,
                                   FormatStep(step)));
        } else if (inCondition && !GM::IsConditionStat(step.Key)) {
            Warning(p, fmt::format("{} ({}) is an effect, not a condition; the condition will fail", GM::StatName(step.Key),
                                   FormatStep(step)));
        } else if (!inCondition && !GM::IsEffectStat(step.Key)) {
            Warning(p, fmt::format("{} ({}) is a condition, not an effect; it will do nothing", GM::StatName(step.Key), FormatStep(step)));
        }
    }

    // Judges each step by the kind of cell it stands in: the same opcode can be right in an effect
    // cell and wrong in a condition cell.
    void OpcodeKinds() {
        for (const auto& cell : _cells) {
            if (cell.conditions)
                for (const auto& g : *cell.conditions)
                    for (const auto& s : g) Step(s, true, cell.place);
            if (cell.effects)
                for (const auto& s : *cell.effects) Step(s, false, cell.place);
        }
    }

    void References() {
        // Checks each number an effect names against the table it belongs to. Findings are placed
        // at the cell, so two bad steps in one cell give two errors at the same spot, told apart
        // by the formatted step in the message.
        ForEachEffect([&](const NewStatScript& s, const Cell& cell) {
            int x = s.Arg(0);
            auto missing = [&](const char* what, int n, const char* table) {
                Error(cell.place, fmt::format("{} ({}) of {} names {} {}, which the {} table does not have", GM::StatName(s.Key),
                                              FormatStep(s), cell.owner, what, n, table));
            };
            switch (s.Key) {
                case GM::STAT_CHARACTERISTICS_ADD:
                case GM::STAT_PARAMETER_SHOW:
                case GM::STAT_CHARACTERISTIC_RESTORED_TO_X:
                    if (!CharExists(x)) missing("characteristic", x, "characteristics");
                    break;
                case GM::STAT_ITEM_ADD:
                case GM::STAT_ITEM_REMOVE:
                    // Items, like game finals, are a plain list of numbers and need a linear
                    // search; the other tables here are looked up by key.
                    if (std::find(_gm.ItemsText.begin(), _gm.ItemsText.end(), x) == _gm.ItemsText.end()) missing("item", x, "items");
                    break;
                case GM::STAT_SKILL_ADD:
                case GM::STAT_SKILL_REMOVE:
                    if (!_gm.SkillsText.contains(x)) missing("skill", x, "skills");
                    break;
                case GM::STAT_TITLE_ADD:
                    if (!_gm.TitlesText.contains(x)) missing("title", x, "titles");
                    break;
                case GM::STAT_OPENED_PATH:
                case GM::STAT_CLOSED_PATH:
                case GM::STAT_CURRENT_PATH:
                    if (!_gm.PathsText.contains(x)) missing("path", x, "paths");
                    // Starting path 1 afresh is how a new game starts, so on the travel map it makes
                    // a new progress record: whoever enters point 1 again loses the whole game.
                    if (x == 1 && s.Key != GM::STAT_CLOSED_PATH && _gm.MapType == MapTypes::MovingPointsMap)
                        Warning(cell.place, fmt::format("{} ({}) of {} lets the hero enter path 1 from the travel map, but starting path 1 "
                                                        "starts a new game: items, opened paths and start-event changes are all lost",
                                                        GM::StatName(s.Key), FormatStep(s), cell.owner));
                    break;
                case GM::STAT_PATH_START_EVENT_CHANGE: {
                    // Path and event are packed into one argument, and each half is checked on its
                    // own, so a single step can give two errors.
                    const auto start = opcodes::PathStartEvent::Decode(x);
                    if (!_gm.PathsText.contains(start.path)) missing("path", start.path, "paths");
                    if (!_gm.GameEventsText.contains(start.event)) missing("event", start.event, "events");
                    break;
                }
                case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X: {
                    const auto jump = opcodes::CharacteristicJump::Decode(x);
                    if (!CharExists(jump.characteristic)) missing("characteristic", jump.characteristic, "characteristics");
                    if (!_gm.GameEventsText.contains(jump.event)) missing("event", jump.event, "events");
                    break;
                }
                case GM::STAT_DEATH_TEXT_NUMS: {
                    const int k = opcodes::DeathTextRange::Decode(x).characteristic;
                    if (!CharExists(k)) missing("characteristic", k, "characteristics");
                    break;
                }
                case GM::STAT_CHAPTER_END:
                    if (!_gm.ChapterEndsText.contains(x)) missing("chapter end", x, "chapter ends");
                    break;
                case GM::STAT_GAME_FINAL:
                    if (std::find(_gm.GameFinalsText.begin(), _gm.GameFinalsText.end(), x) == _gm.GameFinalsText.end())
                        missing("final", x, "game finals");
                    break;
                case GM::STAT_INFO_TEXT:
                    if (!_gm.InfoTextsText.contains(x)) missing("info text", x, "info texts");
                    break;
                case GM::STAT_ADD_RANDOM_EVENT:
                case GM::STAT_ADD_BATTLE_EVENT: {
                    const int type = opcodes::EventDraw::Decode(x).eventType;
                    // A draw names a type and not an event, so the reference is good as soon as
                    // one event has that type.
                    if (!PoolHasEvents(type))
                        Error(cell.place,
                              fmt::format("{} ({}) of {} asks for {} events of type {}, but no event has EventType {}: the pool "
                                          "is empty",
                                          GM::StatName(s.Key), FormatStep(s), cell.owner,
                                          s.Key == GM::STAT_ADD_RANDOM_EVENT ? "random" : "battle", type, type));
                    break;
                }
                default: break;
            }
        });
        // Covers only conditions that name a characteristic, an event or an answer directly.
        // Whether an item or skill a condition wants can be had is a question for Never.
        ForEachCondition([&](const NewStatScript& s, const Cell& cell) {
            int x = s.Arg(0);
            switch (s.Key) {
                case GM::STAT_CHARACTERISTICS_EQUALS_X:
                case GM::STAT_CHARACTERISTICS_MORE_X:
                case GM::STAT_CHARACTERISTICS_LESS_X:
                    if (!CharExists(x))
                        Error(cell.place, fmt::format("{} ({}) of {} tests characteristic {}, which does not exist", GM::StatName(s.Key),
                                                      FormatStep(s), cell.owner, x));
                    break;
                case GM::STAT_EVENT_HAS_ANSWERS:
                    if (!_gm.GameEventsText.contains(x))
                        Error(cell.place, fmt::format("{} ({}) of {} tests event {}, which does not exist", GM::StatName(s.Key), FormatStep(s),
                                                      cell.owner, x));
                    break;
                case GM::STAT_ANSWER_NOT_SHOW:
                    if (!FindAnswer(x))
                        Error(cell.place, fmt::format("{} ({}) of {} tests answer {}, which no event has", GM::StatName(s.Key), FormatStep(s),
                                                      cell.owner, x));
                    break;
                default: break;
            }
        });
        // A path with a missing start event is an error even when no effect opens that path.
        for (const auto& [num, path] : _gm.PathsText)
            if (!_gm.GameEventsText.contains(path.EventNum))
                Error(Row("PathsFile", num, 2), fmt::format("path {} starts at event {}, which does not exist", num, path.EventNum));
    }

    // Battle events deal from their own pools of safe and harmful answers, not in table order.
    bool IsBattleType(int type) const {
        bool battle = false;
        // An empty optional compares unequal to every number, so effects that draw nothing cannot
        // match. The callback has no way to stop the walk, so a match is carried along with "or"
        // to the end of the list.
        ForEachEffect([&](const NewStatScript& s, const Cell&) {
            battle = battle || (s.Key == GM::STAT_ADD_BATTLE_EVENT && DrawnEventType(s) == type);
        });
        return battle;
    }

    bool PoolHasEvents(int type) const {
        for (const auto& [num, event] : _gm.GameEventsText)
            if (event.EventType == type) return true;
        return false;
    }

    // [SECTION] Answers, results and dead ends

    static bool HandsOff(const EffectList& stats) {
        // Effects that carry the story on without a next event: the map, a chapter end, a final,
        // an info text or a jump that depends on a characteristic. Answers does not call a result
        // a dead end when it has one of these. A new opcode of this kind has to be added here, or
        // its results will be warned about.
        for (const auto& s : stats)
            if (s.Key == GM::STAT_TO_MAP || s.Key == GM::STAT_CHAPTER_END || s.Key == GM::STAT_GAME_FINAL || s.Key == GM::STAT_INFO_TEXT ||
                s.Key == GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X)
                return true;
        return false;
    }

    // Events drawn from a pool, and those their results chain on to: answering them with a next
    // event 0 ends the chain and returns to the story, so 0 is no dead end there.
    std::set<int> PoolChains() const {
        // A breadth-first walk that starts from the events whose type some effect draws and
        // follows positive next-event numbers. insert().second is true only for a number not seen
        // before, so events that lead back to each other do not loop.
        std::set<int> chain;
        std::deque<int> queue;
        for (const auto& [num, event] : _gm.GameEventsText)
            if (_poolTypes.contains(event.EventType) && chain.insert(num).second) queue.push_back(num);
        while (!queue.empty()) {
            const auto* event = _gm.GameEventsText.find(queue.front());
            queue.pop_front();
            // A result may point to an event that does not exist. Its number stays in the set but
            // there is nothing to follow; Answers reports the bad link.
            if (!event) continue;
            for (const auto& [n, answer] : event->GameEventsAnswersText)
                for (const auto& r : answer.GameEventsAnswerResultsText)
                    if (r.NextEventNum > 0 && chain.insert(r.NextEventNum).second) queue.push_back(r.NextEventNum);
        }
        return chain;
    }

    // Events drawn only as road events, and those their results chain on to. A road event is
    // drawn on the map's walk, so the story event underneath is the one that opened the map.
    std::set<int> RoadChains() const {
        // A type drawn both on the road and into the story is left out, since its events may also
        // end where no map is waiting. If type 4 is used by a road effect and by a random draw,
        // its events do not start a road chain here and are spared the error about not opening the
        // map.
        std::set<int> roadTypes, otherTypes;
        ForEachEffect([&](const NewStatScript& s, const Cell&) {
            if (auto type = DrawnEventType(s)) (s.Key == GM::STAT_MAP_RANDOM_EVENT_TYPE ? roadTypes : otherTypes).insert(*type);
        });
        std::set<int> chain;
        std::deque<int> queue;
        for (const auto& [num, event] : _gm.GameEventsText)
            if (roadTypes.contains(event.EventType) && !otherTypes.contains(event.EventType) && chain.insert(num).second) queue.push_back(num);
        while (!queue.empty()) {
            const auto* event = _gm.GameEventsText.find(queue.front());
            queue.pop_front();
            if (!event) continue;
            for (const auto& [n, answer] : event->GameEventsAnswersText)
                for (const auto& r : answer.GameEventsAnswerResultsText)
                    if (r.NextEventNum > 0 && chain.insert(r.NextEventNum).second) queue.push_back(r.NextEventNum);
        }
        return chain;
    }

    // Asks the same questions of each event in turn: does it have answers, can each be shown, does
    // each have a result that can be taken, and does that result lead somewhere. The findings
    // about one event therefore stay together in the log.
    void Answers() {
        std::set<int> chains = PoolChains();
        std::set<int> roadChains = RoadChains();
        for (const auto& [num, event] : _gm.GameEventsText) {
            // Each road chain is part of the pool chains, because road types are in _poolTypes. A
            // result can thus get the road-event error or the story warning below, but not both.
            bool storyEvent = !chains.contains(num);
            if (event.GameEventsAnswersText.empty()) {
                Error(At(event.Source), fmt::format("event {} has no answers: a player who reaches it is stuck with no card to choose", num));
                continue;
            }
            std::optional<std::string> firstReason;
            bool anyShown = false;
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
                auto never = NeverList(answer.Conditions);
                if (never) {
                    // Kept for the dead-end message after the loop. When no answer can be shown,
                    // each of them has passed through this branch, so firstReason holds a value
                    // there.
                    if (!firstReason) firstReason = *never;
                    Warning(At(answer.Source, 5), fmt::format("answer {} of event {} is never shown: its conditions can never hold ({})",
                                                              answerNum, num, *never));
                } else {
                    anyShown = true;
                }
                const auto& results = answer.GameEventsAnswerResultsText;
                // The continue also keeps the later "no result can ever be taken" error from being
                // added to this one.
                if (results.empty()) {
                    Error(At(answer.Source), fmt::format("answer {} of event {} has no results: choosing it leads nowhere", answerNum, num));
                    continue;
                }
                bool anyTaken = false;
                for (std::size_t i = 0; i < results.size(); ++i) {
                    const auto& result = results[i];
                    // Reused below: a result that is never taken is not also reported for leading
                    // nowhere, though a next event that does not exist is reported either way.
                    auto notTaken = NeverTaken(answer, i);
                    if (notTaken) {
                        Warning(At(result.Source, 5), fmt::format("result {} (event {}, answer {}) is never taken: {}", result.ResultNum, num,
                                                                  answerNum, *notTaken));
                    } else {
                        anyTaken = true;
                    }
                    if (result.NextEventNum > 0 && !_gm.GameEventsText.contains(result.NextEventNum))
                        Error(At(result.Source, 4), fmt::format("result {} of event {}, answer {} leads to event {}, which does not exist",
                                                                result.ResultNum, num, answerNum, result.NextEventNum));
                    // The road-event test looks for the map opcode alone, which is narrower than
                    // HandsOff: the walk resumes only on an open map.
                    bool toMap = std::any_of(result.Stats.begin(), result.Stats.end(), [](const auto& st) { return st.Key == GM::STAT_TO_MAP; });
                    if (result.NextEventNum <= 0 && roadChains.contains(num) && !notTaken && !toMap)
                        Error(At(result.Source, 6),
                              fmt::format("result {} of road event {}, answer {} ends the road event without opening the map (14): the walk "
                                          "never resumes, and the story goes on at the next event of the result that opened the map (often 0, no event)",
                                          result.ResultNum, num, answerNum));
                    // A next-event number of 0 or below means there is none. This warning points
                    // at column 4, where that number stands, while the road-event error points at
                    // column 6, where the map effect would go.
                    if (result.NextEventNum <= 0 && storyEvent && !notTaken && !HandsOff(result.Stats))
                        Warning(At(result.Source, 4),
                                fmt::format("result {} of event {}, answer {} leads to event {} and opens no map, chapter end, final or info "
                                            "text: the story has nowhere to go",
                                            result.ResultNum, num, answerNum, result.NextEventNum));
                }
                // Left out for an answer that is never shown, since the warning about the answer
                // already covers its results.
                if (!anyTaken && !never)
                    Error(At(answer.Source), fmt::format("no result of answer {} of event {} can ever be taken; the first one is used and the "
                                                         "player sees a content error",
                                                         answerNum, num));
            }
            if (!anyShown)
                Error(At(event.Source), fmt::format("event {} is a dead end: every answer is always gated off ({})", num, *firstReason));
            // Answers without conditions are always dealt, in table order: those beyond the cards
            // (or beyond the one big card of an event without text) can never be chosen.
            std::vector<int> always;
            // Counting only answers with an empty condition list makes the finding certain.
            // Answers with conditions may crowd the cards too, but that depends on play.
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText)
                if (answer.Conditions.empty()) always.push_back(answerNum);
            bool bigCard = storyEvent && !_gm.LocalizeText.contains(keys::Event(num));
            // A story event without a text row shows one big card; other events show three. With 4
            // unconditional answers and 3 cards, always[3] is the fourth answer, the first without
            // a card. The size comparison below keeps that index in range.
            std::size_t cards = bigCard ? 1 : 3;
            // Battle draws do not deal in table order, so the count says nothing about them. The
            // set lookup comes first because IsBattleType walks all effects of the pack.
            if (!_poolTypes.contains(event.EventType) || !IsBattleType(event.EventType))
                if (always.size() > cards)
                    Warning(At(event.Source),
                            fmt::format("event {} always deals {} answers without conditions, but {}: answer {} and later are never "
                                        "shown{}",
                                        num, always.size(), bigCard ? "an event without text shows one big card" : "there are 3 cards",
                                        always[cards], bigCard ? "" : " (the player sees a content error)"));
        }
    }

    // [SECTION] Reachability

    void Reachability() {
        // The three sets record what has been reached and stop repeats; only events wait in the
        // queue. The walk follows whatever is not proven impossible, so it may let a dead event
        // pass, but an event it warns about has no route among those it follows.
        std::set<int> events, paths, pools;
        std::deque<int> queue;
        std::function<void(int)> reachEvent = [&](int e) {
            if (events.insert(e).second) queue.push_back(e);
        };
        // Declared before it is given a body because reachPath and targets call each other: a path
        // runs effects, and effects open paths. The paths set ends the recursion, as a path
        // already reached returns at once.
        std::function<void(const EffectList&)> targets;
        std::function<void(int)> reachPath = [&](int p) {
            if (!paths.insert(p).second) return;
            const auto* path = _gm.PathsText.find(p);
            if (!path) {
                reachEvent(1);  // a path missing from the table starts at event 1
                return;
            }
            // The path's own effects can open further paths or change a start event, so they are
            // followed as well as the path's start event.
            targets(path->Stats);
            reachEvent(path->EventNum);
        };
        // A draw may pick any event of its type, so asking for a pool reaches them all at once.
        // Each type is expanded only the first time.
        auto reachPool = [&](int type) {
            if (!pools.insert(type).second) return;
            for (const auto& [num, event] : _gm.GameEventsText)
                if (event.EventType == type) reachEvent(num);
        };
        targets = [&](const EffectList& stats) {
            for (const auto& s : stats) {
                int x = s.Arg(0);
                switch (s.Key) {
                    case GM::STAT_OPENED_PATH:
                    case GM::STAT_CURRENT_PATH: reachPath(x); break;
                    case GM::STAT_PATH_START_EVENT_CHANGE:
                        reachEvent(opcodes::PathStartEvent::Decode(x).event);
                        break;
                    case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X:
                        reachEvent(opcodes::CharacteristicJump::Decode(x).event);
                        break;
                    case GM::STAT_ADD_RANDOM_EVENT:
                    case GM::STAT_ADD_BATTLE_EVENT:
                    case GM::STAT_MAP_RANDOM_EVENT_TYPE:
                        // These three opcodes are the ones DrawnEventType decodes, so the optional
                        // holds a value. An opcode added to this case needs one there too.
                        reachPool(*DrawnEventType(s));
                        break;
                    default: break;
                }
            }
        };
        // A new game starts on path 1; a chapter map lets the player pick any path.
        if (_gm.MapType == MapTypes::ChapterMap) {
            for (const auto& [num, path] : _gm.PathsText) reachPath(num);
        }
        // Needed after the chapter-map loop as well: if the table has no path 1, the loop misses
        // it and this call still reaches event 1. If path 1 has been reached already, it returns
        // at once.
        reachPath(1);
        while (!queue.empty()) {
            int e = queue.front();
            queue.pop_front();
            const auto* event = _gm.GameEventsText.find(e);
            if (!event) continue;
            // Follows the event's effects, then the answers that may be shown, then their results
            // that may be taken. If the only answer of an event needs an item that nothing gives,
            // the events behind that answer are not reached through it.
            targets(event->Stats);
            for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
                if (NeverList(answer.Conditions)) continue;
                targets(answer.Stats);
                const auto& results = answer.GameEventsAnswerResultsText;
                for (std::size_t i = 0; i < results.size(); ++i) {
                    if (NeverTaken(answer, i)) continue;
                    targets(results[i].Stats);
                    if (results[i].NextEventNum > 0) reachEvent(results[i].NextEventNum);
                }
            }
        }
        for (const auto& [num, event] : _gm.GameEventsText)
            if (!events.contains(num))
                Warning(At(event.Source), fmt::format("event {} is never shown: no path starts at it and no reachable result, jump or event "
                                                      "pool leads to it",
                                                      num));
        // On a chapter map each path in the table counts as reached from the start, so this
        // finding could not arise there.
        if (_gm.MapType != MapTypes::ChapterMap)
            for (const auto& [num, path] : _gm.PathsText)
                if (!paths.contains(num))
                    Warning(Row("PathsFile", num), fmt::format("path {} is never opened: no reachable effect opens it (12;{})", num, num));
        _reachedPaths = paths;
    }

    // [SECTION] Texts

    void NeedText(const std::string& key, const Place& user, const std::string& what, bool required = true) {
        // Tells two gaps apart. A key with no row at all is an error at the row that uses the
        // text; a row with empty languages is a warning at the text's own row. With required set
        // to false only the second kind is reported.
        const auto* texts = _gm.LocalizeText.find(key);
        if (!texts) {
            if (required) Error(user, fmt::format("text {} ({}) is missing from the localization table", key, what));
            return;
        }
        // Comes after the missing-row test: each user of a missing text gets an error of its own,
        // while gaps in languages are reported once per key, in the words of the first caller.
        if (!_textsChecked.insert(key).second) return;
        std::vector<std::string> missing;
        for (const auto& lang : _lang._langArray) {
            // Blank names in the language list are skipped here as in the sprite lookup. A
            // language whose text is present but empty counts as missing.
            if (lang.empty()) continue;
            const auto* t = texts->find(lang);
            if (!t || t->empty()) missing.push_back(lang);
        }
        if (!missing.empty()) Warning(TextRow(key), fmt::format("text {} ({}) has no {} text", key, what, Join(missing, ", ")));
    }

    // Specific users come before the sweep over the whole localization table further down. A
    // language gap is therefore described by its use, such as the name of an item, and only texts
    // no earlier call asked for are described as texts of the screens.
    void Texts() {
        for (const auto& [num, event] : _gm.GameEventsText) {
            // Not required, because an event without text is shown as one big card, as Answers
            // assumes too. If the text does exist, it still has to be there in each language.
            NeedText(keys::Event(num), At(event.Source), fmt::format("text of event {}", num), false);
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
                NeedText(keys::Answer(num, answerNum), At(answer.Source), fmt::format("answer {} of event {}", answerNum, num));
                for (const auto& result : answer.GameEventsAnswerResultsText)
                    NeedText(keys::Result(num, result.ResultNum), At(result.Source), fmt::format("result {} of event {}", result.ResultNum, num),
                             false);
            }
            // A hero number of 0 or below means the event has none. Events come before the
            // characters table, so a missing hero name is reported at the first event that shows
            // the hero.
            if (event.Hero > 0) NeedHero(event.Hero, At(event.Source, 5));
        }
        for (const auto& [hero, known] : _gm.CharactersText) NeedHero(hero, Row("CharactersFile", hero));
        ForEachEffect([&](const NewStatScript& s, const Cell& cell) {
            if (s.Key == GM::STAT_HERO_DESCRIPTION_ADD) {
                // A description part is required only where an effect adds it; the cell of that
                // effect is named, since heroes have no table row for their parts.
                const auto [hero, part] = opcodes::HeroDescriptionPart::Decode(s.Arg(0));
                NeedText(keys::HeroDescription(hero, part), cell.place, fmt::format("description part {} of hero {}", part, hero));
            }
        });
        for (int item : _gm.ItemsText) {
            auto p = Row("ItemsFile", item);
            NeedText(keys::Item(item), p, fmt::format("name of item {}", item));
            NeedText(keys::ItemDescription(item), p, fmt::format("book text of item {}", item));
        }
        for (const auto& [skill, count] : _gm.SkillsText) {
            auto p = Row("SkillsFile", skill);
            NeedText(keys::Skill(skill), p, fmt::format("name of skill {}", skill));
            NeedText(keys::SkillDescription(skill), p, fmt::format("book text of skill {}", skill));
        }
        for (const auto& [title, count] : _gm.TitlesText) {
            auto p = Row("TitlesFile", title);
            NeedText(keys::Title(title), p, fmt::format("name of title {}", title));
            NeedText(keys::TitleDescription(title), p, fmt::format("book text of title {}", title));
            if (_gm.HasTitleHint) NeedText(keys::TitleHint(title), p, fmt::format("hint of title {}", title));
        }
        // Only the first page of a final is required. Later pages, where they exist, get their
        // language check from the sweep over the whole table.
        for (int final : _gm.GameFinalsText) {
            auto p = Row("GameFinalsFile", final);
            NeedText(keys::Ending(final), p, fmt::format("book name of final {}", final));
            NeedText(keys::EndingDescription(final), p, fmt::format("book text of final {}", final));
            NeedText(keys::GameFinal(final, 1), p, fmt::format("first page of final {}", final));
        }
        for (const auto& [end, picture] : _gm.ChapterEndsText)
            NeedText(keys::ChapterEnd(end, 1), Row("ChapterEndsFile", end), fmt::format("first page of chapter end {}", end));
        for (const auto& [info, picture] : _gm.InfoTextsText)
            NeedText(keys::InfoText(info, 1), Row("InfoTextsFile", info), fmt::format("first page of info text {}", info));
        for (const auto& [page, info] : _gm.GameFinalInfoText)
            NeedText(keys::GameFinalInfo(page), Row("GameFinalInfoFile", page), fmt::format("epilogue page {}", page));
        for (const auto& [path, p] : _gm.PathsText) NeedText(keys::Path(path), Row("PathsFile", path), fmt::format("name of path {}", path));
        for (const auto& [k, c] : _gm.CharacteristicsText) {
            if (c.IsDeath != 1) continue;
            // The text numbers this characteristic's death may use. Ranges set by effects are
            // merged: 2 to 4 and 4 to 5 give 2, 3, 4 and 5. When no effect sets a range, text 1 is
            // the one needed.
            std::set<int> numbers;
            if (auto it = _deathTexts.find(k); it != _deathTexts.end()) {
                // At most 100 numbers are taken from one range, so a mistyped end number cannot
                // flood the log. A range whose end lies below its start adds nothing.
                for (auto [a, b] : it->second)
                    for (int n = a; n <= b && n - a < 100; ++n) numbers.insert(n);
            } else {
                numbers.insert(1);
            }
            for (int n : numbers)
                NeedText(keys::DeathText(k, n), Row("CharacteristicsFile", k), fmt::format("death text {} of characteristic {}", n, k));
        }
        // The texts the screens ask for by fixed keys.
        for (const char* key : {keys::ITEM_ADD, keys::ITEM_REMOVE, keys::SKILL_ADD, keys::SKILL_REMOVE, keys::TITLE_ADD, keys::CHARACTERS,
                                keys::ITEMS, keys::SKILLS, keys::TITLES, keys::FINALS, keys::NO_CHARACTERS, keys::NO_ITEMS, keys::NO_SKILLS,
                                keys::CLOSED_TITLE, keys::HINT, keys::HINT_NO, keys::NO_TITLE, keys::OPENED_PATHS, keys::CLOSED_PATHS,
                                keys::SAVE, keys::LOAD, keys::SAVE_CONFIRM, keys::LOAD_CONFIRM, keys::CHAPTER, keys::EMPTY, keys::FLAG_BEGIN,
                                keys::FLAG_END, keys::FLAG_PROCESS, keys::DATA_LOADING, keys::DATA_NO_INTERNET, keys::BUG_CLOSE}) {
            NeedInterfaceText(key, "interface text");
        }
        for (int type = 1; type <= 7; ++type) NeedInterfaceText(keys::BugType(type), "content-error report format");
        // Every other text of the table too, the screens' own labels among them: a text a player
        // can meet must be there in each language the game offers.
        for (const auto& [key, texts] : _gm.LocalizeText)
            NeedText(std::string(key), TextRow(std::string(key)), "a text of the screens", false);
        const auto& canvas = _pack.Section("GameCanvas");
        // Font names are numbered from 0 by position in the list, so each entry needs a name text,
        // whatever the entry itself holds.
        if (auto fonts = canvas.find("Fonts"); fonts != canvas.end() && fonts->is_array())
            for (std::size_t i = 0; i < fonts->size(); ++i)
                NeedInterfaceText(keys::FontType(static_cast<int>(i)), fmt::format("name of font {}", i));
        StrayTexts();
    }

    // The screens' own texts: a gap shows an error text in the interface, not in the story, so a
    // pack still in the making may leave them for later.
    void NeedInterfaceText(const std::string& key, const std::string& what) {
        // RowIndex keeps text keys in upper case, so this mixed-case key finds no row and TextRow
        // falls back to row 1 of the first localization file, its header.
        Place header = TextRow("LocalizeString");
        // Only a missing row is softened to a warning here. For a key that exists NeedText takes
        // over, which then warns about languages without a text.
        if (!_gm.LocalizeText.contains(key))
            Warning(header, fmt::format("text {} ({}) is missing from the localization table", key, what));
        else
            NeedText(key, header, what);
    }

    void NeedHero(int hero, const Place& p) {
        // The first caller's place is used for both names of the hero, so a hero seen in several
        // events is reported once.
        if (!_heroesTexted.insert(hero).second) return;
        NeedText(keys::Hero(hero), p, fmt::format("name of hero {}", hero));
        // The hidden name is needed while a hero is unknown. It can be left out only for a hero
        // who starts as known (1) and whom no effect makes unknown; a hero missing from the
        // characters table needs one.
        const int* known = _gm.CharactersText.find(hero);
        if (!known || *known != 1 || _heroMadeUnknown.contains(hero))
            NeedText(keys::HeroName(hero, false), p, fmt::format("hidden name of hero {}", hero));
    }

    // Texts whose key names content that does not exist: usually a typo in the key or a number.
    void StrayTexts() {
        // Reads digits from pos, moves pos past them and returns whether there was at least one.
        // It stops after nine digits, because 999999999 still fits an int while a tenth digit
        // could overflow it.
        auto number = [](std::string_view s, std::size_t& pos, int& out) {
            std::size_t start = pos;
            out = 0;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 9) out = out * 10 + (s[pos++] - '0');
            return pos > start;
        };
        for (const auto& [key, row] : _rows.TextRows()) {
            std::string_view k = key;
            std::size_t pos = 0;
            int a = 0, b = 0;
            std::string what;
            // The comma operator sets pos to the length of the prefix before number runs. A key
            // with no digit after the prefix fails the test and falls to the next branch, so
            // EVENT_ followed by a word is not reported. The branches for the other prefixes work
            // the same way.
            if (k.starts_with("EVENT_") && (pos = 6, number(k, pos, a))) {
                const auto* event = _gm.GameEventsText.find(a);
                // Taken before pos moves on. Adding 8 skips "_ANSWER_" or "_RESULT_", both eight
                // characters long, and pos == k.size() demands that nothing follows the number.
                // EVENT_12_ANSWER_3 gives a = 12 and b = 3; a key with some other ending is judged
                // only by whether event 12 exists.
                std::string_view rest = k.substr(pos);
                if (!event) {
                    what = fmt::format("event {} does not exist", a);
                } else if (rest.starts_with("_ANSWER_") && (pos += 8, number(k, pos, b)) && pos == k.size()) {
                    if (!event->GameEventsAnswersText.contains(b)) what = fmt::format("event {} has no answer {}", a, b);
                } else if (rest.starts_with("_RESULT_") && (pos += 8, number(k, pos, b)) && pos == k.size()) {
                    bool found = false;
                    // A result key names the event and the result but not the answer, so the
                    // results of each answer are searched.
                    for (const auto& [n, answer] : event->GameEventsAnswersText)
                        for (const auto& r : answer.GameEventsAnswerResultsText) found = found || r.ResultNum == b;
                    if (!found) what = fmt::format("event {} has no result {}", a, b);
                }
            } else if (k.starts_with("ITEM_") && (pos = 5, number(k, pos, a))) {
                // Only the number right after the prefix is judged, so a longer key such as
                // ITEM_7_X is held to item 7 as well.
                if (std::find(_gm.ItemsText.begin(), _gm.ItemsText.end(), a) == _gm.ItemsText.end())
                    what = fmt::format("the items table has no item {}", a);
            } else if (k.starts_with("SKILL_") && (pos = 6, number(k, pos, a))) {
                if (!_gm.SkillsText.contains(a)) what = fmt::format("the skills table has no skill {}", a);
            } else if (k.starts_with("TITLE_") && (pos = 6, number(k, pos, a))) {
                if (!_gm.TitlesText.contains(a)) what = fmt::format("the titles table has no title {}", a);
            } else if (k.starts_with("PATH_") && (pos = 5, number(k, pos, a))) {
                if (!_gm.PathsText.contains(a)) what = fmt::format("the paths table has no path {}", a);
            }
            if (!what.empty()) Warning({row.file, row.row, 1}, fmt::format("text {} is never shown: {}", key, what));
        }
    }

    // [SECTION] Bounds

    // Numbers and texts the game turns into time or memory, judged against what it will hold them
    // to: a pause is held to MaxPauseSeconds, a characteristic row to the HUD's MaxRowIcons icons,
    // and no screen shows a text of kMaxTextBytes. The game plays on with such content; the author
    // still learns that it does not do what was written.
    void Bounds() {
        const int maxPause = GameController::MaxPauseSeconds;
        // Reports a time outside 0 to the maximum together with the value it is clamped to: a
        // pause of -2 s is reported as 0 s used. Both limits themselves pass.
        auto pause = [&](const NewStatScript& s, const Cell& cell, const char* what, int seconds) {
            if (seconds < 0 || seconds > maxPause)
                Error(cell.place,
                      fmt::format("{} ({}) of {} asks for {} of {} s; a time is 0 to {} s, so {} s is used", GM::StatName(s.Key),
                                  FormatStep(s), cell.owner, what, seconds, maxPause, std::clamp(seconds, 0, maxPause)));
        };
        const int maxIcons = HudScript::MaxRowIcons;
        ForEachEffect([&](const NewStatScript& s, const Cell& cell) {
            const int x = s.Arg(0), y = s.Arg(1);
            switch (s.Key) {
                case GM::STAT_PAUSE_BEFORE_EVENT: pause(s, cell, "a pause", x); break;
                case GM::STAT_DARKNESS_BEFORE_EVENT: {
                    // One argument holds both times. Each is judged on its own, so one step can
                    // give two errors.
                    const auto fade = opcodes::DarknessFade::Decode(x);
                    pause(s, cell, "a fade", fade.fadeSeconds);
                    pause(s, cell, "a delay", fade.delaySeconds);
                    break;
                }
                case GM::STAT_CHARACTERISTICS_ADD:
                case GM::STAT_CHARACTERISTIC_RESTORED_TO_X: {
                    // The limit applies in both directions: y equal to the maximum or to its
                    // negative passes, one step further is reported. For the message a negative
                    // restore value is negated as a 64-bit number, since the negative of the
                    // smallest int does not fit an int.
                    if (y >= -maxIcons && y <= maxIcons) break;
                    // 48 raises to y, or with a negative y caps at -y.
                    const std::string change =
                        s.Key == GM::STAT_CHARACTERISTICS_ADD
                            ? fmt::format("changes characteristic {} by {}", x, y)
                            : fmt::format("takes characteristic {} to {}", x, y < 0 ? -static_cast<std::int64_t>(y) : y);
                    Error(cell.place, fmt::format("{} ({}) of {} {}, but its row shows at most {} icons: the HUD never shows it in full",
                                                  GM::StatName(s.Key), FormatStep(s), cell.owner, change, maxIcons));
                    break;
                }
                default: break;
            }
        });
        for (const auto& [k, c] : _gm.CharacteristicsText)
            if (c.StartValue > maxIcons)
                Error(Row("CharacteristicsFile", k, 3),
                      fmt::format("characteristic {} starts at {}; its row shows at most {} icons", k, c.StartValue, maxIcons));
        // Sizes are in bytes and not in characters, so a text made of multi-byte letters reaches
        // the limit sooner. A text of exactly the maximum passes.
        auto tooLong = [](std::string_view text) { return text.size() > kMaxTextBytes; };
        for (const auto& [key, texts] : _gm.LocalizeText)
            for (const auto& [lang, text] : texts) {
                if (!tooLong(text)) continue;
                // The language's column in the first file's header; the loader warns about a file
                // that orders its languages otherwise.
                const auto column = std::find(_lang._langArray.begin(), _lang._langArray.end(), lang) - _lang._langArray.begin();
                Place p = TextRow(std::string(key));
                // Column 1 holds the key, so the first language, at index 0, stands in column 2.
                p.col = static_cast<int>(column) + 2;
                Error(p, fmt::format("text {} ({}) is {} bytes long; no screen shows more than {} bytes of one text", key, lang,
                                     text.size(), kMaxTextBytes));
            }
        // Status names come from the status table itself and not from the localization table, so
        // the loop above does not see them.
        for (const auto& [num, status] : _gm.StatusesText)
            if (tooLong(status.Name))
                Error(Row("StatusesFile", num, 3),
                      fmt::format("the name of status {} is {} bytes long; no screen shows more than {} bytes of one text", num,
                                  status.Name.size(), kMaxTextBytes));
    }

    // [SECTION] Pictures

    void LoadSprites() {
        // Fills _sprites with names without extension, from the bundle and from the folder:
        // sprites/Card_0.png is stored as Card_0. A name found in both is one entry, so the
        // lookups cannot tell where a picture comes from.
        std::error_code ec;
        auto folder = _pack.Root / "sprites";
        _sprites.insert(_bundle.begin(), _bundle.end());
        // A bundle alone is enough, so a pack without the folder still gets its pictures checked.
        // The return below then skips only the listing of the folder.
        _hasSprites = std::filesystem::is_directory(folder, ec) || !_bundle.empty();
        if (!std::filesystem::is_directory(folder, ec)) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            auto ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".jpg") _sprites.insert(entry.path().stem().string());
        }
    }

    // Missing language variants of `name`, or nullopt when the lookup finds it in every language.
    // A plain picture serves every language; without one, each language needs its own variant.
    std::optional<std::vector<std::string>> MissingVariants(const std::string& name) const {
        // With the languages en and fr, Title_1 alone is enough. With Title_1_en alone the result
        // is {fr}, and with none of the three it is {en, fr}.
        if (_sprites.contains(name)) return std::nullopt;
        std::vector<std::string> missing;
        for (const auto& lang : _lang._langArray)
            if (!lang.empty() && !_sprites.contains(name + "_" + lang)) missing.push_back(lang);
        // With no languages the list stays empty although nothing was found. The empty list is
        // then returned and still means missing; only nullopt means found.
        if (missing.empty() && !_lang._langArray.empty()) return std::nullopt;
        return missing;
    }
    bool Found(const std::string& name) const { return !MissingVariants(name); }

    void NeedPicture(const std::string& name, const Place& p, const std::string& what, const std::vector<std::string>& alternatives = {}) {
        // Marked before the lookup, so a second caller stays silent even if it offers other
        // alternatives or another place.
        if (!_picturesChecked.insert(name).second) return;
        // One alternative that is found in full settles the matter, and the main name is not
        // looked up.
        for (const auto& alt : alternatives)
            if (Found(alt)) return;
        auto missing = MissingVariants(name);
        if (!missing) return;
        // Counting the languages in use tells the two messages apart: fewer missing than languages
        // means that some variants exist. With no languages both counts are 0 and the plain "is
        // missing" message is used.
        std::size_t langs = 0;
        for (const auto& lang : _lang._langArray) langs += !lang.empty();
        std::string alt = alternatives.empty() ? "" : " (nor " + Join(alternatives, ", ") + ")";
        if (missing->size() < langs)
            Warning(p, fmt::format("picture {} ({}) is missing for {}: sprites/ has language variants of it but no plain {}{}", name, what,
                                   Join(*missing, ", "), name, alt));
        else
            Warning(p, fmt::format("picture {} ({}) is missing: no sprites/{}.png{}", name, what, name, alt));
    }

    void NeedBackground(int n, const Place& p, const std::string& what) {
        // Numbers below 1 mean that no background is set. Otherwise either of two names will do:
        // for 5, Fon_5 or Fon_5_3.
        if (n < 1) return;
        std::string name = "Fon_" + std::to_string(n);
        NeedPicture(name, p, what, {name + "_3"});
    }

    // [SECTION] Background animations

    // An event's animation number must be one the pack declares (UIScript.BackgroundAnimations);
    // drawn for the event's own background, since its parts are placed over that picture.
    void BackgroundAnimations() {
        auto animations = ReadBackgroundAnimations(_pack.Section("UIScript"), _log);
        std::map<int, const BackgroundAnimation*> byNumber;
        // The pointers refer to elements of animations, which must not change while the map is in
        // use. If two entries share a number, the later one is compared with the events below.
        for (const auto& a : animations) byNumber[a.animation] = &a;
        std::set<int> used;
        for (const auto& [num, event] : _gm.GameEventsText) {
            int n = event.LocationAnimations;
            if (n <= 0) continue;
            used.insert(n);
            auto it = byNumber.find(n);
            if (it == byNumber.end()) {
                Error(At(event.Source, 4), fmt::format("event {} asks for background animation {}, which no background has (UIScript."
                                                       "BackgroundAnimations of {}); its background stays still",
                                                       num, n, GamePack::FileName));
            } else if (event.Location >= 1 && it->second->background != event.Location) {
                // Judged only for an event with a background of its own: an animation drawn for
                // background 3 on an event with Location 5 is reported, while on an event with
                // Location 0 it is not.
                Warning(At(event.Source, 4), fmt::format("event {} asks for background animation {}, which is drawn for background {}, "
                                                         "not for its own background {}",
                                                         num, n, it->second->background, event.Location));
            }
        }
        Place game = {GamePack::FileName, 0, 0};
        for (const auto& a : animations) {
            std::string where = fmt::format("UIScript.BackgroundAnimations[{}]", a.entry);
            if (!used.count(a.animation))
                Warning(game, fmt::format("{}: background animation {} is never shown: no event asks for it", where, a.animation));
            if (!_hasSprites) continue;
            NeedBackground(a.background, game, fmt::format("background of animation {}", a.animation));
            for (const auto& p : a.parts)
                NeedPicture(p.sprite, game, fmt::format("part {} of background animation {}", p.entry + 1, a.animation));
        }
    }

    void Pictures() {
        LoadSprites();
        // One warning stands for the whole pack here, in place of one for each picture.
        // _hasSprites stays false, which keeps the picture checks of the later passes quiet too.
        if (!_hasSprites) {
            Warning({GamePack::FileName, 0, 0}, "the pack has no sprites/ folder, so no picture the content names can be shown");
            return;
        }
        for (const auto& [num, event] : _gm.GameEventsText) {
            NeedBackground(event.Location, At(event.Source, 2), fmt::format("background of event {}", num));
            if (event.Hero > 0) NeedPicture(keys::Hero(event.Hero), At(event.Source, 5), fmt::format("portrait of hero {}", event.Hero));
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
                const std::string& n = answer.AnswerImage;
                if (n.empty()) continue;
                const auto* card = _gm.CardsText.find(n);
                Place p = At(answer.Source, 3);
                // Only a card listed in the cards table with an animation type above 0 is expected
                // to have a _1 picture; the others need just the plain one.
                if (card && card->AnimType > 0) {
                    if (!Found(n + "_1"))
                        Warning(p, fmt::format("card picture {} has animation type {} but no frame or layer {}_1; it is shown still", n,
                                               card->AnimType, n));
                    // Once the _1 picture is found, a missing plain picture is not reported: for
                    // type 1 the alternative settles it, and other types skip the call. Without
                    // the _1 picture the card is shown still, and then the plain picture is what
                    // it needs.
                    if (card->AnimType == 1 || !Found(n + "_1"))
                        NeedPicture(n, p, fmt::format("card picture of answer {} of event {}", answerNum, num), {n + "_1"});
                } else {
                    NeedPicture(n, p, fmt::format("card picture of answer {} of event {}", answerNum, num));
                }
            }
        }
        Place game = {GamePack::FileName, 1, 0};
        NeedPicture("Card_0", game, "default card picture");
        NeedPicture("Card_stub", game, "placeholder card picture");
        NeedPicture(keys::NO_TITLE, game, "empty title slot");
        NeedPicture("UNKNOWN_TITLE", game, "unseen book entry");
        for (const auto& [k, c] : _gm.CharacteristicsText) {
            auto p = Row("CharacteristicsFile", k);
            // The death background matters only when IsDeath is 1. The gain and loss icons are
            // asked for either way.
            if (c.IsDeath == 1) NeedBackground(c.DeathFon, {p.file, p.row, 4}, fmt::format("death background of characteristic {}", k));
            NeedPicture("AddParameter_" + std::to_string(k), p, fmt::format("gain icon of characteristic {}", k));
            NeedPicture("RemoveParameter_" + std::to_string(k), p, fmt::format("loss icon of characteristic {}", k));
        }
        for (const auto& [hero, known] : _gm.CharactersText)
            NeedPicture(keys::Hero(hero), Row("CharactersFile", hero), fmt::format("portrait of hero {}", hero));
        for (const auto& [page, info] : _gm.GameFinalInfoText)
            NeedPicture(keys::Hero(info.ImageNum), Row("GameFinalInfoFile", page, 2), fmt::format("picture of epilogue page {}", page));
        for (int item : _gm.ItemsText) NeedPicture(keys::Item(item), Row("ItemsFile", item), fmt::format("icon of item {}", item));
        for (const auto& [skill, c] : _gm.SkillsText) NeedPicture(keys::Skill(skill), Row("SkillsFile", skill), fmt::format("icon of skill {}", skill));
        for (const auto& [title, c] : _gm.TitlesText) NeedPicture(keys::Title(title), Row("TitlesFile", title), fmt::format("icon of title {}", title));
        for (int final : _gm.GameFinalsText) {
            auto p = Row("GameFinalsFile", final);
            NeedPicture(keys::Ending(final), p, fmt::format("book icon of final {}", final));
            NeedPicture(fmt::format("GameFinal_{}_1", final), p, fmt::format("picture of final {}", final));
        }
        // A picture number of 0 or below stands for the row's own number: chapter end 4 with
        // picture 0 needs ChapterEnd_4_1, and with picture 2 it needs ChapterEnd_2_1. Info texts
        // below follow the same rule for their backgrounds.
        for (const auto& [end, picture] : _gm.ChapterEndsText)
            NeedPicture(fmt::format("ChapterEnd_{}_1", picture > 0 ? picture : end), Row("ChapterEndsFile", end, 2),
                        fmt::format("picture of chapter end {}", end));
        for (const auto& [info, picture] : _gm.InfoTextsText)
            NeedBackground(picture > 0 ? picture : info, Row("InfoTextsFile", info, 2), fmt::format("background of info text {}", info));
        // A setting that is absent, is no list or holds entries of another type is passed over
        // without a finding here.
        const auto& canvas = _pack.Section("GameCanvas");
        for (const char* list : {"IconsCharacteristicsAdd", "IconsCharacteristicsRemove"})
            if (auto it = canvas.find(list); it != canvas.end() && it->is_array())
                for (const auto& name : *it)
                    if (name.is_string()) NeedPicture(name.get<std::string>(), game, fmt::format("GameCanvas.{}", list));
        const auto& menu = _pack.Section("MainScreenScript");
        if (auto it = menu.find("Fons"); it != menu.end() && it->is_array())
            for (const auto& n : *it)
                if (n.is_number_integer()) NeedBackground(n.get<int>(), game, "main menu background");
    }

    // [SECTION] Unused rows

    void UnusedRows() {
        // The reverse of References: rows that exist but that nothing in the pack gives, counts or
        // shows. The facts cover the whole pack, so an item given only in an unreachable event is
        // not reported here; Reachability reports the event.
        for (int item : _gm.ItemsText)
            if (!_itemsGiven.contains(item))
                Warning(Row("ItemsFile", item), fmt::format("item {} is never given: no effect adds it (2;{})", item, item));
        for (const auto& [skill, c] : _gm.SkillsText)
            if (!_skillsGained.contains(skill))
                Warning(Row("SkillsFile", skill), fmt::format("skill {} is never learned: no effect gains it (6;{})", skill, skill));
        for (const auto& [title, c] : _gm.TitlesText)
            if (!_titlesGiven.contains(title))
                Warning(Row("TitlesFile", title), fmt::format("title {} is never earned: no effect gives it (9;{})", title, title));
        // Whether a condition reads the status is asked only when something counts it, so each
        // status gets at most one of the two warnings.
        for (const auto& [status, s] : _gm.StatusesText)
            if (!_counterUp.contains(status) && !_counterDown.contains(status))
                Warning(Row("StatusesFile", status), fmt::format("status {} is never counted: no effect adds it (25;{})", status, status));
            else if (!_statusesUsed.contains(status))
                Warning(Row("StatusesFile", status), fmt::format("status {} is counted but no condition ever reads it", status));
        // Conditions count as well as effects, so a characteristic that is tested but never
        // changed is not reported.
        for (const auto& [k, c] : _gm.CharacteristicsText)
            if (!_charTouched.contains(k))
                Warning(Row("CharacteristicsFile", k), fmt::format("characteristic {} is never shown, changed or tested", k));
        for (const auto& [hero, known] : _gm.CharactersText)
            if (!_heroesUsed.contains(hero))
                Warning(Row("CharactersFile", hero), fmt::format("hero {} never appears: no event shows it and no effect names it", hero));
        for (const auto& [name, card] : _gm.CardsText) {
            // Card rows are keyed by picture name, so use is found by comparing the name with the
            // picture of each answer. The same name then finds the row in the index.
            bool used = false;
            for (const auto& [num, event] : _gm.GameEventsText)
                for (const auto& [answerNum, answer] : event.GameEventsAnswersText) used = used || answer.AnswerImage == name;
            if (!used) {
                auto r = _rows.Find("CardsFile", name);
                Warning({r.file, r.row, 1}, fmt::format("card picture {} is never used: no answer shows it", name));
            }
        }
        for (const auto& [end, picture] : _gm.ChapterEndsText)
            if (!_chapterEnds.contains(end))
                Warning(Row("ChapterEndsFile", end), fmt::format("chapter end {} is never reached: no effect shows it (35;{})", end, end));
        for (int final : _gm.GameFinalsText)
            if (!_finals.contains(final))
                Warning(Row("GameFinalsFile", final), fmt::format("final {} is never reached: no effect shows it (45;{})", final, final));
        for (const auto& [info, picture] : _gm.InfoTextsText)
            if (!_infoTexts.contains(info))
                Warning(Row("InfoTextsFile", info), fmt::format("info text {} is never shown: no effect shows it (66;{})", info, info));
        // No effect gives an epilogue page; its conditions alone decide whether it appears, so
        // they are put to NeverList.
        for (const auto& [page, info] : _gm.GameFinalInfoText)
            if (auto never = NeverList(info.Conditions))
                Warning(Row("GameFinalInfoFile", page, 3), fmt::format("epilogue page {} is never shown: its conditions can never hold ({})", page,
                                                                       *never));
    }

    // [SECTION] Chapter map

    void ChapterMap() {
        // Applies to the two chapter-map types only; the travel map has its own pass in Map. It
        // draws on _pathsOpened from the constructor and on the sprite names.
        if (_gm.MapType != MapTypes::ChapterMap && _gm.MapType != MapTypes::ChapterMapWithSaves) return;
        std::error_code ec;
        auto file = _pack.Resolve(maps::kChapterMapFile);
        if (!std::filesystem::exists(file, ec)) {
            // Chapter maps are the default map type: a pack whose story never opens the map needs no file.
            bool opened = _gm.MapOpenOnStart;
            ForEachEffect([&](const NewStatScript& s, const Cell&) { opened = opened || s.Key == GM::STAT_TO_MAP; });
            if (opened)
                Error({GamePack::FileName, 0, 0}, fmt::format("the game uses the chapter map ({}) but the pack has no {}",
                                                              MapTypeName(_gm.MapType), maps::kChapterMapFile));
            return;
        }
        // The loader reports every mistake of the file itself, with its JSON path.
        auto map = maps::LoadChapterMap(_pack, &_gm.PathsText, _log);
        if (!map) return;
        std::string why;
        const std::string text = ReadWholeFile(file, why).value_or("");
        auto at = [&](const std::string& needle) { return Place{maps::kChapterMapFile, LineOf(text, needle), 0}; };
        // The name is searched together with its quotes, so that it does not match inside a longer
        // name such as "Map" in "Map2".
        if (_hasSprites) NeedPicture(map->Region.Picture, at("\"" + map->Region.Picture + "\""), "chapter map picture");
        for (std::size_t i = 0; i < map->Paths.size(); ++i) {
            const maps::MapPoint& point = map->Paths[i];
            const Place p = at(fmt::format("\"Num\": {}", point.Num));
            NeedText(keys::Path(point.Num), p, fmt::format("name of chapter point {}", point.Num));
            if (_hasSprites)
                for (const auto& image : point.Images)
                    NeedPicture(image, at("\"" + image + "\""), fmt::format("picture of chapter point {}", point.Num));
            // With saves on the map a chapter is reached when the story opens its path; the
            // first entry is always there.
            if (i > 0 && _gm.MapType == MapTypes::ChapterMapWithSaves && !_pathsOpened.contains(point.Num))
                Warning(p,
                        fmt::format("chapter point {} is never reached: no effect opens path {} (12;{})", point.Num, point.Num, point.Num));
        }
        // Asked for only once a chapter map has been loaded, so other packs are not told to supply
        // them here.
        for (const char* key : {"MAP_CHAPTER_START", "BACK"}) NeedInterfaceText(key, "interface text of the chapter map");
    }

    // [SECTION] Travel map

    void Map() {
        // Runs whenever the travel-map file exists, whatever the map type. Only its absence
        // depends on the type: that is an error for a MovingPointsMap game and is passed over for
        // the others.
        std::error_code ec;
        auto file = _pack.Resolve(maps::kTravelMapFile);
        if (!std::filesystem::exists(file, ec)) {
            if (_gm.MapType == MapTypes::MovingPointsMap)
                Error({GamePack::FileName, 0, 0}, fmt::format("the game uses the travel map (MovingPointsMap) but the pack has no {}",
                                                              maps::kTravelMapFile));
            return;
        }
        // The map's loader reports a file it cannot read; its lines are only wanted for places.
        auto map = maps::LoadTravelMap(_pack, &_gm.PathsText, _log);
        if (!map) return;
        std::string why;
        std::string text = ReadWholeFile(file, why).value_or("");
        std::string name = maps::kTravelMapFile;
        // Findings name the line of the JSON value; the file may be written with or without a
        // space after the colon.
        auto at = [&](const std::string& needle) {
            int line = LineOf(text, needle);
            // If "Num": 4 is not found, the part up to the colon and the part after the space are
            // joined into "Num":4 and searched again. A needle without a colon and space is
            // searched only once.
            if (auto colon = needle.find(": "); line == 0 && colon != std::string::npos)
                line = LineOf(text, needle.substr(0, colon + 1) + needle.substr(colon + 2));
            return Place{name, line, 0};
        };
        for (const auto& point : map->Points) {
            Place p = at(fmt::format("\"Num\": {}", point.Num));
            // Point 1 is exempt, because a new game starts on path 1 without an effect opening it.
            if (point.Num != 1 && !_pathsOpened.contains(point.Num))
                Warning(p, fmt::format("map point {} is never shown: no effect opens path {} (12;{})", point.Num, point.Num, point.Num));
            if (_hasSprites) {
                for (const auto& image : point.Images) NeedPicture(image, at("\"" + image + "\""), fmt::format("picture of map point {}", point.Num));
                if (point.Glow) NeedPicture(*point.Glow, at("\"" + *point.Glow + "\""), fmt::format("glow of map point {}", point.Num));
            }
            NeedText(keys::Path(point.Num), p, fmt::format("name of map point {}", point.Num));
        }
        // The reverse of the loop above: paths that effects open but that have no point on the
        // map. Each opening step is reported at its own cell, so a path opened in three cells
        // gives three warnings.
        for (const auto& [path, places] : _pathsOpened)
            if (!map->FindPoint(path))
                for (const auto& p : places)
                    Warning(p, fmt::format("path {} is opened here but no travel-map point has Num {}: the hero can never walk there", path, path));
        // A gate carries two numbers: Num builds its text key, while GateNum is the one that
        // effects name and that is searched for in the file here.
        for (const auto& gate : map->Gates) NeedText(keys::Gate(gate.Num), at(fmt::format("\"GateNum\": {}", gate.GateNum)),
                                                      fmt::format("name of gate {}", gate.Num));
        if (_hasSprites) {
            for (const auto& region : map->Maps) NeedPicture(region.Picture, at("\"" + region.Picture + "\""), "map picture");
            for (const auto& gate : map->Gates) {
                NeedPicture(gate.spriteClosed, at("\"" + gate.spriteClosed + "\""), fmt::format("closed gate {}", gate.Num));
                NeedPicture(gate.spriteOpened, at("\"" + gate.spriteOpened + "\""), fmt::format("open gate {}", gate.Num));
            }
            // An entry can be null. It still takes up its place in the list, because effects name
            // a building by its position, counted from 1.
            for (const auto& b : map->MapBuildings)
                if (b) NeedPicture(b->Picture, at("\"" + b->Picture + "\""), "map building");
            for (const auto& figure : map->HeroImages) NeedPicture(figure, at("\"" + figure + "\""), "hero figure on the map");
            for (const auto& creature : map->Creatures)
                for (const auto& frame : creature.Frames)
                    NeedPicture(frame, at("\"" + frame + "\""), fmt::format("picture of map creature {}", creature.AnimalNum));
            for (const auto& decoration : map->Decorations)
                for (const auto& frame : decoration.Frames) NeedPicture(frame, at("\"" + frame + "\""), "picture of a map decoration");
        }
        // A creature's sound is a number in the scene root's sound list, from 1.
        const auto& sounds = _pack.Section("GameCanvas");
        const auto soundList = sounds.find("Sounds");
        // A missing or malformed list counts as no sounds, so each creature with a sound of 1 or
        // more is then reported. With 3 sounds in the list, number 3 is the last that passes.
        const int soundCount = soundList != sounds.end() && soundList->is_array() ? static_cast<int>(soundList->size()) : 0;
        for (const auto& creature : map->Creatures)
            if (creature.Sound > soundCount)
                Warning(at(fmt::format("\"AnimalNum\": {}", creature.AnimalNum)),
                        fmt::format("map creature {} plays sound {}, but GameCanvas.Sounds has {}: it stays silent", creature.AnimalNum,
                                    creature.Sound, soundCount));
        // Filled during the walk over the effects and read only after it, by the loop over the
        // buildings at the end, since a later effect may still show a building.
        std::set<int> buildingsShown;
        ForEachEffect([&](const NewStatScript& s, const Cell& cell) {
            int x = s.Arg(0);
            if (s.Key == GM::STAT_MAP_BULDING_SHOW) buildingsShown.insert(x);
            if (s.Key == GM::STAT_MAP_RANDOM_EVENT_TYPE) {
                // The map index counts from 0 and the messages show it plus 1: with two maps, 0
                // and 1 pass and 2 is reported as map 3. The index and the event type are tested
                // separately, so one step can fail both.
                const auto [type, mapIndex] = opcodes::MapRoadEvents::Decode(x);
                if (mapIndex < 0 || mapIndex >= map->GetMapsCount())
                    Error(cell.place, fmt::format("{} ({}) of {} sets road events for map {} (index {}), but the travel map has {} map{}",
                                                  GM::StatName(s.Key), FormatStep(s), cell.owner, mapIndex + 1, mapIndex, map->GetMapsCount(),
                                                  map->GetMapsCount() == 1 ? "" : "s"));
                if (!PoolHasEvents(type))
                    Error(cell.place, fmt::format("{} ({}) of {} gives map {} road events of type {}, but no event has EventType {}: the "
                                                  "road-event pool is empty",
                                                  GM::StatName(s.Key), FormatStep(s), cell.owner, mapIndex + 1, type, type));
            } else if (s.Key == GM::STAT_CURRENT_MAP && (x < 1 || x > map->GetMapsCount())) {
                // This argument counts from 1, unlike the index above: with two maps, 1 and 2 pass
                // while 0 and 3 are reported.
                Error(cell.place, fmt::format("{} ({}) of {} moves the hero to map {}, but the travel map has {} map{}", GM::StatName(s.Key),
                                              FormatStep(s), cell.owner, x, map->GetMapsCount(), map->GetMapsCount() == 1 ? "" : "s"));
            } else if (s.Key == GM::STAT_MAP_GATE_OPEN || s.Key == GM::STAT_MAP_GATE_CLOSE) {
                bool found = false;
                for (const auto& gate : map->Gates) found = found || gate.GateNum == x;
                if (!found)
                    Warning(cell.place, fmt::format("{} ({}) of {} names passage {}, but no travel-map gate has GateNum {}", GM::StatName(s.Key),
                                                    FormatStep(s), cell.owner, x, x));
            } else if ((s.Key == GM::STAT_MAP_BULDING_SHOW || s.Key == GM::STAT_MAP_BULDING_HIDE) &&
                       (x < 1 || x > static_cast<int>(map->MapBuildings.size()) || !map->MapBuildings[x - 1])) {
                // The range tests stand first and || stops at the first true one, so the list is
                // read only at an index it has. Building 1 is entry 0.
                Warning(cell.place, fmt::format("{} ({}) of {} names building {}, which the travel map does not have", GM::StatName(s.Key),
                                                FormatStep(s), cell.owner, x));
            } else if (s.Key == GM::STAT_HERO_MAP_FIGURE && (x < 1 || x > static_cast<int>(map->HeroImages.size()))) {
                Warning(cell.place, fmt::format("{} ({}) of {} names hero figure {}, but the travel map has {} (counted from 1)",
                                                GM::StatName(s.Key), FormatStep(s), cell.owner, x, map->HeroImages.size()));
            }
        });
        for (std::size_t i = 0; i < map->MapBuildings.size(); ++i) {
            const auto& b = map->MapBuildings[i];
            const int num = static_cast<int>(i) + 1;
            // Only the showing opcode counts: a building that effects merely hide is reported too.
            if (b && !buildingsShown.contains(num))
                Warning(at("\"" + b->Picture + "\""), fmt::format("map building {} ({}) is never shown: no effect shows it ({};{})", num,
                                                                  b->Picture, GM::STAT_MAP_BULDING_SHOW, num));
        }
    }

    // These first members refer to the loaded pack and to the caller's log. The Checker owns none
    // of them and must not outlive them.
    const GamePack& _pack;
    const GameManager& _gm;
    const LangSystem& _lang;
    Log& _log;
    // Built before the constructor body runs, which matters because CollectCells already asks it
    // for the rows of paths and final pages.
    RowIndex _rows;
    std::vector<Cell> _cells;

    // The sets on this line and the next are filled by CollectFacts and only read afterwards. They
    // record that a number occurs, not how often or where.
    std::set<int> _itemsGiven, _itemsUsed, _skillsGained, _skillsUsed, _titlesGiven, _counterUp, _counterDown, _statusesUsed;
    std::set<int> _heroMadeKnown, _heroMadeUnknown, _heroesUsed, _charTouched, _charUnbounded;
    // The highest positive restore target of each characteristic. No entry means that no effect
    // raises it in this way, and CharMax then uses the start value.
    std::map<int, int> _charRaisedTo;
    std::set<int> _chapterEnds, _finals, _infoTexts, _resultNums, _poolTypes, _reachedPaths;
    // Path number to the cells that open it or make it current. Unlike the sets above it keeps the
    // places, for the findings of the travel map.
    std::map<int, std::vector<Place>> _pathsOpened;
    // First and last text number of each range a death may draw from, both included.
    std::map<int, std::vector<std::pair<int, int>>> _deathTexts;
    bool _game21Started = false;

    // Names already dealt with in this run. A text enters once its row is known to exist, a
    // picture as soon as it is asked for.
    std::set<std::string> _textsChecked, _picturesChecked;
    std::set<int> _heroesTexted;
    // False until LoadSprites has run, so a pass moved ahead of Pictures would leave out its
    // picture checks.
    bool _hasSprites = false;
    std::vector<std::string> _bundle;  // the picture bundle's sprite names
    std::set<std::string> _sprites;
};

}  // namespace

// Builds a Checker for this one run. The table files are read again and the facts collected in its
// constructor, so each call repeats that work.
void CheckStory(const LoadedPack& loaded, Log& out, const std::vector<std::string>& bundlePictures) {
    Checker(loaded, out, bundlePictures).Run();
}

// The Checker needs a log, but no pass runs here and Coverage writes straight to the stream, so
// nothing ends up in this one.
void PrintCoverage(const LoadedPack& loaded, std::ostream& out) {
    Log ignored;
    Checker(loaded, ignored).Coverage(out);
}

}  // namespace qm::app::check
