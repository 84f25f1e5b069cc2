/*
 * Checks the two steps that turn a device's settings into a language code: DeviceLocale picks a
 * locale out of environment variables, and ChooseNewProfileLanguage maps a locale to a code, given
 * the codes a LangSystem lists. The variables come from a lookup function passed in, so the
 * machine running the tests has no effect on the result. The steps are tested apart, the second
 * with locale strings written straight into its table.
 */
#include <map>

#include <gtest/gtest.h>

#include "game/content/DeviceLanguage.h"

namespace qm {
namespace {

TEST(DeviceLocale, FirstSetVariableInTheStandardOrder) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* locale;
    };
    // The rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE is a colon-separated
    // list whose first non-empty entry counts. C and POSIX end the search with no locale:
    // LC_ALL=POSIX hides LANG=de_DE.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, "it_IT"},
        {{{"LANG", "de_DE"}, {"LC_ALL", "it_IT"}, {"LANGUAGE", "pl_PL:en"}}, "pl_PL"},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru_RU.UTF-8"},  // empty means unset
        {{{"LANGUAGE", ":uk"}}, "uk"},
        {{{"LANG", "C"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
    };
    for (const auto& c : cases) {
        // Keeps the contract of the standard getenv: null for an unset variable, an empty string
        // for one set to nothing.
        auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DeviceLocale(getenv), c.locale) << c.locale;
    }
}

TEST(NewProfileLanguage, DeviceLanguageMappedToTheOfferedCodes) {
    LangSystem all;
    all._langArray = {"ru_RU", "cn_CN", "fr_FR", "de_DE", "hu_HU", "it_IT", "jp_JP",
                      "kr_KR", "pl_PL", "br_BR", "es_ES", "tr_TR", "ua_UA", "en_US"};
    LangSystem few;
    few._langArray = {"en_US", "de_DE"};
    LangSystem englishOnly;
    englishOnly._langArray = {"en_US"};
    struct Case {
        const LangSystem& lang;
        const char* locale;
        const char* code;
    };
    // Region, codeset and separator do not matter here, so de_AT.UTF-8 and de_CH both give de_DE.
    // A language with no mapping, or no locale, gives en_US.
    const Case cases[] = {
        {all, "ru_RU.UTF-8", "ru_RU"},   {all, "be_BY", "ru_RU"},       {all, "zh_CN.UTF-8", "cn_CN"},
        {all, "zh_TW", "cn_CN"},         {all, "zh-Hant", "cn_CN"},     {all, "fr_CA", "fr_FR"},
        {all, "de_AT.UTF-8", "de_DE"},   {all, "hu_HU", "hu_HU"},       {all, "it", "it_IT"},
        {all, "ja_JP", "jp_JP"},         {all, "ko_KR.eucKR", "kr_KR"}, {all, "pl_PL", "pl_PL"},
        {all, "pt_PT", "br_BR"},         {all, "es_MX", "es_ES"},       {all, "tr_TR", "tr_TR"},
        {all, "uk_UA.UTF-8", "ua_UA"},   {all, "nl_NL", "en_US"},       {all, "", "en_US"},
        {few, "de_CH", "de_DE"},         {few, "fr_FR", "en_US"},  // a mapped code the table lacks
        {few, "uk_UA", "ru_RU"},                                   // Ukrainian without a Ukrainian column, even without Russian
        {englishOnly, "ru_RU", "en_US"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseNewProfileLanguage(c.lang, c.locale), c.code) << c.locale;
}

}  // namespace
}  // namespace qm
