// TextKeys: the names under which texts (and the pictures named like them) are found.
//
// Every localized text is looked up by an upper-case key made of a fixed prefix, decimal numbers
// and fixed infixes ("EVENT_12_ANSWER_3"). Content designers write these keys into the
// localization table by hand, so a key built slightly differently in one caller is a text that
// silently never shows. Callers therefore never build a key string themselves: they call these
// helpers, which are the one place where the scheme is written down. The fixed keys used by code
// are constants here for the same reason.
//
// This module only names things; it does not look texts up (see getLocalization) and it does not
// check that a key exists in the table. Pictures named like the keys ("HERO_7", "ITEM_3",
// "SKILL_2", "TITLE_5", "ENDING_1") use the same helpers without a text suffix.
#pragma once

#include <string>

#include "base/OrderedMap.h"

namespace qm::keys {

namespace detail {
inline std::string Num(int n) { return std::to_string(n); }
}  // namespace detail

// [SECTION] Story texts.
inline std::string Event(int event) { return "EVENT_" + detail::Num(event); }
inline std::string Answer(int event, int answer) { return Event(event) + "_ANSWER_" + detail::Num(answer); }
inline std::string Result(int event, int result) { return Event(event) + "_RESULT_" + detail::Num(result); }

// [SECTION] Heroes.
// Whether the player knows the hero's name: what this game recorded (1 = known) wins; a hero the
// game never marked is known when the heroes table says so from the start.
inline bool IsHeroNameKnown(const OrderedMap<int, int>& heroKnown, const OrderedMap<int, int>& charactersText, int hero) {
    if (const int* state = heroKnown.find(hero)) return *state == 1;
    const int* initial = charactersText.find(hero);
    return initial && *initial == 1;
}
// The hero's name, or the stand-in name while the player has not learned it yet.
inline std::string HeroName(int hero, bool known) { return (known ? "HERO_" : "HERO_UNKNOWN_") + detail::Num(hero); }
// Also the hero's picture name.
inline std::string Hero(int hero) { return HeroName(hero, true); }
inline std::string HeroDescription(int hero, int part) { return Hero(hero) + "_DESCRIPTION_" + detail::Num(part); }

// [SECTION] Items, skills, titles and endings (names double as picture names).
inline std::string Item(int item) { return "ITEM_" + detail::Num(item); }
inline std::string ItemDescription(int item) { return Item(item) + "_DESCRIPTION"; }
inline std::string Skill(int skill) { return "SKILL_" + detail::Num(skill); }
inline std::string SkillDescription(int skill) { return Skill(skill) + "_DESCRIPTION"; }
inline std::string Title(int title) { return "TITLE_" + detail::Num(title); }
inline std::string TitleDescription(int title) { return Title(title) + "_DESCRIPTION"; }
inline std::string TitleHint(int title) { return Title(title) + "_HINT"; }
inline std::string Status(int status) { return "STATUS_" + detail::Num(status); }
inline std::string Ending(int final) { return "ENDING_" + detail::Num(final); }
inline std::string EndingDescription(int final) { return Ending(final) + "_DESCRIPTION"; }

// [SECTION] Maps.
inline std::string Path(int path) { return "PATH_" + detail::Num(path); }
inline std::string Gate(int gate) { return "GATE_" + detail::Num(gate); }

// [SECTION] Paged texts: chapter ends, finals, info texts, death texts.
inline std::string ChapterEnd(int number, int page) { return "CHAPTER_END_" + detail::Num(number) + "_" + detail::Num(page); }
inline std::string GameFinal(int number, int page) { return "GAME_FINAL_" + detail::Num(number) + "_" + detail::Num(page); }
inline std::string GameFinalInfo(int page) { return "GAME_FINAL_INFO_" + detail::Num(page); }
inline std::string InfoText(int number, int page) { return "INFO_TEXT_" + detail::Num(number) + "_" + detail::Num(page); }
// n comes from the characteristic's death-text range (1 when it has none).
inline std::string DeathText(int characteristic, int n) { return "DEATH_TEXT_" + detail::Num(characteristic) + "_" + detail::Num(n); }

// [SECTION] Interface.
inline std::string FontType(int font) { return "FONT_TYPE_" + detail::Num(font); }
// A content-error report format; its {0} is the event number.
inline std::string BugType(int type) { return "BUG_TYPE_" + detail::Num(type); }

// [SECTION] Fixed keys used by code.
// Effect lines on the result card.
inline constexpr const char* ITEM_ADD = "ITEM_ADD";
inline constexpr const char* ITEM_REMOVE = "ITEM_REMOVE";
inline constexpr const char* SKILL_ADD = "SKILL_ADD";
inline constexpr const char* SKILL_REMOVE = "SKILL_REMOVE";
inline constexpr const char* TITLE_ADD = "TITLE_ADD";
// Book.
inline constexpr const char* CHARACTERS = "CHARACTERS";
inline constexpr const char* ITEMS = "ITEMS";
inline constexpr const char* SKILLS = "SKILLS";
inline constexpr const char* TITLES = "TITLES";
inline constexpr const char* FINALS = "FINALS";
inline constexpr const char* NO_CHARACTERS = "NO_CHARACTERS";
inline constexpr const char* NO_ITEMS = "NO_ITEMS";
inline constexpr const char* NO_SKILLS = "NO_SKILLS";
inline constexpr const char* CLOSED_TITLE = "CLOSED_TITLE";
inline constexpr const char* HINT = "HINT";
inline constexpr const char* HINT_NO = "HINT_NO";
// Title bar.
inline constexpr const char* NO_TITLE = "NO_TITLE";
// Opened and closed paths panel.
inline constexpr const char* OPENED_PATHS = "OPENED_PATHS";
inline constexpr const char* CLOSED_PATHS = "CLOSED_PATHS";
// Save slots.
inline constexpr const char* SAVE = "SAVE";
inline constexpr const char* LOAD = "LOAD";
inline constexpr const char* SAVE_CONFIRM = "SAVE_CONFIRM";
inline constexpr const char* LOAD_CONFIRM = "LOAD_CONFIRM";
inline constexpr const char* CHAPTER = "CHAPTER";
inline constexpr const char* EMPTY = "EMPTY";
inline constexpr const char* FLAG_BEGIN = "FLAG_BEGIN";
inline constexpr const char* FLAG_END = "FLAG_END";
inline constexpr const char* FLAG_PROCESS = "FLAG_PROCESS";
// The content-error panel's close button.
inline constexpr const char* BUG_CLOSE = "BUG_CLOSE";
// Picture bundle download.
inline constexpr const char* DATA_LOADING = "DATA_LOADING";
inline constexpr const char* DATA_NO_INTERNET = "DATA_NO_INTERNET";

}  // namespace qm::keys
