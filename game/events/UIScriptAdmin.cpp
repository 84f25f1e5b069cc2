// UIScript's administrator mode: the panel's looks, its test buttons and the reload in place.
// Every jump goes through the story flow (EventFlow::JumpTo) and is then shown afresh, as the
// screen shows any event it starts anew.
#include <algorithm>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/events/AddParameterPanel.h"
#include "game/events/AdminPanel.h"
#include "game/events/BugPanel.h"
#include "game/events/CardScript.h"
#include "game/events/UIScript.h"
#include "game/rules/AdminTools.h"
#include "game/rules/TableReload.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

// Does nothing for a null node, and calls SetActive only when the node's own flag differs, so
// repeated calls with the same value are free.
void Show(Node* n, bool shown) {
    if (n && n->activeSelf() != shown) n->SetActive(shown);
}

// Every shown text that follows a key reads it again (the table under it changed).
void RelocalizeAll(Node& n) {
    // A hidden text is skipped here, but the walk still goes down through hidden nodes to their
    // children.
    if (auto* l = n.GetComponent<Localize>(); l && n.activeInHierarchy()) l->SetText();
    for (auto& c : n.children()) RelocalizeAll(*c);
}

// The most load errors the error panel lists; the log keeps them all.
constexpr std::size_t kShownLoadErrors = 6;
constexpr float kLoadErrorsFontSize = 22;

}  // namespace

// [SECTION] The panel's looks

void UIScript::SetAdminPanel() {
    // Both test cycles start over: the next sound press plays sound 0 and the next effect press
    // shows effect 1.
    _testSoundNum = 0;
    _testEffectNum = 0;
    const bool on = Admin();
    Show(AdminPanel, on);
    Show(AdminPanelOpened, on);
    Show(AdminPanelClosed, !on);
}

// The two nodes swap places, so one is shown exactly when the other is hidden; SetAdminPanel sets
// the same pair from Admin().
void UIScript::OpenAdminPanel(bool open) {
    Show(AdminPanelOpened, open);
    Show(AdminPanelClosed, !open);
}

// The opened node's own flag is the only record of the state. It says nothing about parents, so
// this can be true while a parent node is hidden.
bool UIScript::AdminPanelIsOpen() const { return AdminPanelOpened && AdminPanelOpened->activeSelf(); }

// Makes one entry per characteristic text, and the text's index is the number its button receives.
// Nothing here removes entries made by an earlier call.
void UIScript::BuildAdminParameterButtons() {
    if (!AdminButtonsPanel || !AdminParameterTemplate) return;
    for (std::size_t i = 0; i < _game->gm.CharacteristicsText.size(); ++i)
        if (Node* entry = AdminParameterTemplate(AdminButtonsPanel))
            if (auto* b = entry->GetComponent<AdminParameterButtonScript>()) b->SetParameter(static_cast<int>(i));
}

// Cards that are not on screen are passed over, and a hidden screen updates none.
void UIScript::UpdateAnswerTexts() {
    if (!node().activeInHierarchy()) return;
    for (CardScript* card : Cards)
        if (card && card->node().activeInHierarchy()) card->UpdateAnswerText();
}

// [SECTION] Jumps through the story

void UIScript::JumpToEvent(int event) {
    // The flow has to move first: SetEvent is given no event number, so it depends on where the
    // flow stands.
    _game->flow.JumpTo(event);
    SetEvent(true, false);
}

namespace {
// A test button with nowhere to go (the last event has no next one) does nothing.
void JumpIfAny(UIScript& ui, int event) {
    if (event > 0) ui.JumpToEvent(event);
}
}  // namespace

void UIScript::TestNextEvent() { JumpIfAny(*this, admin::NextEventNum(*_game)); }
void UIScript::TestPreviousEvent() { JumpIfAny(*this, admin::PreviousEventNum(*_game)); }
void UIScript::TestRandomEvent() { JumpIfAny(*this, admin::RandomEventNum(*_game)); }

void UIScript::TestOpenAllFlags() {
    // Without a MapGates callback the flags are opened with an empty gate list. The parameters are
    // then refreshed, since the flags changed behind the screen's back.
    admin::OpenAllFlags(*_game, MapGates ? MapGates() : std::vector<int>{});
    UpdateParameters();
}

void UIScript::TestAddParameter(int index) { admin::ChangeCharacteristic(*_game, index, 1); }
void UIScript::TestRemoveParameter(int index) { admin::ChangeCharacteristic(*_game, index, -1); }

// [SECTION] Panels

void UIScript::TestOpenStatusPanel() {
    if (GameCanvas* canvas = Canvas(); canvas && canvas->StatusesPanel) canvas->uiManager.OpenInterface(canvas->StatusesPanel);
}

namespace {
// Gives null when the canvas, its panel node or the component is absent, and the six panel buttons
// below then do nothing.
qm::AddParameterPanel* ParameterPanel(GameCanvas* canvas) {
    return canvas && canvas->AddParameterPanel ? canvas->AddParameterPanel->GetComponent<qm::AddParameterPanel>() : nullptr;
}
}  // namespace

void UIScript::TestAddItemPanel() {
    if (auto* p = ParameterPanel(Canvas())) p->AddParameter(ParameterTypes::Item);
}
void UIScript::TestRemoveItemPanel() {
    if (auto* p = ParameterPanel(Canvas())) p->DeleteParameter(ParameterTypes::Item);
}
void UIScript::TestAddSkillPanel() {
    if (auto* p = ParameterPanel(Canvas())) p->AddParameter(ParameterTypes::Skill);
}
void UIScript::TestRemoveSkillPanel() {
    if (auto* p = ParameterPanel(Canvas())) p->DeleteParameter(ParameterTypes::Skill);
}
void UIScript::TestAddStatusPanel() {
    if (auto* p = ParameterPanel(Canvas())) p->AddParameter(ParameterTypes::Status);
}
void UIScript::TestRemoveStatusPanel() {
    if (auto* p = ParameterPanel(Canvas())) p->DeleteParameter(ParameterTypes::Status);
}

// [SECTION] Music, sounds and the location's effects

void UIScript::TestNextMusicTrack() {
    GameCanvas* canvas = Canvas();
    if (!canvas || canvas->Music.empty()) return;
    // Wraps to the first track after the last: with 3 tracks, 2 gives (2 + 1) % 3 = 0. The empty
    // check above also keeps this from dividing by zero.
    int next = (canvas->GetCurrentTrackNum() + 1) % static_cast<int>(canvas->Music.size());
    canvas->NewMusicTrack(next, 1, true);
}

void UIScript::TestNextSound() {
    GameCanvas* canvas = Canvas();
    if (!canvas || canvas->Sounds.empty()) return;
    // The index is checked before use, not after the increment, so a counter left past the end
    // still starts again at 0. With 3 sounds the presses play 0, 1, 2, 0.
    if (_testSoundNum >= static_cast<int>(canvas->Sounds.size())) _testSoundNum = 0;
    canvas->PlaySound(_testSoundNum++, 1);
}

void UIScript::TestNextEffect() {
    GameCanvas* canvas = Canvas();
    if (!canvas) return;
    // 1..n shows effect n alone; after the last, none.
    const int count = static_cast<int>(canvas->WeatherEffects.size());
    // With 2 effects the presses give 1, 2, 0, 1; with no effects the number stays 0.
    _testEffectNum = _testEffectNum >= count ? 0 : _testEffectNum + 1;
    // Only the effect list changes; the current background animation values are passed back as
    // they are.
    SetLocationLook(_testEffectNum > 0 ? std::vector<int>{_testEffectNum} : std::vector<int>{}, _fonAnimation, _fonAnimationOld);
    SetFonEffect();
}

// [SECTION] Reload in place

bool UIScript::TestReload() {
    if (!Pack) return false;
    TableReloadResult result = ReloadTables(*_game, *Pack);
    // Everything reported goes to the log, whatever its level and whether or not the tables were
    // applied.
    for (const LogEntry& e : result.errors) _game->log.Add(e);
    if (result.applied) {
        // The old tables are moved here, not destroyed with the result, so they outlive this call.
        // Each applied reload adds one set.
        _replacedTables.push_back(std::move(result.replaced));
        RelocalizeAll(_game->scene.root());
        // Redraws the current event from the new tables without moving the flow, and only if the
        // screen is visible and the flow still has an event to show.
        if (node().activeInHierarchy() && _game->flow.ShownEvent()) SetEvent(true, false);
        if (Hud) UpdateParameters();
    }
    // These pointers lead into result.errors, which must stay unchanged until the report is built.
    // The move above took only result.replaced.
    std::vector<const LogEntry*> errors;
    for (const LogEntry& e : result.errors)
        if (e.level == LogLevel::Error) errors.push_back(&e);
    // A reload that was not applied is reported even with no error entries, and an applied one
    // only if it has errors; lesser entries alone open no panel.
    if (!result.applied || !errors.empty()) {
        const auto& gm = _game->gm;
        const std::string& lang = _game->storage.NodesData.Language;
        auto localized = [&](const char* key) { return getLocalization(gm.LocalizeText, lang, key, _game->log); };
        std::string report = localized(result.applied ? "ADMIN_RELOAD_ERRORS" : "ADMIN_RELOAD_FAILED");
        for (std::size_t i = 0; i < errors.size() && i < kShownLoadErrors; ++i) report += "\n" + errors[i]->Formatted();
        // With 8 errors the first 6 are listed and {0} becomes 2; with exactly 6 this line is left
        // out.
        if (errors.size() > kShownLoadErrors)
            report += "\n" + text::ReplaceAll(localized("ADMIN_RELOAD_MORE"), "{0}", std::to_string(errors.size() - kShownLoadErrors));
        if (Bug) Bug->SetBug(report, kLoadErrorsFontSize);
    }
    // True means the new tables are in use, even if errors were listed.
    return result.applied;
}

}  // namespace qm
