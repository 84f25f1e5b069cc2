// Builds loader inputs from readable literals: rows are written one per string and joined with
// CR LF, as content files are.
#pragma once

#include <initializer_list>
#include <string>

#include "base/Log.h"
#include "game/content/LangSystem.h"

namespace qm::testing {

inline TextAsset Table(std::string name, std::initializer_list<std::string> rows) {
    std::string text;
    for (const auto& r : rows) text += r + "\r\n";
    return {std::move(name), std::move(text)};
}

inline TextAsset Asset(std::string name, std::string text) {
    TextAsset a;
    a.name = std::move(name);
    a.text = std::move(text);
    return a;
}

inline TextAsset Localization(std::initializer_list<std::string> rows) {
    std::string text = "LocalizeString\tru_RU\ten_US\r\n";
    for (const auto& r : rows) text += r + "\r\n";
    return {"loc.tsv", std::move(text)};
}

// Messages of the log's entries of one level, in order.
inline std::vector<std::string> Messages(const Log& log, LogLevel level = LogLevel::Error) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.level == level) out.push_back(e.message);
    return out;
}

}  // namespace qm::testing
