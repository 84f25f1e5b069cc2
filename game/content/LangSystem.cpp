// The language half of LangSystem: which language is current, switching languages, and the
// direct text lookup. The loader half lives in LangSystemLoader.cpp.
#include "game/content/LangSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "game/content/TextKeys.h"

namespace qm {

// [SECTION] Language choice.

void LangSystem::SetLanguage(const std::string& profileLanguage) {
    auto it = std::find(_langArray.begin(), _langArray.end(), profileLanguage);
    if (it != _langArray.end()) _langIndex = static_cast<int>(it - _langArray.begin()) + 1;
}

void LangSystem::SwitchButton(bool plus, std::string& profileLanguage) {
    const int count = static_cast<int>(_langArray.size());
    if (count == 0) return;  // a pack without a localization table has nothing to switch to
    // An index left outside the list (a list filled after the index was set) restarts the cycle
    // instead of reading past the end.
    int index = std::clamp(_langIndex, 1, count);
    if (plus)
        index = index == count ? 1 : index + 1;
    else
        index = index == 1 ? count : index - 1;
    _langIndex = index;
    profileLanguage = _langArray[static_cast<std::size_t>(index - 1)];
}

bool LangSystem::CheckLang(std::string_view lang) const {
    return std::find(_langArray.begin(), _langArray.end(), lang) != _langArray.end();
}

// [SECTION] Direct text lookup.

std::string getLocalization(const LocalizeTable& table, std::string_view language, std::string_view localizationKey, Log& log) {
    const auto* texts = table.find(localizationKey);
    if (!texts) {
        log.Error(fmt::format("!!! В локализации нет ключа {0}", localizationKey));
        return fmt::format("!!! В локализации нет ключа {0} !!! ", localizationKey);
    }
    if (const auto* text = texts->find(language)) return std::string(text::Utf8Prefix(*text, kMaxTextBytes));
    log.Error(fmt::format("!!! В локализации для ключа {0} нет языка {1}", localizationKey, language));
    return fmt::format("!!! В локализации для ключа {0} нет языка {1} !!! ", localizationKey, language);
}

bool containsLocalizationKey(const LocalizeTable& table, std::string_view localizationKey) { return table.contains(localizationKey); }

std::string StatusName(const LocalizeTable& table, const std::string& language, int status, const StatusScript& row, Log& log) {
    const std::string key = keys::Status(status);
    if (containsLocalizationKey(table, key)) return getLocalization(table, language, key, log);
    return std::string(text::Utf8Prefix(row.Name, kMaxTextBytes));
}

}  // namespace qm
