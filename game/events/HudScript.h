// HudScript: the hero's state around the cards on the game screen. The characteristics are drawn
// as rows of icons (or a single row of life icons when fewer than two are visible), the items and
// skills held as two strips whose entries are kept for reuse, a short flash shows the item or skill
// that made the chosen answer possible, and a consequences panel previews the effects of a result
// the player has seen before. A statuses panel lists the progress counters when it is shown.
//
// The rules reach it through the game screen (UIScript), which hands the HUD calls on to it. Icons
// come from the scene root's characteristic icon lists and its sprite lookup.
//
// Lifetimes: components and nodes of the game's scene, alive for the whole run. Templates are
// factories that build one entry under a given parent; spare entries are parked in ItemsParent.
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "game/content/Records.h"

namespace qm {

struct Game;
class GameCanvas;

// One entry of the item or skill strip.
class ItemScript : public Component {
public:
    explicit ItemScript(Game& game) : _game(&game) {}
    Image* ItemImage = nullptr;
    Node* BG = nullptr;  // the frame behind items; skills have none
    void SetItem(int num);
    void SetSkill(int num);
    int GetNum() const { return _num; }

private:
    Game* _game;
    int _num = 0;
};

// One icon of a characteristic row.
class ParameterIconScript : public Component {
public:
    explicit ParameterIconScript(Game& game) : _game(&game) {}
    void SetIcon(int num, bool add);

private:
    Game* _game;
};

// One entry of the consequences grid.
class ConsequenceEntryScript : public Component {
public:
    explicit ConsequenceEntryScript(Game& game) : _game(&game) {}
    Image* ConsequenceImage = nullptr;
    Node* RedCross = nullptr;
    Text* ConsequenceText = nullptr;
    void SetConsequence(int key, const IntList& value);

private:
    Game* _game;
};

// Hides its own node; the used-item flash calls it when its animation ends.
class DeactivateItemScript : public Component {
public:
    void DeactivateGO() { node().SetActive(false); }
};

// The statuses panel: its text is rebuilt from the progress counters each time it is shown.
class StatusesPanel : public Component {
public:
    explicit StatusesPanel(Game& game) : _game(&game) {}
    Text* StatusesText = nullptr;
    void OnEnable() override;
    static std::string BuildText(Game& game);

private:
    Game* _game;
};

class HudScript : public Component {
public:
    using Factory = std::function<Node*(Node* parent)>;
    explicit HudScript(Game& game);

    // [SECTION] Set in the scene
    Node* LifePanel = nullptr;
    Factory LifeTemplate;          // builds one icon (with a ParameterIconScript)
    float LifeTemplateWidth = 90;  // the template's width, used for the row spacing
    Node* ParametersPanel = nullptr;
    std::vector<Node*> Parameters;  // row i: characteristic i + 1
    Node* ItemsPanel = nullptr;
    Node* SkillsPanel = nullptr;
    Factory ItemTemplate;  // builds one entry (with an ItemScript)
    Node* ItemsParent = nullptr;
    Node* UsedItemPanel = nullptr;
    Image* UsedItem = nullptr;
    Node* ConsequencesPanel = nullptr;
    Node* ConsequencesParent = nullptr;  // a grid; children 0 and 1 are decoration
    Factory ConsequenceTemplate;         // builds one entry (with a ConsequenceEntryScript)

    // A characteristic row, and the consequences grid for one change, show at most this many
    // icons. Past it the overlapping icons are a few pixels apart and more of them could not be
    // told apart, and no row may build a node per point of a value the content left unbounded.
    static constexpr int MaxRowIcons = 40;
    // The gap between the entries of a strip while they fit side by side.
    static constexpr float StripSpacing = 6;
    // The widest gap between the pictures of a characteristic row (life mode's and the rows').
    static constexpr float RowGapMax = 10;

    // [SECTION] HUD operations
    void UpdateParameters();
    void AddItem(int num);
    void RemoveItem(int num);
    void RemoveAllItems();
    void AddSkill(int num);
    void RemoveSkill(int num);
    void RemoveAllSkills();
    void SetUsedItem(int type, int num);
    void SetConsequencesPanel(bool active, const GameEventsAnswerResults* result);
    Node* GetConsequencesPanel() const { return ConsequencesPanel; }

private:
    void AddEntry(Node* strip, int num, bool item);
    void RemoveEntry(Node* strip, int num);
    void RemoveAllEntries(Node* strip);
    // Spaces a strip's entries so that they stay inside it: apart while they fit, overlapping
    // like the characteristic icons once there are more, so the strip never reaches the cards.
    static void FitStrip(Node* strip);
    Node* ShowIcon(Node* row, std::size_t index);
    float RowGapCap(const Node* row) const;
    // Shrinks the block of characteristic rows, from its top-left corner, when more are shown than
    // its panel holds.
    void FitRows();
    Game* _game;
};

// The spacing of a row of `count` icons of `iconWidth` in a row `rowWidth` wide, never above `cap`.
// A row of one icon (or none) has nothing to space and gets the cap.
float RowSpacing(float rowWidth, float iconWidth, int count, float cap);

}  // namespace qm
