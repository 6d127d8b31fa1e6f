#include "progress/screens/ProgressScene.h"

#include <array>
#include <functional>

#include "decor/Decorations.h"
#include "engine/Platform.h"
#include "progress/screens/ProgressScript.h"
#include "questions/QuestionGenerator.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;

// The plot gives the table of operations the height its two lines of figures need.
constexpr float kPageTop = 164, kCardWidth = 500, kPlotCardHeight = 218;

engine::Text& Heading(GameObject& card, const std::string& name) {
    auto& text = ui::Label(card, name, {18, 8, kCardWidth - 36, 30}, "", 21, theme::kHeader, HAlign::Left);
    text.bold = true;
    text.minSize = 12;
    return text;
}

// A rounded cell with its text on the same object, so the driver reads the cell by its name.
engine::Text& Cell(GameObject& parent, const std::string& name, engine::Rect rect, float size) {
    GameObject& cell = ui::Card(parent, name, rect, theme::kCardAlt, 7);
    cell.GetComponent<engine::Image>()->raycastTarget = false;
    auto& text = cell.AddComponent<engine::Text>();
    text.fontSize = size;
    text.minSize = size;
    text.color = theme::kInk;
    return text;
}

engine::Text& Line(GameObject& card, const std::string& name, float y, float height, float size) {
    auto& text = ui::Label(card, name, {18, y, kCardWidth - 36, height}, "", size, theme::kInk, HAlign::Left);
    text.minSize = 11;
    return text;
}

void BuildTabs(GameObject& root, ProgressScript& screen) {
    auto overview = ui::CaptionButton(root, "textTabOverview", {20, 98, 245, 54}, theme::kHeader,
                                      [&screen] { screen.OnTabClick(0); });
    auto forms =
        ui::CaptionButton(root, "textTabForms", {275, 98, 245, 54}, theme::kGrey, [&screen] { screen.OnTabClick(1); });
    screen.buttonTabOverview = &overview.object;
    screen.buttonTabForms = &forms.object;
    screen.textTabOverview = &overview.caption;
    screen.textTabForms = &forms.caption;
}

void BuildPlot(GameObject& page, ProgressScript& screen) {
    GameObject& card = ui::Card(page, "Plot Card", {20, kPageTop, kCardWidth, kPlotCardHeight});
    screen.textPlotTitle = &Heading(card, "textPlotTitle");
    screen.textPlotTitle->fontSize = 18;
    GameObject& plot = card.AddChild("imagePlot");
    plot.SetRect({6, 40, 488, kPlotCardHeight - 46});
    screen.plot = &plot.AddComponent<ProgressPlot>();
    // Clear of the scales at either side.
    screen.textPlotEmpty = &ui::Label(card, "textPlotEmpty", {72, 56, 356, 110}, "", theme::kBodySize, theme::kInkSoft);
}

void BuildOperations(GameObject& page, ProgressScript& screen) {
    const float top = 38, header = 22, row = 36, nameWidth = 142, gap = 4;
    const float cellWidth = (kCardWidth - 36 - nameWidth - 2 * gap) / 3;
    GameObject& card =
        ui::Card(page, "Operations Card",
                 {20, kPageTop + kPlotCardHeight + 8, kCardWidth, top + header + kOperationCount * row + 8});
    screen.textOperations = &Heading(card, "textOperations");
    auto cellX = [&](int w) { return 18 + nameWidth + float(w) * (cellWidth + gap); };
    for (int w = 0; w < kWindowCount; ++w)
        screen.textWindows[size_t(w)] = &ui::Label(card, "textWindow" + std::to_string(w),
                                                   {cellX(w), top, cellWidth, header}, "", 15, theme::kInkSoft);
    for (int op = 0; op < kOperationCount; ++op) {
        const float y = top + header + float(op) * row;
        auto& name = ui::Label(card, "operationName" + std::to_string(op), {18, y, nameWidth - 6, row - 3}, "", 15,
                               theme::kInk, HAlign::Left);
        screen.textOperationNames[size_t(op)] = &name;
        for (int w = 0; w < kWindowCount; ++w)
            screen.textOperationCells[size_t(op)][size_t(w)] =
                // Two lines of 14 pixels at the least: readable at the smallest text size.
                &Cell(card, "operationCell" + std::to_string(op) + "_" + std::to_string(w),
                      {cellX(w), y, cellWidth, row - 3}, 14);
    }
}

// A card of a heading over rows of text, with the page's wide button below it.
template <size_t N>
void ListCard(GameObject& page, const std::string& name, const std::string& rowName, float top,
              std::array<engine::Text*, N>& rows, float rowHeight, float size, engine::Text*& heading) {
    GameObject& card = ui::Card(page, name + " Card", {20, top, kCardWidth, 44 + float(N) * rowHeight});
    heading = &Heading(card, "text" + name);
    for (size_t i = 0; i < N; ++i)
        rows[i] = &Line(card, rowName + std::to_string(i), 40 + float(i) * rowHeight, rowHeight - 1, size);
}

engine::Text& PageButton(GameObject& page, const std::string& caption, engine::Color color,
                         std::function<void()> onClick) {
    return ui::CaptionButton(page, caption, {20, kPageTop + 730, kCardWidth, 58}, color, std::move(onClick)).caption;
}

void BuildWeakest(GameObject& page, ProgressScript& screen) {
    ListCard(page, "Weakest", "weakRow", kPageTop + 552, screen.textWeakRows, 25, 17, screen.textWeakest);
    screen.textPracticeWeak =
        &PageButton(page, "textPracticeWeak", theme::kPink, [&screen] { screen.OnPracticeWeakClick(); });
}

void BuildGrid(GameObject& page, ProgressScript& screen) {
    const float top = 40, row = 34, labelWidth = 34, gap = 4;
    GameObject& card = ui::Card(page, "Grid Card", {20, kPageTop, kCardWidth, top + kLevelCount * row + 10});
    screen.textGrid = &Heading(card, "textGrid");
    const float cellWidth = (kCardWidth - 36 - labelWidth - 5 * gap) / 6;
    for (int level = 0; level < kLevelCount; ++level) {
        const float y = top + float(level) * row;
        auto& label = ui::Label(card, "gridLevel" + std::to_string(level), {18, y, labelWidth, row - 4}, "", 17,
                                theme::kInkSoft, HAlign::Left);
        label.bold = true;
        screen.textGridLevels[size_t(level)] = &label;
        const auto forms = QuestionGenerator::FormsOfLevel(level);
        for (int f = forms.first; f <= forms.last; ++f) {
            const float x = 18 + labelWidth + float(f - forms.first) * (cellWidth + gap);
            GameObject& cell = card.AddChild("formCell" + std::to_string(f));
            cell.SetRect({x, y, cellWidth, row - 4});
            cell.AddComponent<engine::Image>(theme::kCardAlt, 7);
            cell.AddComponent<engine::Button>().AddListener([&screen, f] { screen.OnFormCellClick(f); });
            auto& figure = ui::Label(cell, "textFormCell" + std::to_string(f), {0, 0, cellWidth, row - 4}, "", 17);
            figure.bold = true;
            screen.formCells[size_t(f)] = &cell;
        }
    }
}

void BuildMisses(GameObject& page, ProgressScript& screen) {
    ListCard(page, "Misses", "missRow", kPageTop + 398, screen.textMissRows, 40, 19, screen.textMisses);
    screen.textReport = &PageButton(page, "textReport", theme::kBlue, [&screen] { screen.OnReportClick(); });
}

void BuildDialogs(GameObject& root, ProgressScript& screen) {
    auto modes = ui::MakeDialog(root, "panelPracticeMode", 470);
    screen.panelPracticeMode = &modes.panel;
    screen.textPracticeModeTitle =
        // Clear of the close button in its corner.
        &ui::Label(modes.card, "textPracticeModeTitle", {20, 18, 372, 58}, "", theme::kHeadingSize, theme::kHeader);
    screen.textPracticeModeTitle->bold = true;
    const struct {
        const char* caption;
        QuestionMode mode;
        engine::Color color;
    } choices[] = {{"textPracticeChoice", QuestionMode::Choice, theme::kBlue},
                   {"textPracticeInput", QuestionMode::Input, theme::kOrange},
                   {"textPracticeTrueFalse", QuestionMode::TrueFalse, theme::kTeal},
                   {"textPracticeBiggerSmaller", QuestionMode::BiggerSmaller, theme::kPurple}};
    for (size_t i = 0; i < 4; ++i) {
        const QuestionMode mode = choices[i].mode;
        auto made = ui::CaptionButton(modes.card, choices[i].caption, {60, 90 + float(i) * 80, 340, 66},
                                      choices[i].color, [&screen, mode] { screen.OnPracticeModeClick(mode); });
        screen.textPracticeModes[i] = &made.caption;
    }
    GameObject* panel = &modes.panel;
    ui::IconButton(
        modes.card, "buttonClosePracticeMode", {400, 14, 46, 46}, "Images/Icons/Close",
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

void BuildProgressScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    root.AddComponent<engine::ShrinksBack>();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<ProgressScript>();

    screen.textTitle = &ui::BackAndTitle(root, [&screen] { screen.OnBackButtonClick(); });
    BuildTabs(root, screen);

    GameObject& overview = ui::FullFrame(root, "panelOverview");
    screen.panelOverview = &overview;
    BuildPlot(overview, screen);
    BuildOperations(overview, screen);
    BuildWeakest(overview, screen);

    GameObject& forms = ui::FullFrame(root, "panelForms");
    screen.panelForms = &forms;
    BuildGrid(forms, screen);
    BuildMisses(forms, screen);

    BuildDialogs(root, screen);
}

} // namespace kalova
