/*
 * Builds the progress screen: two tab buttons over a scrolling window that holds an overview page
 * and a forms page, and three dialogs. The builders make the objects and store pointers to them in
 * one ProgressScript, whose handlers the buttons call. A PageCursor carries the running height
 * through each page, so the order of the builder calls is the order of the cards from top to
 * bottom. Sizes come from the text scale at the time of building, and most labels start with no
 * text.
 */
#include "progress/screens/ProgressScene.h"

#include <array>
#include <functional>

#include "decor/Decorations.h"
#include "engine/Platform.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
#include "progress/screens/ProgressScript.h"
#include "questions/QuestionGenerator.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;

// The cards of a page run down from its top, each kGap below the last; the page scrolls under the tabs when they
// reach below the screen (large type). The plot gives the table of operations the height its two lines of figures
// need at 1x.
constexpr float kCardWidth = 500, kCardX = 20, kGap = 6, kTabsTop = 98;
constexpr float kPlotHeight = 172;

// A scale of 1 or less keeps the one-line layout. The builders below read this as they run, so the
// boxes they size belong to the scale of that moment.
bool Enlarged() { return engine::TextScale::Get() > 1; }

// A box of one line at 1x: larger type may need two, `twoLines` high at 1x and grown with the type.
float OneOrTwoLines(float oneLine, float twoLines) { return Enlarged() ? ui::Grown(twoLines) : oneLine; }

// The cards start their contents below this height, so heading and contents move down together
// when the type grows.
float HeadingHeight() { return OneOrTwoLines(30, 52); }
float TabHeight() { return OneOrTwoLines(54, 76); }

// The label is made empty; callers keep the returned pointer in the screen so that its text can be
// set later.
engine::Text& Heading(GameObject& card, const std::string& name, float size = 21) {
    auto& text =
        ui::Label(card, name, {18, 8, kCardWidth - 36, HeadingHeight()}, "", size, theme::kHeader, HAlign::Left);
    text.bold = true;
    text.minSize = 12;
    return text;
}

// Where the cards of a page go: each is placed below the last.
struct PageCursor {
    // A reference, so the page must outlive the cursor. Copies of a cursor count separately, which
    // is why the builders take it by reference.
    GameObject& page;
    float y = 6;
    GameObject& Card(const std::string& name, float height) {
        GameObject& card = ui::Card(page, name, {kCardX, y, kCardWidth, height});
        // Moves on by the full height given here: a first card 100 high at y 6 puts the next at
        // 112. A card must therefore know its height before its contents are made.
        y += height + kGap;
        return card;
    }
};

// A rounded cell with its text on the same object, so the driver reads the cell by its name.
engine::Text& Cell(GameObject& parent, const std::string& name, engine::Rect rect, float size) {
    // The card brings the Image that the next line looks up. A cell has no button, so its image
    // does not take part in hit tests.
    GameObject& cell = ui::Card(parent, name, rect, theme::kCardAlt, 7);
    cell.GetComponent<engine::Image>()->raycastTarget = false;
    auto& text = cell.AddComponent<engine::Text>();
    text.fontSize = size;
    text.minSize = size;
    text.color = theme::kInk;
    return text;
}

// `y` is measured from the top of the card, and the 18 at each side matches the heading's inset.
engine::Text& Line(GameObject& card, const std::string& name, float y, float height, float size) {
    auto& text = ui::Label(card, name, {18, y, kCardWidth - 36, height}, "", size, theme::kInk, HAlign::Left);
    text.minSize = 11;
    return text;
}

void BuildTabs(GameObject& root, ProgressScript& screen) {
    const float height = TabHeight();
    // The two tabs run from 20 to 265 and from 275 to 520, so together they share the cards' left
    // and right edges. The numbers passed to OnTabClick tell them apart: 0 for the overview, 1 for
    // the forms.
    auto overview = ui::CaptionButton(root, "textTabOverview", {20, kTabsTop, 245, height}, theme::kHeader,
                                      [&screen] { screen.OnTabClick(0); });
    auto forms = ui::CaptionButton(root, "textTabForms", {275, kTabsTop, 245, height}, theme::kGrey,
                                   [&screen] { screen.OnTabClick(1); });
    screen.buttonTabOverview = &overview.object;
    screen.buttonTabForms = &forms.object;
    screen.textTabOverview = &overview.caption;
    screen.textTabForms = &forms.caption;
}

// The window under the tabs that the two pages scroll in.
GameObject& BuildPageWindow(GameObject& root, ProgressScript& screen) {
    // Follows the tabs' height, so taller tabs push the window down and shorten it: at 1x it
    // starts at 98 + 54 + 6 = 158.
    const float top = kTabsTop + TabHeight() + 6;
    GameObject& window = root.AddChild("scrollProgress");
    window.SetRect({0, top, engine::kLogicalWidth, engine::kLogicalHeight - top});
    screen.scroll = &window.AddComponent<engine::ScrollArea>();
    GameObject& page = window.AddChild("pageProgress");
    // The page starts at the window's own size with its origin at 0, and TabPage copies this
    // rectangle for both tabs.
    page.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight - top});
    return page;
}

void BuildPlot(PageCursor& page, ProgressScript& screen) {
    const float plotTop = 10 + HeadingHeight(), plotHeight = ui::Grown(kPlotHeight);
    GameObject& card = page.Card("Plot Card", plotTop + plotHeight + 6);
    screen.textPlotTitle = &Heading(card, "textPlotTitle", 18);
    GameObject& plot = card.AddChild("imagePlot");
    // The rectangle must be set before BarsIn reads it below, since the box of the empty plot's
    // text is worked out from it.
    plot.SetRect({6, plotTop, kCardWidth - 12, plotHeight});
    screen.plot = &plot.AddComponent<ProgressPlot>();
    // Clear of the scales at either side.
    const engine::Rect bars = ProgressPlot::BarsIn(plot.rect());
    screen.textPlotEmpty = &ui::Label(card, "textPlotEmpty", {bars.x + 14, bars.y + 6, bars.w - 28, bars.h - 12}, "",
                                      theme::kBodySize, theme::kInkSoft);
}

// At 1x each operation is a row: its name, then its three figures. Larger type needs the card's width for the
// figures, so the name goes on a line of its own above them.
void BuildOperations(PageCursor& page, ProgressScript& screen) {
    const bool stacked = Enlarged();
    const float top = 8 + HeadingHeight(), header = ui::Grown(22), row = ui::Grown(36), gap = 4;
    // Only one of the two is nonzero: beside the figures the name takes width from them, above
    // them it adds height to each row.
    const float nameWidth = stacked ? 0 : 142, nameHeight = stacked ? ui::Grown(24) : 0;
    // Three cells and the two gaps between them fill what the name leaves. At 1x that is (500 - 36
    // - 142 - 8) / 3, about 104.7; stacked it is (500 - 36 - 8) / 3 = 152.
    const float cellWidth = (kCardWidth - 36 - nameWidth - 2 * gap) / 3;
    GameObject& card = page.Card("Operations Card", top + header + float(kOperationCount) * (nameHeight + row) + 8);
    screen.textOperations = &Heading(card, "textOperations");
    // Used for the window captions and the figures alike, so each caption stands over its column.
    // The third column ends at 482, 18 short of the card's edge.
    auto cellX = [&](int w) { return 18 + nameWidth + float(w) * (cellWidth + gap); };
    for (int w = 0; w < kWindowCount; ++w)
        screen.textWindows[size_t(w)] = &ui::Label(card, "textWindow" + std::to_string(w),
                                                   {cellX(w), top, cellWidth, header}, "", 15, theme::kInkSoft);
    for (int op = 0; op < kOperationCount; ++op) {
        // The step includes the name's line when stacked, so the same sum serves both layouts; the
        // card's height above uses it too.
        const float y = top + header + float(op) * (nameHeight + row);
        const engine::Rect nameBox =
            stacked ? engine::Rect{18, y, kCardWidth - 36, nameHeight} : engine::Rect{18, y, nameWidth - 6, row - 3};
        auto& name = ui::Label(card, "operationName" + std::to_string(op), nameBox, "", 15, theme::kInk, HAlign::Left);
        screen.textOperationNames[size_t(op)] = &name;
        for (int w = 0; w < kWindowCount; ++w)
            screen.textOperationCells[size_t(op)][size_t(w)] =
                // Two lines of 14 pixels at the least: readable at the smallest text size.
                &Cell(card, "operationCell" + std::to_string(op) + "_" + std::to_string(w),
                      {cellX(w), y + nameHeight, cellWidth, row - 3}, 14);
    }
}

// A card of a heading over rows of text.
template <size_t N>
void ListCard(PageCursor& page, const std::string& name, const std::string& rowName, std::array<engine::Text*, N>& rows,
              float rowHeight, float size, engine::Text*& heading) {
    // N comes from the array in the screen, so changing the size of that array changes both the
    // number of rows and the card's height. `name` also makes the object names: "Weakest" gives
    // "Weakest Card" and "textWeakest".
    const float top = 10 + HeadingHeight();
    GameObject& card = page.Card(name + " Card", top + 4 + float(N) * rowHeight);
    heading = &Heading(card, "text" + name);
    for (size_t i = 0; i < N; ++i)
        rows[i] = &Line(card, rowName + std::to_string(i), top + float(i) * rowHeight, rowHeight - 1, size);
}

// The page's wide button, below its cards.
engine::Text& PageButton(PageCursor& page, const std::string& caption, engine::Color color,
                         std::function<void()> onClick) {
    // The button sits on the page itself, not in a card, and has to move the cursor on by hand as
    // Card does.
    const float height = OneOrTwoLines(58, 76);
    auto made = ui::CaptionButton(page.page, caption, {kCardX, page.y, kCardWidth, height}, color, std::move(onClick));
    page.y += height + kGap;
    return made.caption;
}

// A tab's page in the scrolling window, its cards placed from the top.
PageCursor TabPage(GameObject& pages, const std::string& name, GameObject*& panel) {
    GameObject& tab = pages.AddChild(name);
    // Both tabs get the same rectangle and so lie over each other; the panel pointer handed back
    // lets the screen switch between them. The rectangle can be reused for a child because its
    // origin is 0.
    tab.SetRect(pages.rect());
    panel = &tab;
    return PageCursor{tab};
}

void BuildOverview(GameObject& pages, ProgressScript& screen) {
    PageCursor page = TabPage(pages, "panelOverview", screen.panelOverview);
    BuildPlot(page, screen);
    BuildOperations(page, screen);
    ListCard(page, "Weakest", "weakRow", screen.textWeakRows, OneOrTwoLines(25, 43), 17, screen.textWeakest);
    screen.textPracticeWeak =
        &PageButton(page, "textPracticeWeak", theme::kPink, [&screen] { screen.OnPracticeWeakClick(); });
}

void BuildGrid(PageCursor& page, ProgressScript& screen) {
    const float top = 10 + HeadingHeight(), row = ui::Grown(34), labelWidth = ui::Grown(34), gap = 4;
    GameObject& card = page.Card("Grid Card", top + kLevelCount * row + 10);
    screen.textGrid = &Heading(card, "textGrid");
    // Room for six forms in a row with five gaps: (500 - 36 - 34 - 20) / 6, about 68.3 at 1x. A
    // level with a seventh form would run past the card's edge.
    const float cellWidth = (kCardWidth - 36 - labelWidth - 5 * gap) / 6;
    for (int level = 0; level < kLevelCount; ++level) {
        const float y = top + float(level) * row;
        auto& label = ui::Label(card, "gridLevel" + std::to_string(level), {18, y, labelWidth, row - 4}, "", 17,
                                theme::kInkSoft, HAlign::Left);
        label.bold = true;
        screen.textGridLevels[size_t(level)] = &label;
        const auto forms = QuestionGenerator::FormsOfLevel(level);
        // `last` is included. Columns count from the level's own first form, so each row starts at
        // the left whatever its form numbers are.
        for (int f = forms.first; f <= forms.last; ++f) {
            const float x = 18 + labelWidth + float(f - forms.first) * (cellWidth + gap);
            GameObject& cell = card.AddChild("formCell" + std::to_string(f));
            cell.SetRect({x, y, cellWidth, row - 4});
            cell.AddComponent<engine::Image>(theme::kCardAlt, 7);
            // The form is captured by value, because the loop variable is gone by the time of a
            // click; the screen is captured by reference and must outlive the button.
            cell.AddComponent<engine::Button>().AddListener([&screen, f] { screen.OnFormCellClick(f); });
            auto& figure = ui::Label(cell, "textFormCell" + std::to_string(f), {0, 0, cellWidth, row - 4}, "", 17);
            figure.bold = true;
            // Stored by form number, not by place in the grid, and the click handler gets the same
            // number.
            screen.formCells[size_t(f)] = &cell;
        }
    }
}

void BuildForms(GameObject& pages, ProgressScript& screen) {
    PageCursor page = TabPage(pages, "panelForms", screen.panelForms);
    BuildGrid(page, screen);
    ListCard(page, "Misses", "missRow", screen.textMissRows, OneOrTwoLines(40, 68), 19, screen.textMisses);
    screen.textReport = &PageButton(page, "textReport", theme::kBlue, [&screen] { screen.OnReportClick(); });
}

void BuildDialogs(GameObject& root, ProgressScript& screen) {
    auto modes = ui::MakeDialog(root, "panelPracticeMode", 488, 500);
    screen.panelPracticeMode = &modes.panel;
    screen.textPracticeModeTitle =
        // Clear of the close button in its corner, with room for two lines (large type, a longer language).
        &ui::Label(modes.card, "textPracticeModeTitle", {20, 18, 412, 76}, "", theme::kHeadingSize, theme::kHeader);
    screen.textPracticeModeTitle->bold = true;
    // A memorize string has no form, and this table offers no button for it.
    const struct {
        const char* caption;
        QuestionMode mode;
        engine::Color color;
    } choices[] = {{"textPracticeChoice", QuestionMode::Choice, theme::kBlue},
                   {"textPracticeInput", QuestionMode::Input, theme::kOrange},
                   {"textPracticeTrueFalse", QuestionMode::TrueFalse, theme::kTeal},
                   {"textPracticeBiggerSmaller", QuestionMode::BiggerSmaller, theme::kPurple}};
    // The count must match both the table and textPracticeModes. Buttons 66 high step by 80,
    // leaving 14 between them; the fourth ends at 108 + 240 + 66 = 414.
    for (size_t i = 0; i < 4; ++i) {
        // Copied out, since the table is a local that ends with this function while the button's
        // callback stays.
        const QuestionMode mode = choices[i].mode;
        auto made = ui::CaptionButton(modes.card, choices[i].caption, {80, 108 + float(i) * 80, 340, 66},
                                      choices[i].color, [&screen, mode] { screen.OnPracticeModeClick(mode); });
        screen.textPracticeModes[i] = &made.caption;
    }
    // The callback keeps a pointer to the panel itself, as `modes` is a local too. Closing only
    // makes the panel inactive, so the pointers the screen holds stay good for the next opening.
    GameObject* panel = &modes.panel;
    ui::IconButton(
        modes.card, "buttonClosePracticeMode", {440, 14, 46, 46}, "Images/Icons/Close",
        [panel] { panel->SetActive(false); }, theme::kGrey);

    auto form = ui::MakeDialog(root, "panelFormInfo", 360);
    screen.panelFormInfo = &form.panel;
    screen.textFormInfoTitle =
        &ui::Label(form.card, "textFormInfoTitle", {20, 22, 420, 70}, "", theme::kHeadingSize - 4, theme::kHeader);
    screen.textFormInfoTitle->bold = true;
    screen.textFormInfoMessage =
        &ui::Label(form.card, "textFormInfoMessage", {24, 96, 412, 160}, "", theme::kSmallSize, theme::kInk);
    ui::CloseButton(form);

    auto info = ui::MakeDialog(root, "panelInfo", 340);
    screen.panelInfo = &info.panel;
    screen.textInfoTitle =
        &ui::Label(info.card, "textInfoTitle", {20, 22, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    screen.textInfoTitle->bold = true;
    screen.textInfoMessage =
        &ui::Label(info.card, "textInfoMessage", {24, 84, 412, 130}, "", theme::kSmallSize, theme::kInk);
    screen.textInfoMessage->minSize = 11;
    ui::CloseButton(info);
}

} // namespace

// The ProgressScript has to be added before the tabs, pages and dialogs are built, since they fill
// its pointers and their callbacks hold a reference to it. The window comes before the two pages,
// which are its page's children.
void BuildProgressScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<ProgressScript>();

    screen.textTitle = &ui::BackAndTitle(root, [&screen] { screen.OnBackButtonClick(); });
    BuildTabs(root, screen);
    GameObject& pages = BuildPageWindow(root, screen);
    BuildOverview(pages, screen);
    BuildForms(pages, screen);

    BuildDialogs(root, screen);
}

} // namespace kalova
