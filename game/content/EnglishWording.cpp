/*
 * Turns known Russian messages into English ones that carry the original in parentheses. A table
 * of regular expressions, built on the first call and kept, pairs each pattern with an English
 * format; WithEnglishWording tries them in order and the first full match wins.
 */
#include "game/content/EnglishWording.h"

#include <regex>
#include <vector>

namespace qm {

namespace {

struct Wording {
    std::regex russian;
    std::string english;  // a match's format: $1, $2 are the pattern's groups
};

const std::vector<Wording>& Wordings() {
    static const std::vector<Wording> list = [] {
        // What the loader's duplicate messages name, by the Russian genitive they use.
        const std::pair<const char*, const char*> kinds[] = {
            {"события для ответа", "answer's event"},
            {"события для результата", "result's event"},
            {"ответа для результата", "result's answer"},
            {"локализации", "localization"},
            {"события", "event"},
            {"характеристики", "characteristic"},
            {"персонажа", "hero"},
            {"титула", "title"},
            {"предмета", "item"},
            {"навыка", "skill"},
            {"пути", "path"},
            {"статуса", "status"},
            {"инфо финала", "final info page"},
            {"концовки главы", "chapter end"},
            {"финала игры", "game final"},
            {"инфо текста", "info text"},
            {"карточки", "card picture"},
        };
        std::vector<Wording> out;
        // Both strings are syntax, not plain text: the pattern is a regular expression, and a $ in
        // the English part refers to a group.
        auto add = [&](const std::string& pattern, std::string english) { out.push_back({std::regex(pattern), std::move(english)}); };
        for (auto [ru, en] : kinds) {
            add(std::string("^Ключ ") + ru + " '(.*)' уже существует$", std::string("duplicate ") + en + " key '$1'");
            // For example "Ключ навыка '7' отсутствует" becomes "the skill '7' does not exist".
            add(std::string("^Ключ ") + ru + " '(.*)' отсутствует$", std::string("the ") + en + " '$1' does not exist");
        }
        // The endings are alternatives in a group because std::regex works on single chars here,
        // and a bracket class would match separate bytes of a UTF-8 letter.
        add("^Файлы локализаций отсутству(ет|ют)$", "no localization files");
        // The lazy group leaves a trailing " !!! " to the optional second group; a greedy one
        // would take the marks into the key.
        add("^!!! В локализации нет ключа (.*?)( !!! )?$", "the localization table has no key $1");
        add("^!!! В локализации для ключа (\\S+) нет языка (.*?)( !!! )?$", "the text $1 has no language $2");
        add("^(.*) ключ локализации пуст$", "an empty localization key ($1)");
        add("^В словаре нет ключа (.*)$", "the localization table has no key $1");
        add("^Для ключа локализации (\\S+) нет перевода для языка (.*)$", "the text $1 has no translation into $2");
        add("^Тип (-?\\d+) не забит в SetStat$", "effect $1 is not an effect opcode");
        add("^Кондишен '(-?\\d+)' не забит$", "condition $1 is not a condition opcode");
        add("^Событие (-?\\d+) отсутствует в таблице событий$", "event $1 is not in the events table");
        // The detail after the colon is copied as it is, in whatever language it came.
        add("^Ошибка контента (-?\\d+): (.*)$", "content error $1: $2");
        add("^Результат (-?\\d+) показывает больше значков, чем есть мест на карте$",
            "result $1 shows more icons than the card has places for");
        return out;
    }();
    return list;
}

}  // namespace

std::string WithEnglishWording(std::string_view message) {
    // The match results hold iterators into this string, so it must outlive the format call below.
    const std::string text(message);
    for (const Wording& w : Wordings()) {
        std::smatch m;
        if (!std::regex_match(text, m, w.russian)) continue;
        return m.format(w.english) + " (" + text + ")";
    }
    return text;
}

}  // namespace qm
