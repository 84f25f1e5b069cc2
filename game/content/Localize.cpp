/*
 * Applies the profile's language and font to a text element and composes its string as prefix,
 * translated body and postfix. Awake has to run first, since it resolves the element and records
 * its font size. SetLanguage then stores the applied language and font number, which FollowProfile
 * compares with the profile later. SetText works from the stored language, not the profile's.
 */
#include "game/content/Localize.h"

#include <cmath>

#include "base/Text.h"
#include "game/Game.h"

namespace qm {

void Localize::Awake() {
    // SetText looks the key up exactly as stored, so both this and SetLocalizationKey upper-case
    // it.
    LocalizeKey = text::ToUpper(LocalizeKey);
    LocalizeText = node().GetComponent<Text>();
    if (!LocalizeText) LocalizeRichText = node().GetComponent<RichText>();
    if (TextGraphic* e = Element()) _fontSize = e->fontSize;
}

TextGraphic* Localize::Element() const {
    if (LocalizeText) return LocalizeText;
    return LocalizeRichText;
}

void Localize::FollowProfile() {
    // Before its start step the component has not shown anything yet; Start does the first pass.
    if (!Element() || !_started) return;
    const auto& profile = _game->storage.NodesData;
    if (profile.Language != _lang || profile.FontNum != _fontNum) SetLanguage();
}

void Localize::SetLanguage() {
    _started = true;
    TextGraphic* e = Element();
    if (!e) return;
    const auto& profile = _game->storage.NodesData;
    _lang = profile.Language;
    _fontNum = profile.FontNum;
    const auto& fonts = LocalizeText ? _game->Fonts : _game->RichTextFonts;
    // _fontNum is recorded even when no font is assigned, so an unusable number is not retried on
    // every step.
    if (!UniqueFont && !fonts.empty() && _fontNum >= 0 && _fontNum < static_cast<int>(fonts.size())) e->font = fonts[_fontNum];
    e->fontSize = std::trunc(_fontSize);
    SetText();
}

void Localize::SetLocalizationKey(const std::string& key) {
    std::string upper = text::ToUpper(key);
    if (upper == LocalizeKey) return;
    LocalizeKey = std::move(upper);
    SetText();
}

void Localize::SetText() {
    TextGraphic* e = Element();
    // A key set before the first SetLanguage is only stored, because _lang is still empty.
    if (_lang.empty() || !e) return;
    Log& log = _game->log;
    if (LocalizeKey.empty()) {
        log.Error(LocalizeKey + " ключ локализации пуст");
        return;
    }
    const auto* entry = _game->gm.LocalizeText.find(LocalizeKey);
    if (!entry) {
        log.Error("В словаре нет ключа " + LocalizeKey);
        return;
    }
    // An empty translation counts as missing, so it goes to the fallbacks too.
    auto textIn = [entry](std::string_view lang) -> const std::string_view* {
        const std::string_view* t = entry->find(lang);
        return (t && !t->empty()) ? t : nullptr;
    };
    const std::string_view* value = textIn(_lang);
    if (!value) {
        log.Error("Для ключа локализации " + LocalizeKey + " нет перевода для языка " + _lang);
        value = textIn("en_US");
        if (!value) value = textIn("ru_RU");
        if (!value) return;  // no fallback either: keep what is shown
    }
    std::string body(*value);
    if (textStyle == TextStyle::Upper) body = text::ToUpper(body);
    else if (textStyle == TextStyle::Lower) body = text::ToLower(body);
    e->text = prefix + body + postfix;
}

}  // namespace qm
