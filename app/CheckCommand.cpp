// quillmark check: everything a studio should fix before players meet it. First the load log
// (bad rows, duplicates, missing parents), then references between tables that the loader cannot
// judge row by row (opcodes, next events, path events).
#include <fmt/format.h>

#include "app/Commands.h"
#include "app/PackLoad.h"
#include "game/content/StatGrammar.h"

namespace qm::app {

namespace {

struct Linter {
    const GameManager& gm;
    const LangSystem& lang;
    Log& log;

    std::string File(const SourceRow& src) const {
        return src.file >= 0 && static_cast<std::size_t>(src.file) < lang.SourceFiles.size() ? lang.SourceFiles[src.file] : "";
    }

    void Step(const NewStatScript& step, bool inCondition, const SourceRow& src, int col) {
        if (step.Key < GameManager::STAT_FIRST || step.Key > GameManager::STAT_LAST) {
            log.Warning(fmt::format("opcode {} (step {}) does not exist; the step will be reported and ignored in play", step.Key,
                                    FormatStep(step)),
                        File(src), src.row, col);
        } else if (inCondition && !GameManager::IsConditionStat(step.Key)) {
            log.Warning(fmt::format("{} ({}) is an effect, not a condition; the condition will fail", GameManager::StatName(step.Key),
                                    FormatStep(step)),
                        File(src), src.row, col);
        } else if (!inCondition && !GameManager::IsEffectStat(step.Key)) {
            log.Warning(fmt::format("{} ({}) is a condition, not an effect; it will do nothing", GameManager::StatName(step.Key),
                                    FormatStep(step)),
                        File(src), src.row, col);
        }
    }

    void Conditions(const ConditionList& list, const SourceRow& src, int col) {
        for (const auto& group : list)
            for (const auto& step : group) Step(step, true, src, col);
    }
    void Effects(const EffectList& list, const SourceRow& src, int col) {
        for (const auto& step : list) Step(step, false, src, col);
    }

    void Run() {
        for (const auto& [num, event] : gm.GameEventsText) {
            Conditions(event.Conditions, event.Source, 7);
            Effects(event.Stats, event.Source, 8);
            for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
                Conditions(answer.Conditions, answer.Source, 5);
                Effects(answer.Stats, answer.Source, 6);
                for (const auto& result : answer.GameEventsAnswerResultsText) {
                    Conditions(result.Conditions, result.Source, 5);
                    Effects(result.Stats, result.Source, 6);
                    if (result.NextEventNum > 0 && !gm.GameEventsText.contains(result.NextEventNum))
                        log.Warning(fmt::format("result {} of event {}, answer {} leads to event {}, which does not exist", result.ResultNum,
                                                num, answerNum, result.NextEventNum),
                                    File(result.Source), result.Source.row, 4);
                }
            }
        }
        for (const auto& [num, path] : gm.PathsText) {
            if (!gm.GameEventsText.contains(path.EventNum))
                log.Warning(fmt::format("path {} starts at event {}, which does not exist", num, path.EventNum), "");
        }
    }
};

}  // namespace

int Check(const std::string& pack, std::ostream& out) {
    auto loaded = LoadPack(pack);
    Game& game = *loaded.game;
    Linter{game.gm, game.lang, game.log}.Run();
    for (const auto& e : game.log.Entries()) {
        if (e.level == LogLevel::Info) continue;
        std::string place = e.file.empty() ? "" : e.file;
        if (!place.empty() && e.row > 0) place += fmt::format(":{}", e.row);
        if (!place.empty() && e.row > 0 && e.col > 0) place += fmt::format(":{}", e.col);
        if (!place.empty()) place += ": ";
        out << place << LogLevelName(e.level) << ": " << e.message << '\n';
    }
    int errors = game.log.ErrorCount(), warnings = game.log.WarningCount();
    out << fmt::format("{}: {} error{}, {} warning{}; {} events, {} texts in {} languages\n", pack, errors, errors == 1 ? "" : "s",
                       warnings, warnings == 1 ? "" : "s", game.gm.GameEventsText.size(), game.gm.LocalizeText.size(),
                       game.lang._langArray.size());
    return errors > 0 ? 1 : 0;
}

}  // namespace qm::app
