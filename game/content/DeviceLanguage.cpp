// The device language, read from the POSIX locale environment, and the language a new profile
// starts with. Only the language part of a locale decides ("pt_PT" and "pt_BR" both give the
// pack's Portuguese); the pack's column codes are its own and are not locale names.
#include "game/content/DeviceLanguage.h"

#include <cctype>

namespace qm {

namespace {

// "C" and "POSIX" (also "C.UTF-8") are the locale a system falls back to when nobody chose
// one, so they say nothing about the player's language.
bool IsNeutralLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@");
}

// The language part of a locale name, lower case: "de_AT.UTF-8" -> "de", "sr@latin" -> "sr",
// "zh-Hant" -> "zh".
std::string LanguageOf(std::string_view locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

struct LanguageRow {
    const char* language;  // ISO 639-1
    const char* code;      // the pack's column code
};

// Belarusian players read Russian; every Chinese script shares the one Chinese column.
constexpr LanguageRow kRows[] = {
    {"ru", "ru_RU"}, {"be", "ru_RU"}, {"zh", "cn_CN"}, {"fr", "fr_FR"}, {"de", "de_DE"}, {"hu", "hu_HU"}, {"it", "it_IT"},
    {"ja", "jp_JP"}, {"ko", "kr_KR"}, {"pl", "pl_PL"}, {"pt", "br_BR"}, {"es", "es_ES"}, {"tr", "tr_TR"},
};

}  // namespace

std::string DeviceLocale(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value) continue;
        std::string_view locale = value;
        // LANGUAGE is a priority list ("de_AT:de:en"); its first entry is the player's choice.
        if (std::string_view(name) == "LANGUAGE") {
            while (locale.starts_with(':')) locale.remove_prefix(1);
            locale = locale.substr(0, locale.find(':'));
        }
        if (locale.empty()) continue;
        return IsNeutralLocale(locale) ? std::string() : std::string(locale);
    }
    return {};
}

std::string ChooseNewProfileLanguage(const LangSystem& lang, std::string_view deviceLocale) {
    const std::string language = LanguageOf(deviceLocale);
    // Ukrainian players are expected to read Russian sooner than English, so a pack without a
    // Ukrainian column gives them Russian, without asking whether it has that column either.
    if (language == "uk") return lang.CheckLang("ua_UA") ? "ua_UA" : "ru_RU";
    for (const auto& row : kRows)
        if (language == row.language) return lang.CheckLang(row.code) ? row.code : "en_US";
    return "en_US";
}

}  // namespace qm
