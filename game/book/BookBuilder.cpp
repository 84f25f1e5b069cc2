/*
 * Builds the node trees of the book and of the separate titles panel in code, and reads the book's
 * page sizes from the pack. BuildBook is the way in: it makes both panels, and each registers its
 * node and component with the canvas and with the returned BookNodes. Nodes are created first,
 * then handed to the BookPanel or TitlePanel component, whose methods the buttons and toggles call
 * through captured pointers. The book's cells are all created here, while the titles panel gets a
 * template that makes its cells on request. Positions are relative to the parent's centre unless
 * anchors are changed, with y growing downwards.
 */
#include "game/book/BookBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/book/BookLayout.h"
#include "game/book/FitFontSize.h"
#include "game/book/TitleScript.h"
#include "game/content/GamePack.h"
#include "game/content/Localize.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

// Reads the two page counts and brings each into 1..MaxCellsOnPage. A bad value is logged and
// replaced, not treated as a failure, so the grids are built with at least one cell whatever the
// pack holds: 0 or -5 becomes 1.
BookSettings ReadBookSettings(const GamePack& pack, Log& log) {
    BookSettings s;
    const auto& j = pack.Section("BookPanel");
    // Each pair holds a setting's name and a pointer into s, so the writes through value land in
    // the result. A further page count needs just another pair here to get the same reading and
    // limits.
    for (auto [key, value] : {std::pair{"MaxCountOnPage", &s.MaxCountOnPage}, std::pair{"MaxCountTitlesOnPage", &s.MaxCountTitlesOnPage}}) {
        ReadSetting(j, "BookPanel", key, *value, log);
        if (*value < 1) {
            // The message is formatted before the value is replaced; the other way round it would
            // report 1 instead of what the pack said.
            log.Error(fmt::format("BookPanel.{} must be at least 1, not {}; 1 is used", key, *value), GamePack::FileName);
            *value = 1;
        } else if (*value > BookSettings::MaxCellsOnPage) {
            // Every cell is built with the book: a page of millions would never finish loading.
            log.Error(fmt::format("BookPanel.{} must be at most {}, not {}; {} is used", key, BookSettings::MaxCellsOnPage, *value,
                                  BookSettings::MaxCellsOnPage),
                      GamePack::FileName);
            *value = BookSettings::MaxCellsOnPage;
        }
    }
    return s;
}

namespace {

using namespace panels;

// The book is a light parchment: its texts are dark ink.
const Color kInk = Color::RGBA8(52, 38, 30);
const Color kInkSoft = Color::RGBA8(98, 74, 58);
// The low alpha (40 of 255) lets the parchment show through the plate.
const Color kCellColor = Color::RGBA8(120, 92, 66, 40);

Node* Sized(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    return n;
}

// A localized label in the book's dark ink. AddLabel's colour is overwritten, so use this for text
// on parchment; the tab labels call AddLabel directly because they sit on a dark face.
Text* InkLabel(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size, float fontSize,
               TextAlign align = TextAlign::MiddleCenter) {
    Text* t = AddLabel(game, parent, name, key, pos, size, fontSize, align);
    t->color = kInk;
    return t;
}

// One cell: a soft plate, the picture, the selection mark and (for named cells) the name below.
TitleScript* MakeCell(Game& game, Node* grid, BookPanel* book, Vec2 size, bool named, ToggleGroup* group, int index) {
    // Names count from one while index counts from zero: index 0 gives "Cell1".
    Node* n = Sized(grid, "Cell" + std::to_string(index + 1), size);
    auto* plate = n->AddComponent<Image>();
    plate->color = kCellColor;
    auto* cell = n->AddComponent<TitleScript>(game, book);
    // The star is added before the icon and the name, so it is drawn beneath them. It covers the
    // whole cell but takes no raycasts, which leaves the pointer to the plate, the toggle's
    // target.
    Node* star = Sized(n, "Star", size);
    star->Stretch();
    auto* starImg = star->AddComponent<Image>();
    starImg->color = Color::RGBA8(196, 140, 60, 90);
    starImg->raycastTarget = false;
    star->SetActive(false);
    cell->Star = star;
    // Without a name the picture takes the shorter side less 16, a margin of 8 at each end: a 100
    // by 120 cell gets a picture of 84.
    const float pictureSide = named ? layout::BookCellPictureSide(size) : std::min(size.x, size.y) - 16;
    // A named cell's picture starts 8 below the top edge, leaving room for the name. With a height
    // of 200 and a side of 120 the centre is -100 + 8 + 60 = -32, so it spans -92 to 28.
    Node* icon = Sized(n, "Icon", {pictureSide, pictureSide}, {0, named ? -size.y / 2 + 8 + pictureSide / 2 : 0});
    cell->Icon = icon->AddComponent<Image>();
    cell->Icon->preserveAspect = true;
    cell->Icon->raycastTarget = false;
    if (named) {
        const Vec2 nameBox = layout::BookCellNameBox(size);
        // The name box ends 6 above the bottom edge: with a height of 200 and a box of 50 the
        // centre is 100 - 6 - 25 = 69, spanning 44 to 94.
        Node* namePanel = Sized(n, "NamePanel", {size.x - 8, nameBox.y}, {0, size.y / 2 - 6 - nameBox.y / 2});
        // Every cell gets its own key when it is filled, before it is first shown.
        Text* name = InkLabel(game, namePanel, "Name", "CLOSED_TITLE", {0, 0}, nameBox, layout::BookCellNameSize(size));
        name->node().AddComponent<FitFontSize>(
            TextFitBox{"the book's cell", nameBox.x, nameBox.y, layout::BookCellNameSize(size), false, layout::BookCellNameMinSize});
        // The cell keeps the Localize component, not the text, because its name is changed by key.
        // Cells built without a name leave Name and NamePanel unset here.
        cell->Name = name->node().GetComponent<Localize>();
        cell->NamePanel = namePanel;
    }
    auto* toggle = n->AddComponent<Toggle>();
    toggle->targetGraphic = plate;
    toggle->SetGroup(group);
    // Both changes are passed on, so SetBookDetail also hears when the cell is switched off. The
    // captured pointer is to a component on the toggle's own node.
    toggle->onValueChanged.AddListener([cell](bool on) { cell->SetBookDetail(on); });
    cell->_toggle = toggle;
    n->AddComponent<UINavi>(game);
    return cell;
}

// Fills a grid node with count cells and returns them in index order. The cell size and the column
// count come from one BookGridShape call, and the cells share one toggle group, so selection is
// grouped per grid and not across the two grids of the book.
std::vector<TitleScript*> MakeGrid(Game& game, Node* grid, BookPanel* book, int count, Vec2 area, Vec2 largest, bool named, int columns) {
    const Vec2 spacing = layout::BookGridSpacing;
    layout::GridShape shape = layout::BookGridShape(count, area, largest, spacing, columns);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // This must be the size given to MakeCell, which places the picture and the name from it; a
    // different size here would leave them off their edges.
    layout->cellSize = shape.cell;
    layout->spacing = spacing;
    layout->constraintCount = shape.columns;
    layout->childAlignment = TextAlign::TopCenter;
    auto* group = grid->AddComponent<ToggleGroup>();
    std::vector<TitleScript*> cells;
    for (int i = 0; i < count; ++i) cells.push_back(MakeCell(game, grid, book, shape.cell, named, group, i));
    // Their neighbours follow the cells shown (BookPanel::LinkFocus).
    return cells;
}

// An 84 by 84 button with a 60 by 60 arrow centred on it, a margin of 12 all round. It adds no
// UINavi; the caller does that.
Node* ArrowButton(Game& game, Node* parent, const std::string& name, const char* picture, Vec2 pos, std::function<void()> click) {
    Node* b = Sized(parent, name, {84, 84}, pos);
    AddPackPicture(game, b, "UI_Button", Color::RGBA8(80, 62, 50), true, FoundTint::OwnColours);
    b->AddComponent<Button>()->onClick.AddListener(std::move(click));
    Node* icon = Sized(b, "Icon", {60, 60});
    AddPackPicture(game, icon, picture, Color::RGBA8(40, 30, 26), false, FoundTint::OwnColours)->preserveAspect = true;
    return b;
}

// Builds the book's panel: tabs, left page with two alternative grids, right page with the
// selected entry, then focus and prompts. The BookPanel component is added first because the cells
// and the click handlers capture its pointer, and its fields are filled as the nodes appear.
void BuildBookPanel(Game& game, ShellScene& shell, const BookSettings& settings, BookNodes& out) {
    GameCanvas& canvas = *shell.canvas;
    Node* panel = AddPanel(*shell.panels, "BookPanel");
    auto* book = panel->AddComponent<BookPanel>(game);
    // These counts must equal the ones the two grids are built with below, so that a page never
    // holds more entries than there are cells.
    book->MaxCountOnPage = settings.MaxCountOnPage;
    book->MaxCountTitlesOnPage = settings.MaxCountTitlesOnPage;
    // The book fits the narrowest screen the canvas allows (1.44:1 keeps 1555 of its width).
    Node* box = Sized(panel, "Box", {1500, 980});
    AddPackPicture(game, box, "UI_Panel", Color::RGBA8(226, 210, 176), true, FoundTint::OwnColours);
    Node* spine = Sized(box, "Spine", {4, 760}, {40, 40});
    auto* spineImg = spine->AddComponent<Image>();
    spineImg->color = Color::RGBA8(120, 92, 66, 120);
    spineImg->raycastTarget = false;

    // [SECTION] Tabs: a row of switches, one on while the book is open.
    const char* tabKeys[] = {"CHARACTERS", "ITEMS", "SKILLS", "TITLES", "FINALS"};
    Node* tabRow = Sized(box, "Tabs", {1300, 80}, {0, -410});
    auto* tabGroup = tabRow->AddComponent<ToggleGroup>();
    // One tab stays on while the book is open (a click on it keeps it); closing switches them off.
    std::vector<Node*> tabNodes;
    for (int i = 0; i < 5; ++i) {
        // Tabs are 244 wide at a step of 262, leaving gaps of 18. The centres run from -524 to
        // 524, so the outer edges at -646 and 646 fit the 1300 wide row.
        Node* tab = Sized(tabRow, std::string("Tab") + std::to_string(i), {244, 72}, {-524.f + 262.f * static_cast<float>(i), 0});
        auto* bg = tab->AddComponent<Image>();
        // The face covers this plate completely, so the accent colour appears once the face is
        // hidden. The plate stays the toggle's target either way.
        bg->color = kAccentColor;
        // The tab's face: drawn on the tabs not chosen, hidden on the chosen one, which shows its
        // mark instead.
        Node* face = Sized(tab, "Background", {244, 72});
        face->Stretch();
        auto* faceImg = face->AddComponent<Image>();
        faceImg->color = Color::RGBA8(112, 84, 60);
        faceImg->raycastTarget = false;
        Node* mark = Sized(tab, "On", {244, 8});
        mark->anchorMin = mark->anchorMax = {0.5f, 1};
        mark->localPosition = {0, -4};
        auto* markImg = mark->AddComponent<Image>();
        markImg->color = kAccentColor;
        markImg->raycastTarget = false;
        markImg->SetEnabled(false);
        Text* label = AddLabel(game, tab, "Label", tabKeys[i], {0, 0}, {232, 66}, 30);
        label->color = kTextColor;
        auto* toggle = tab->AddComponent<Toggle>();
        toggle->graphic = markImg;
        toggle->targetGraphic = bg;
        toggle->SetGroup(tabGroup);
        // The new state is dropped, so SetTabNum(i) is called when tab i goes off as well as when
        // it goes on. A call alone therefore does not mean that the tab was chosen.
        toggle->onValueChanged.AddListener([book, i](bool) { book->SetTabNum(i); });
        // Tabs, TabBackgrounds and tabKeys share one order, and the number passed to SetTabNum is
        // an index into it. Reordering the tabs changes what each number means.
        book->Tabs.push_back(toggle);
        book->TabBackgrounds.push_back(face);
        tabNodes.push_back(tab);
    }
    LinkRow(game, tabNodes);

    // [SECTION] The left page: the tab's name, the grids, the empty-list text, the page arrows.
    Node* left = Sized(box, "LeftPage", {780, 800}, {-340, 40});
    book->TabNameText = InkLabel(game, left, "TabName", "CHARACTERS", {0, -350}, {700, 60}, 40)->node().GetComponent<Localize>();
    const Vec2 gridArea = layout::BookGridArea;
    Node* grid = Sized(left, "Grid", gridArea, {0, -10});
    book->Grid = grid;
    // The main grid has named cells; the small one below has pictures alone and its own count and
    // largest cell size.
    book->GridObjects =
        MakeGrid(game, grid, book, settings.MaxCountOnPage, gridArea, layout::BookCellLargest, true, layout::BookGridColumns);
    Node* small = Sized(left, "GridSmall", gridArea, {0, -10});
    book->GridSmall = small;
    book->GridObjectsSmall =
        MakeGrid(game, small, book, settings.MaxCountTitlesOnPage, gridArea, layout::BookTitleCellLargest, false, layout::BookGridColumns);
    // Both grids occupy the same area, so just one should be active at a time; the named one is
    // shown first.
    small->SetActive(false);
    // Repeats the calculation made in MakeGrid, with the same arguments, so that the book knows
    // the columns actually laid out. Change the arguments in both places, or the column count kept
    // here will no longer match the grid on screen.
    book->GridColumns =
        layout::BookGridShape(settings.MaxCountOnPage, gridArea, layout::BookCellLargest, layout::BookGridSpacing, layout::BookGridColumns)
            .columns;
    book->GridSmallColumns = layout::BookGridShape(settings.MaxCountTitlesOnPage, gridArea, layout::BookTitleCellLargest,
                                                   layout::BookGridSpacing, layout::BookGridColumns)
                                 .columns;
    Text* empty = InkLabel(game, left, "NoGridObjectsText", "NO_CHARACTERS", {0, -10}, {640, 200}, 34);
    empty->color = kInkSoft;
    book->NoGridObjectsText = &empty->node();
    empty->node().SetActive(false);

    Node* arrows = Sized(left, "ArrowsPanel", {520, 90}, {0, 350});
    book->ArrowsPanel = arrows;
    // The flag is the direction: false goes back a page, true goes forward.
    book->PreviousPageButton =
        ArrowButton(game, arrows, "PreviousPageButton", "UI_ArrowLeft", {-200, 0}, [book] { book->SetNextPageButton(false); });
    book->NextPageButton =
        ArrowButton(game, arrows, "NextPageButton", "UI_ArrowRight", {200, 0}, [book] { book->SetNextPageButton(true); });
    book->PageNumText = InkLabel(game, arrows, "PageNumText", "", {0, 0}, {240, 80}, 38);
    for (Node* a : {book->PreviousPageButton, book->NextPageButton}) a->AddComponent<UINavi>(game);
    arrows->SetActive(false);

    // [SECTION] The right page: the selected entry.
    Node* detail = Sized(box, "SelectedObjectDetail", {640, 800}, {400, 40});
    book->SelectedObjectDetail = detail;
    Node* icon =
        Sized(detail, "SelectedObjectDetailIcon", {layout::BookDetailIconSide, layout::BookDetailIconSide}, {0, layout::BookDetailIconY});
    book->SelectedObjectDetailIcon = icon->AddComponent<Image>();
    book->SelectedObjectDetailIcon->preserveAspect = true;
    book->SelectedObjectDetailIcon->raycastTarget = false;
    Text* name = InkLabel(game, detail, "SelectedObjectNameText", "CLOSED_TITLE", {0, layout::BookDetailNameY}, layout::BookDetailNameBox,
                          layout::BookDetailNameSize);
    book->SelectedObjectNameText = name->node().GetComponent<Localize>();
    name->node().AddComponent<FitFontSize>(TextFitBox{"the book's page title", layout::BookDetailNameBox.x, layout::BookDetailNameBox.y,
                                                      layout::BookDetailNameSize, false, layout::BookDetailNameMinSize});
    Node* description = Sized(detail, "SelectedObjectDescriptionText", layout::BookDescriptionBox, {0, layout::BookDescriptionY});
    auto* rich = description->AddComponent<RichText>();
    rich->fontSize = layout::BookDescriptionSize;
    rich->color = kInk;
    rich->alignment = TextAlign::TopCenter;
    rich->wrap = true;
    rich->raycastTarget = false;
    book->SelectedObjectDescriptionText = rich;
    // The fourth value is true for this RichText and false for the plain labels that are fitted.
    description->AddComponent<FitFontSize>(TextFitBox{"the book's page", layout::BookDescriptionBox.x, layout::BookDescriptionBox.y,
                                                      layout::BookDescriptionSize, true, layout::BookDescriptionMinSize});
    book->SetTitleButton = AddButton(
        game, detail, "SetTitleButton", "BOOK_SET_TITLE", {0, layout::BookSetTitleY}, {420, 84}, [book] { book->SetTitle(); },
        kAccentColor);
    book->SetTitleButton->AddComponent<UINavi>(game);
    // Hiding the detail node also hides the set-title button, which is its child.
    detail->SetActive(false);
    // While nothing is selected the right page says what it is for.
    Text* hint = InkLabel(game, box, "DetailHint", "BOOK_CHOOSE", {400, 40}, {560, 200}, 32);
    hint->color = kInkSoft;
    // The hint is a child of the box, not of the detail node, so it can be shown while the detail
    // is hidden; both are centred on the same point.
    book->DetailHint = &hint->node();

    Node* close = AddButton(game, box, "ReturnButton", "CLOSE", {580, 430}, {260, 76}, [book] { book->ReturnButton(); });
    close->AddComponent<UINavi>(game);
    book->ReturnBtn = close;

    // [SECTION] Focus and prompts
    auto* focus = panel->AddComponent<SelectOnInput>(game);
    focus->cancelButton = close;
    PromptBeside(canvas, tabNodes.front(), "GamepadLT", true);
    PromptBeside(canvas, tabNodes.back(), "GamepadRT", false);
    PromptBeside(canvas, book->PreviousPageButton, "GamepadLB", true);
    PromptBeside(canvas, book->NextPageButton, "GamepadRB", false);
    PromptBeside(canvas, close, "Cancel", true);
    PromptBeside(canvas, book->SetTitleButton, "TitleButton", false);

    canvas.BookPanel = panel;
    canvas.screens.book = book;
    out.bookNode = panel;
    out.book = book;
}

// Builds the titles panel: an empty grid, the template that fills it, and a row of three buttons.
// No cell is made here; TitlePanel gets them by calling CellTemplate with the parent node.
void BuildTitlePanel(Game& game, ShellScene& shell, BookNodes& out) {
    GameCanvas& canvas = *shell.canvas;
    Node* panel = AddPanel(*shell.panels, "TitlePanel");
    auto* titles = panel->AddComponent<TitlePanel>(game);
    Node* box = Sized(panel, "Box", {1400, 960});
    AddPackPicture(game, box, "UI_Panel", Color::RGBA8(226, 210, 176), true, FoundTint::OwnColours);
    InkLabel(game, box, "Heading", "TITLES", {0, -420}, {1000, 70}, 46);
    // Six columns of three rows: a page of TITLES_ON_PAGE.
    const Vec2 cell = layout::TitlePanelCell;
    // Room for six cells and five gaps across, three cells and two gaps down. A cell 200 wide
    // would give 1200 + 80 = 1280. The 16 and the 6 must match the spacing and constraintCount set
    // below.
    Node* grid = Sized(box, "Grid", {6 * cell.x + 5 * 16, 3 * cell.y + 2 * 16}, {0, -20});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = {16, 16};
    layout->constraintCount = 6;
    layout->childAlignment = TextAlign::TopLeft;
    titles->Grid = grid;
    Game* g = &game;
    // The template outlives this function, so it captures the cell size by value and the game by
    // pointer; a reference to the local cell would dangle.
    titles->CellTemplate = [g, cell](Node* parent) {
        // The first cell made under a parent creates the toggle group, and later ones join it.
        auto* group = parent->GetComponent<ToggleGroup>();
        if (!group) group = parent->AddComponent<ToggleGroup>();
        group->allowSwitchOff = true;
        // The index is the number of children before this one is added, so an empty parent gets
        // "Cell1". The book passed is null, so TitleScript code reached from these cells cannot
        // count on having one.
        TitleScript* c = MakeCell(*g, parent, nullptr, cell, true, group, static_cast<int>(parent->children().size()));
        // Nothing to select here: a title is only looked at.
        c->_toggle->interactable = false;
        return c;
    };
    titles->Grid = grid;
    auto button = [&](const char* name, const char* key, Vec2 pos, std::function<void()> click) {
        Node* b = AddButton(game, box, name, key, pos, {300, 80}, std::move(click));
        b->AddComponent<UINavi>(game);
        return b;
    };
    Node* prev = button("PreviousBtn", "TITLES_PREVIOUS", {-480, 400}, [titles] { titles->PreviousButton(); });
    Node* next = button("NextBtn", "TITLES_NEXT", {-140, 400}, [titles] { titles->NextButton(); });
    Node* back = button("ReturnButton", "CLOSE", {480, 400}, [titles] { titles->ReturnButton(); });
    titles->PreviousBtn = prev->GetComponent<Button>();
    titles->NextBtn = next->GetComponent<Button>();
    // The order follows the buttons' x positions, -480, -140 and 480.
    LinkRow(game, {prev, next, back});
    auto* focus = panel->AddComponent<SelectOnInput>(game);
    focus->selectedObject = back;
    focus->cancelButton = back;
    PromptSubmitOnFocus(canvas, {prev, next});
    PromptBeside(canvas, back, "Cancel", true);

    canvas.TitlePanel = panel;
    canvas.screens.titles = titles;
    out.titlesNode = panel;
    out.titles = titles;
}

}  // namespace

// Builds both panels, the book first, so the titles panel is the later one and the final panel
// need only be compared with it. Sibling indexes mean something only under one parent, hence the
// parent check. A final panel at 3 with the titles at 7 is moved to 7; one already at 9 stays, and
// with no final panel nothing is moved.
BookNodes BuildBook(Game& game, ShellScene& shell, const BookSettings& settings) {
    BookNodes out;
    BuildBookPanel(game, shell, settings, out);
    BuildTitlePanel(game, shell, out);
    // A final replayed from the book plays over it, so the final panel must be drawn above both.
    // It moves up rather than the book down, which could put the book under a map built before it.
    if (Node* final = shell.canvas->FinalPanel;
        final && final->parent() == out.titlesNode->parent() && final->GetSiblingIndex() < out.titlesNode->GetSiblingIndex())
        final->SetSiblingIndex(out.titlesNode->GetSiblingIndex());
    return out;
}

}  // namespace qm
