#pragma once
// The progress screen ("ProgressScene"): what the answer log says about the
// player, on two pages. The overview has the plot of the last 30 days, the
// figures per operation over 7 days, 30 days and all time, the weakest five
// forms and the weak-spot run; the forms page has the grid of forms by level
// (a tap on a form shows its figures), the recent misses with their right
// answers, and the report to share.
#include <array>
#include <vector>
#include "engine/GameObject.h"
#include "engine/ScrollArea.h"
#include "engine/Text.h"
#include "progress/screens/ProgressPlot.h"
#include "progress/ProgressStats.h"
#include "questions/QuestionMode.h"
#include "state/SceneControllers.h"

namespace kalova {

class ProgressScript : public engine::ComponentOf<ProgressScript> {
public:
    static constexpr int kMissRows = 6;

    // Layout references.
    engine::Text *textTitle = nullptr, *textTabOverview = nullptr, *textTabForms = nullptr;
    engine::GameObject *panelOverview = nullptr, *panelForms = nullptr;
    engine::ScrollArea* scroll = nullptr; // the window the two pages scroll in
    engine::GameObject *buttonTabOverview = nullptr, *buttonTabForms = nullptr;
    engine::Text *textPlotTitle = nullptr, *textPlotEmpty = nullptr;
    ProgressPlot* plot = nullptr;
    engine::Text* textOperations = nullptr;
    std::array<engine::Text*, kWindowCount> textWindows{};
    std::array<engine::Text*, kOperationCount> textOperationNames{};
    std::array<std::array<engine::Text*, kWindowCount>, kOperationCount> textOperationCells{};
    engine::Text* textWeakest = nullptr;
    std::array<engine::Text*, 5> textWeakRows{};
    engine::Text* textPracticeWeak = nullptr;
    engine::Text* textGrid = nullptr;
    std::array<engine::Text*, kLevelCount> textGridLevels{};
    std::array<engine::GameObject*, kFormCount> formCells{};
    engine::Text* textMisses = nullptr;
    std::array<engine::Text*, kMissRows> textMissRows{};
    engine::Text* textReport = nullptr;
    engine::GameObject* panelPracticeMode = nullptr;
    engine::Text* textPracticeModeTitle = nullptr;
    std::array<engine::Text*, 4> textPracticeModes{};
    engine::GameObject* panelFormInfo = nullptr;
    engine::Text *textFormInfoTitle = nullptr, *textFormInfoMessage = nullptr;
    engine::GameObject* panelInfo = nullptr;
    engine::Text *textInfoTitle = nullptr, *textInfoMessage = nullptr;

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnBackButtonClick();
    // 0 the overview, 1 the forms.
    void OnTabClick(int page);
    void OnFormCellClick(int form);
    void OnPracticeWeakClick();
    void OnPracticeModeClick(QuestionMode mode);
    // Writes the report into the documents folder and opens it.
    void OnReportClick();

    const ProgressStats& Stats() const { return stats; }

private:
    void ShowLabels();
    void ShowOverview();
    void ShowGrid();
    void ShowMisses();
    void ShowInfo(const std::string& title, const std::string& message);

    ProgressStats stats;
};

} // namespace kalova
