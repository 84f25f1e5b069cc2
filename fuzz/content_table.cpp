// Fuzz target: one content table and the condition/effect grammar.
// The first byte picks which table the rest of the input is read as, so one corpus covers every
// table kind, the localization header logic and the step grammar.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/LangSystem.h"
#include "game/content/StatGrammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int kind = data[0] % 8;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    if (kind == 7) {
        (void)qm::FormatConditions(qm::ParseConditions(text));
        (void)qm::FormatEffects(qm::ParseEffects(text));
        return 0;
    }

    qm::LangSystem lang;
    qm::ContentTables tables;
    qm::Log log;
    const std::string loc = "LocalizeString\tru_RU\ten_US\r\nK\tк\tk\r\n";
    const std::string events = "1\t1\t\t0\t0\t0\t\t\r\n2\t1\t\t0\t0\t0\t\t\r\n";
    const std::string answers = "1\t1\tCard_1\t0\t\t\r\n";
    lang.LocalizationFiles.push_back({"loc.tsv", kind == 0 ? text : loc});
    lang.EventsFiles.push_back({"events.tsv", kind == 1 ? text : events});
    lang.EventsAnswerFiles.push_back({"answers.tsv", kind == 2 ? text : answers});
    if (kind == 3) lang.EventsAnswerResultsFiles.push_back({"results.tsv", text});
    if (kind == 4) lang.CardsFile = qm::TextAsset{"cards.tsv", text};
    if (kind == 5) lang.PathsFile = qm::TextAsset{"paths.tsv", text};
    if (kind == 6) {
        lang.StatusesFile = qm::TextAsset{"statuses.tsv", text};
        lang.ItemsFile = qm::TextAsset{"items.tsv", text};
        lang.CharacteristicsFile = qm::TextAsset{"c.tsv", text};
    }
    lang.Load(tables, log);
    return 0;
}
