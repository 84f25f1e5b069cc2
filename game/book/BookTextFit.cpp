/*
 * Collects the texts too large for the places that show them. It derives the boxes from layout
 * constants and the page settings, then walks heroes, items, skills, titles, endings and a few
 * fixed texts. Two lambdas share the fonts, the measurer and the result list: names go with the
 * plain fonts, descriptions with the rich ones.
 */
#include "game/book/BookTextFit.h"

#include "game/book/BookLayout.h"
#include "game/content/TextKeys.h"

namespace qm {

std::vector<TextOverflow> FindBookTextOverflows(const GameManager& gm, const BookSettings& settings,
                                                const std::vector<std::string>& plainFontList, const std::vector<std::string>& richFontList,
                                                TextMeasure& measure) {
    using namespace layout;
    // An empty font list becomes a list of one empty name, so the checks below still get an entry.
    const std::vector<std::string> plain = plainFontList.empty() ? std::vector<std::string>{""} : plainFontList;
    const std::vector<std::string> rich = richFontList.empty() ? std::vector<std::string>{""} : richFontList;
    std::vector<TextOverflow> out;
    // The book's cell size follows from MaxCountOnPage, so a name that fits under one setting can
    // overflow under another.
    const Vec2 cell = BookGridShape(settings.MaxCountOnPage, BookGridArea, BookCellLargest, BookGridSpacing, BookGridColumns).cell;
    const Vec2 cellName = BookCellNameBox(cell);
    const TextFitBox cellBox{"the book's cell", cellName.x, cellName.y, BookCellNameSize(cell), false, BookCellNameMinSize};
    const Vec2 titleName = BookCellNameBox(TitlePanelCell);
    const TextFitBox titleCellBox{"the titles panel's cell",        titleName.x, titleName.y,
                                  BookCellNameSize(TitlePanelCell), false,       BookCellNameMinSize};
    const TextFitBox nameBox{"the book's page title", BookDetailNameBox.x, BookDetailNameBox.y, BookDetailNameSize, false,
                             BookDetailNameMinSize};
    const TextFitBox descriptionBox{"the book's page",     BookDescriptionBox.x, BookDescriptionBox.y, BookDescriptionSize, true,
                                    BookDescriptionMinSize};
    // The hint gets the description box less its heading's height, so a text that fits as a
    // description may be too tall here.
    const TextFitBox hintBox{"the book's hint", BookDescriptionBox.x, BookDescriptionBox.y - BookHintHeadingHeight, BookDescriptionSize,
                             true};
    auto named = [&](const std::string& key, const TextFitBox& inCell) {
        FindKeyOverflows(gm, key, inCell, plain, measure, out);
        FindKeyOverflows(gm, key, nameBox, plain, measure, out);
    };
    auto described = [&](const std::string& key) { FindKeyOverflows(gm, key, descriptionBox, rich, measure, out); };

    for (const auto& [hero, known] : gm.CharactersText) {
        // Both forms of the name are checked whatever the table's mark says, as either can be
        // shown.
        named(keys::HeroName(hero, true), cellBox);
        named(keys::HeroName(hero, false), cellBox);
        // The page shows the unlocked parts one under another: all of them must fit together.
        OrderedMap<std::string, std::string> whole;
        // The first missing number ends the loop: with parts 1, 2 and 4 only 1 and 2 are joined.
        for (int part = 1; const auto* texts = gm.LocalizeText.find(keys::HeroDescription(hero, part)); ++part)
            for (const auto& [language, text] : *texts) {
                std::string& joined = whole[language];
                if (!joined.empty()) joined += "\r\n";
                joined += text;
            }
        FindTextsOverflows(keys::HeroDescription(hero, 1) + "..", whole, descriptionBox, rich, measure, out);
    }
    for (int item : gm.ItemsText) {
        named(keys::Item(item), cellBox);
        described(keys::ItemDescription(item));
    }
    for (const auto& [skill, gains] : gm.SkillsText) {
        named(keys::Skill(skill), cellBox);
        described(keys::SkillDescription(skill));
    }
    for (const auto& [title, gains] : gm.TitlesText) {
        named(keys::Title(title), titleCellBox);
        described(keys::TitleDescription(title));
        FindKeyOverflows(gm, keys::TitleHint(title), hintBox, rich, measure, out);
    }
    for (int final : gm.GameFinalsText) named(keys::Ending(final), cellBox);
    // Going through std::string compares the characters of the key, not the pointers.
    for (const char* key : {keys::NO_CHARACTERS, keys::NO_ITEMS, keys::NO_SKILLS, keys::HINT_NO, keys::CLOSED_TITLE})
        FindKeyOverflows(gm, key, std::string(key) == keys::CLOSED_TITLE ? nameBox : descriptionBox, plain, measure, out);
    return out;
}

}  // namespace qm
