// quillmark dump: the loaded tables as one JSON object, with record fields named as the engine
// names them, for diffing content and for tools. Key order follows the tables' own order.
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/PackLoad.h"
#include "base/Interrupt.h"

namespace qm::app {

namespace {

using Json = nlohmann::ordered_json;

// The library reads a braced list of pairs that each begin with a string as an object, so this is
// one object with two members, not an array.
Json StepJson(const NewStatScript& s) { return Json{{"Key", s.Key}, {"Value", s.Value}}; }

Json EffectsJson(const EffectList& list) {
    // Set explicitly, because a default Json is null: an empty list has to print as [].
    Json out = Json::array();
    for (const auto& s : list) out.push_back(StepJson(s));
    return out;
}

// Keeps the two levels of the list: the outer array holds the groups, and each group is an array
// of Key and Value objects.
Json ConditionsJson(const ConditionList& list) {
    Json out = Json::array();
    for (const auto& group : list) out.push_back(EffectsJson(group));
    return out;
}

// Builds an object from a table by handing each row to `value`. JSON member names must be strings,
// so other keys go through std::to_string: 12 becomes "12". The choice is made at compile time
// because to_string does not accept a std::string.
template <class K, class V, class F>
Json MapJson(const OrderedMap<K, V>& map, F&& value) {
    Json out = Json::object();
    for (const auto& [k, v] : map) {
        if constexpr (std::is_same_v<K, std::string>) {
            out[k] = value(v);
        } else {
            out[std::to_string(k)] = value(v);
        }
    }
    return out;
}

// For tables whose rows the library converts by itself. The parentheses matter: Json{v} can wrap
// the value in an array of one element.
auto Plain = [](const auto& v) { return Json(v); };

}  // namespace

// Builds the whole object in memory and writes it in one go at the end, so an interrupted run can
// leave without output. The load log becomes the last member.
int Dump(const std::string& pack, std::ostream& out) {
    auto loaded = LoadPack(pack);
    // Ctrl-C or SIGTERM while loading: nothing half printed.
    if (InterruptRequested()) return LeaveInterrupted(std::cerr, "dump");
    const Game& game = *loaded.game;
    const GameManager& gm = game.gm;
    Json j = Json::object();

    // ordered_json stores its members in a vector, so adding a key can move the others. `texts` is
    // therefore used only until the next key is added to `j`, and `languages` only until the next
    // one is added to `texts`.
    Json& texts = j["LocalizeText"] = Json::object();
    for (const auto& [key, row] : gm.LocalizeText) {
        Json& languages = texts[std::string(key)] = Json::object();
        for (const auto& [language, text] : row) languages[language] = std::string(text);
    }
    // Three levels are nested here: an event holds its answers, keyed as in their table, and an
    // answer holds its results as an array. A row's number is thus written twice, as the member
    // name and inside the record.
    j["GameEventsText"] = MapJson(gm.GameEventsText, [](const GameEvents& e) {
        return Json{{"EventNum", e.EventNum},
                    {"Location", e.Location},
                    {"LocationEffects", e.LocationEffects},
                    {"LocationAnimations", e.LocationAnimations},
                    {"Hero", e.Hero},
                    {"EventType", e.EventType},
                    {"Conditions", ConditionsJson(e.Conditions)},
                    {"Stats", EffectsJson(e.Stats)},
                    {"GameEventsAnswersText", MapJson(e.GameEventsAnswersText, [](const GameEventsAnswers& a) {
                         Json results = Json::array();
                         for (const auto& r : a.GameEventsAnswerResultsText)
                             results.push_back(Json{{"ResultNum", r.ResultNum},
                                                    {"NextEventNum", r.NextEventNum},
                                                    {"Conditions", ConditionsJson(r.Conditions)},
                                                    {"Stats", EffectsJson(r.Stats)}});
                         return Json{{"AnswerNum", a.AnswerNum},
                                     {"AnswerImage", a.AnswerImage},
                                     {"Mirror", a.Mirror},
                                     {"Conditions", ConditionsJson(a.Conditions)},
                                     {"Stats", EffectsJson(a.Stats)},
                                     {"GameEventsAnswerResultsText", results}};
                     })}};
    });
    j["CharacteristicsText"] = MapJson(gm.CharacteristicsText, [](const Characteristics& c) {
        return Json{{"IsDeath", c.IsDeath}, {"StartValue", c.StartValue}, {"DeathFon", c.DeathFon}};
    });
    j["CharactersText"] = MapJson(gm.CharactersText, Plain);
    j["CardsText"] = MapJson(gm.CardsText, [](const Cards& c) { return Json{{"AnimType", c.AnimType}, {"AnimSpeed", c.AnimSpeed}}; });
    j["TitlesText"] = MapJson(gm.TitlesText, Plain);
    j["ItemsText"] = gm.ItemsText;
    j["SkillsText"] = MapJson(gm.SkillsText, Plain);
    j["PathsText"] = MapJson(gm.PathsText, [](const Paths& p) {
        return Json{{"EventNum", p.EventNum}, {"Conditions", ConditionsJson(p.Conditions)}, {"Stats", EffectsJson(p.Stats)}};
    });
    j["StatusesText"] = MapJson(gm.StatusesText, [](const StatusScript& s) { return Json{{"Point", s.Point}, {"Name", s.Name}}; });
    j["GameFinalInfoText"] = MapJson(gm.GameFinalInfoText, [](const GameFinalInfo& g) {
        return Json{{"ImageNum", g.ImageNum}, {"Conditions", ConditionsJson(g.Conditions)}};
    });
    j["ChapterEndsText"] = MapJson(gm.ChapterEndsText, Plain);
    j["GameFinalsText"] = gm.GameFinalsText;
    j["InfoTextsText"] = MapJson(gm.InfoTextsText, Plain);
    j["_langArray"] = game.lang._langArray;
    Json log = Json::array();
    for (const auto& e : game.log.Entries()) {
        Json entry{{"level", LogLevelName(e.level)}, {"message", e.message}};
        // File, row and column are written only when the entry has them, so a tool must expect
        // them to be absent; a row or column of 0 counts as none.
        if (!e.file.empty()) entry["file"] = e.file;
        if (e.row > 0) entry["row"] = e.row;
        if (e.col > 0) entry["col"] = e.col;
        log.push_back(std::move(entry));
    }
    j["log"] = std::move(log);
    // Asked a second time because turning large tables into JSON takes time too; up to here
    // nothing has been written.
    if (InterruptRequested()) return LeaveInterrupted(std::cerr, "dump");
    // Replace rather than throw on bytes that are not UTF-8 (the loader skips such rows, but a
    // file name could still carry them).
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Load errors do not change the status: they are data in "log", while check is the command
    // that fails on them.
    return 0;
}

}  // namespace qm::app
