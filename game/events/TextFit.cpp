/*
 * Walks the event tables and the ending pages, lays each text out in the box it is shown in, and
 * collects those that stick out. FindTextOverflows chooses the box for a key and passes it to
 * FindKeyOverflows, which gathers the key's languages for FindTextsOverflows; there the text is
 * shrunk as far as its box allows and measured in each font. Icon names are built from two keys,
 * so they take a path of their own with the same kind of finding. An interruption is tested before
 * a text is measured in a font, so what was found by then is still returned.
 */
#include "game/events/TextFit.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "base/Interrupt.h"
#include "engine/TextLayout.h"
#include "game/content/TextKeys.h"
#include "game/endings/FinalPanelLayout.h"
#include "game/events/CardScript.h"
#include "game/events/GameScreenLayout.h"
#include "game/rules/GameController.h"

namespace qm {

namespace {

using Box = TextFitBox;

// Whether a result can put icons or the death mark on its face (less room for the text), and
// whether it can add effect lines under the text.
void ResultRoom(const GameManager& gm, const GameEventsAnswerResults& result, bool& icons, bool& lines) {
    // The flags add up over the steps, so one result can set both. A key without a case of its own
    // counts as an effect line, which errs toward less room for the text.
    icons = lines = false;
    for (const auto& step : result.Stats) {
        switch (step.Key) {
            case GameManager::STAT_ITEM_ADD:
            case GameManager::STAT_ITEM_REMOVE:
            case GameManager::STAT_SKILL_ADD:
            case GameManager::STAT_SKILL_REMOVE:
            case GameManager::STAT_TITLE_ADD:
                icons = true;
                break;
            case GameManager::STAT_CHARACTERISTICS_ADD: {
                lines = true;
                const Characteristics* c = gm.CharacteristicsText.find(step.Arg(0));
                // Only a loss in a characteristic marked as deadly can bring the death mark, so a
                // step of -2 on such a one sets both flags, while +2 sets lines alone.
                if (c && c->IsDeath == 1 && step.Arg(1) < 0) icons = true;  // may end in the death mark
                break;
            }
            default:
                lines = true;
                break;
        }
    }
}

}  // namespace

namespace {
// The laid-out size of `text`, its widest word counted in (a word wider than its line is cut).
Vec2 LaidOutSize(const std::string& text, const std::string& font, float fontSize, const TextFitBox& box, TextMeasure& measure) {
    TextLayoutInput in;
    in.text = text;
    in.font = font;
    in.fontSize = fontSize;
    in.richText = box.rich;
    in.wrap = true;
    in.width = box.width;
    in.height = box.height;
    TextLayoutResult laid = LayoutText(in, measure);
    // The layout's own width does not reveal a word that is too wide, so the widest word is
    // measured apart and the larger of the two widths counts.
    return {std::max(laid.size.x, WidestWord(text, font, fontSize, box.rich, measure)), laid.size.y};
}
}  // namespace

bool TextFits(const std::string& text, const std::string& font, float fontSize, const TextFitBox& box, TextMeasure& measure) {
    Vec2 size = LaidOutSize(text, font, fontSize, box, measure);
    // Half a unit of slack absorbs rounding in the measurement: in a box 100 high, a text of 100.4
    // fits and one of 100.6 does not.
    return size.y <= box.height + 0.5f && size.x <= box.width + 0.5f;
}

float FittingFontSize(const std::string& text, const std::string& font, const TextFitBox& box, TextMeasure& measure) {
    float size = box.fontSize;
    // Without a minimum the box's own size is also the floor and the loop does not shrink
    // anything. From 30 with a minimum of 27 it tries 30, 29 and 28 and may end on 27, which is
    // returned untested; a caller has to call TextFits again to know whether it fits there.
    const float smallest = box.minFontSize > 0 ? std::min(box.minFontSize, box.fontSize) : box.fontSize;
    while (size - 1 >= smallest && !TextFits(text, font, size, box, measure)) size -= 1;
    return size;
}

void FindKeyOverflows(const GameManager& gm, const std::string& key, const TextFitBox& box, const std::vector<std::string>& fonts,
                      TextMeasure& measure, std::vector<TextOverflow>& out) {
    const auto* row = gm.LocalizeText.find(key);
    if (!row) return;
    OrderedMap<std::string, std::string> texts;
    // The table's texts are copied into strings because FindTextsOverflows takes a map of owned
    // strings, which also lets it check texts that are not in the table.
    for (const auto& [language, body] : *row) texts.insert(language, std::string(body));
    FindTextsOverflows(key, texts, box, fonts, measure, out);
}

void FindTextsOverflows(const std::string& key, const OrderedMap<std::string, std::string>& texts, const TextFitBox& box,
                        const std::vector<std::string>& fonts, TextMeasure& measure, std::vector<TextOverflow>& out) {
    for (const auto& [language, body] : texts) {
        for (std::size_t f = 0; f < fonts.size(); ++f) {
            // Returning here ends just this key. The loops in FindTextOverflows still run on, but
            // each later key comes back at this test before it is measured.
            if (InterruptRequested()) return;
            const float fontSize = FittingFontSize(body, fonts[f], box, measure);
            // The fitted size may be the floor, at which the text can still be too large; that
            // case becomes a finding, with the size measured at the floor.
            if (TextFits(body, fonts[f], fontSize, box, measure)) continue;
            out.push_back({key,
                           language,
                           static_cast<int>(f),
                           fonts[f],
                           box.what,
                           LaidOutSize(body, fonts[f], fontSize, box, measure),
                           {box.width, box.height}});
        }
    }
}

std::vector<TextOverflow> FindTextOverflows(const GameManager& gm, const std::vector<std::string>& plainFontList,
                                            const std::vector<std::string>& richFontList, TextMeasure& measure) {
    // An empty list becomes a list with one empty name, so the loops over fonts run once for the
    // default font and richFonts.front() below has an element to read.
    const std::vector<std::string> plainFonts = plainFontList.empty() ? std::vector<std::string>{""} : plainFontList;
    const std::vector<std::string> richFonts = richFontList.empty() ? std::vector<std::string>{""} : richFontList;
    std::vector<TextOverflow> out;
    std::set<std::pair<std::string, int>> seen;  // a key checked at one height is not checked again

    auto check = [&](const std::string& key, const Box& box) {
        // The height is part of the entry because a result's room depends on its effects: the same
        // key met with another height is checked again, with the same height it is skipped.
        if (!seen.insert({key, static_cast<int>(box.height)}).second) return;
        FindKeyOverflows(gm, key, box, box.rich ? richFonts : plainFonts, measure, out);
    };

    using namespace layout;
    const Box scroll{"the scroll", EventTextBox.x, EventTextBox.y, EventTextSize, true};
    const Box answerFace{"the answer face", AnswerTextBox.x, AnswerTextBox.y, AnswerTextSize, false};
    // The effects' line is as high as its icons.
    const float effectLine = measure.Metrics(richFonts.front(), ResultTextSize * GameController::EffectIconPercent / 100.f).lineHeight;
    for (const auto& [eventNum, event] : gm.GameEventsText) {
        check(keys::Event(eventNum), scroll);
        for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
            check(keys::Answer(eventNum, answerNum), answerFace);
            for (const auto& result : answer.GameEventsAnswerResultsText) {
                bool icons = false, lines = false;
                ResultRoom(gm, result, icons, lines);
                // The two reductions are independent: icons replace the full height with the small
                // one, and effect lines then take one line's height off whichever was chosen, so
                // there are four possible heights.
                float height =
                    static_cast<float>(icons ? CardScript::RESULT_TEXT_HEIGHT_SMALL : ResultTextHeightFull) - (lines ? effectLine : 0.f);
                check(keys::Result(eventNum, result.ResultNum),
                      Box{"the result face", ResultTextWidth, height, ResultTextSize, true, ResultTextMinSize});
            }
        }
    }
    // An icon's name under it on a result face: its headline and the name, in two lines, shrunk to
    // fit from its largest size down to the floor (the face's best fit); a finding overflows even
    // at the floor. With two icons each name has half the width.
    std::set<std::pair<std::string, bool>> namesSeen;
    auto checkName = [&](const std::string& headline, const std::string& name, bool pair) {
        // A name can need two checks, at the full width and at the width beside another icon, so
        // the pair flag belongs to the entry.
        if (!namesSeen.insert({name, pair}).second) return;
        const auto* heads = gm.LocalizeText.find(headline);
        const auto* names = gm.LocalizeText.find(name);
        if (!heads || !names) return;
        const float width = pair ? ItemNameWidthPair : ItemNameWidthAlone;
        for (const auto& [language, body] : *names) {
            const std::string_view* head = heads->find(language);
            // A headline missing in this language leaves the first line empty, yet the name is
            // still measured on the second line, so the height stays that of two lines.
            const std::string label = fmt::format("{}\r\n{}", head ? *head : std::string_view(), body);
            for (std::size_t f = 0; f < plainFonts.size(); ++f) {
                if (InterruptRequested()) return;
                TextLayoutInput in;
                in.text = label;
                in.font = plainFonts[f];
                in.fontSize = ItemNameMinSize;
                in.width = width;
                in.height = ItemNameHeight;
                // This is the overload that takes a layout input, not the function defined above;
                // the label is tried at the smallest size only, since a finding means that even
                // this is too large.
                if (TextFits(in, measure)) continue;
                TextLayoutResult laid = LayoutText(in, measure);
                Vec2 size{std::max(laid.size.x, WidestWord(label, plainFonts[f], ItemNameMinSize, false, measure)), laid.size.y};
                out.push_back({name,
                               language,
                               static_cast<int>(f),
                               plainFonts[f],
                               pair ? "an icon's name beside another on the result face" : "an icon's name on the result face",
                               size,
                               {width, ItemNameHeight}});
            }
        }
    };
    for (const auto& [eventNum, event] : gm.GameEventsText)
        for (const auto& [answerNum, answer] : event.GameEventsAnswersText)
            for (const auto& result : answer.GameEventsAnswerResultsText) {
                // The icons are gathered for the whole result first, because whether a name can
                // stand beside another depends on how many there are.
                std::vector<std::pair<std::string, std::string>> icons;
                for (const auto& step : result.Stats) {
                    const int x = step.Arg(0);
                    switch (step.Key) {
                        case GameManager::STAT_ITEM_ADD:
                            icons.emplace_back(keys::ITEM_ADD, keys::Item(x));
                            break;
                        case GameManager::STAT_ITEM_REMOVE:
                            icons.emplace_back(keys::ITEM_REMOVE, keys::Item(x));
                            break;
                        case GameManager::STAT_SKILL_ADD:
                            icons.emplace_back(keys::SKILL_ADD, keys::Skill(x));
                            break;
                        case GameManager::STAT_SKILL_REMOVE:
                            icons.emplace_back(keys::SKILL_REMOVE, keys::Skill(x));
                            break;
                        case GameManager::STAT_TITLE_ADD:
                            icons.emplace_back(keys::TITLE_ADD, keys::Title(x));
                            break;
                        default:
                            break;
                    }
                }
                // A step the effect skips (an item already held) leaves its icon out, so any of
                // them may stand alone.
                for (const auto& [headline, name] : icons) {
                    checkName(headline, name, false);
                    // A result with one icon is checked at the full width alone; with two or more,
                    // each name is checked at both widths.
                    if (icons.size() > 1) checkName(headline, name, true);
                }
            }

    // The final panel's pages run from 1 to the first missing key, as the panel shows them.
    const Box page{"the final panel's page", FinalTextBox.x, FinalTextBox.y, FinalTextSize, false};
    auto pages = [&](auto key) {
        // Counting stops at the first gap: with pages 1, 2 and 4 in the table, page 4 is not
        // checked, just as it is not shown.
        for (int k = 1; gm.LocalizeText.contains(key(k)); ++k) check(key(k), page);
    };
    for (const auto& entry : gm.ChapterEndsText) pages([num = entry.first](int k) { return keys::ChapterEnd(num, k); });
    for (const auto& entry : gm.InfoTextsText) pages([num = entry.first](int k) { return keys::InfoText(num, k); });
    for (int num : gm.GameFinalsText) pages([num](int k) { return keys::GameFinal(num, k); });
    const Box epilogue{"the epilogue page", FinalInfoTextBox.x, FinalInfoTextBox.y, FinalInfoTextSize, false};
    for (const auto& [num, info] : gm.GameFinalInfoText) check(keys::GameFinalInfo(num), epilogue);
    return out;
}

}  // namespace qm
