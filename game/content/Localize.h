// Localize: the text component that shows one localization key in the text element on its node,
// in the profile's language and font, and follows language and font changes on its own.
//
// It finds a plain Text on its node, or else a RichText, when it is created; without either it does
// nothing. It refreshes when it starts, when it is shown, when its key changes, and at every fixed
// step while shown if the profile language or font number differ from the ones last applied, so a
// change made anywhere reaches every shown text within one step with no notification.
//
// Failures are logged as errors and never thrown: an empty or unknown key keeps the previous text;
// a missing translation falls back to English, then Russian; when neither exists either, the
// previous text is kept too. A font number outside the font lists keeps the element's font.
//
// A component owned by its node; it borrows its Game, which outlives the scene.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;

enum class TextStyle { None = 0, Upper = 1, Lower = 2 };

class Localize : public Component {
public:
    explicit Localize(Game& game, std::string key = {}) : LocalizeKey(std::move(key)), _game(&game) {}

    std::string LocalizeKey;
    TextStyle textStyle = TextStyle::None;
    std::string prefix;
    std::string postfix;
    bool UniqueFont = false;
    Text* LocalizeText = nullptr;
    RichText* LocalizeRichText = nullptr;

    void SetLocalizationKey(const std::string& key);
    void SetPrefix(std::string p) { prefix = std::move(p); }
    void SetPostfix(std::string p) { postfix = std::move(p); }
    void SetText();
    void SetLanguage();

    const std::string& appliedLanguage() const { return _lang; }
    int appliedFontNum() const { return _fontNum; }

    void Awake() override;
    void Start() override { SetLanguage(); }
    void OnEnable() override { FollowProfile(); }
    void FixedUpdate() override { FollowProfile(); }

private:
    void FollowProfile();
    TextGraphic* Element() const;
    Game* _game;
    std::string _lang;
    int _fontNum = 0;
    float _fontSize = 0;
    bool _started = false;
};

}  // namespace qm
