/*
 * Fills the progress screen's widgets from the answer log and responds to its buttons. Start
 * computes one ProgressStats, and the overview, the grid of forms, a form's popup and the practice
 * plan all read that one set, so it has to exist before the Show methods run. The recent misses
 * and the report go back to the current log instead. That log can be absent, and each place that
 * fetches it handles null. Picking a practice mode turns the statistics into a PracticeRun and
 * leaves for the play scene.
 */
#include "progress/screens/ProgressScript.h"

#include <algorithm>
#include <filesystem>
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "progress/AnswerLog.h"
#include "progress/AnswerWords.h"
#include "progress/MissWords.h"
#include "progress/PlotScale.h"
#include "progress/ReportFiles.h"
#include "progress/ShareColors.h"
#include "questions/QuestionGenerator.h"
#include "state/GameController.h"
#include "state/PracticeRun.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

// The vector is static so that the returned reference stays valid after the call; Start falls back
// on it when there is no log.
const std::vector<AnswerFact>& NoFacts() {
    static const std::vector<AnswerFact> none;
    return none;
}

std::string T(const std::string& key) { return LanguageController::GetString(key); }

// "85% · 2.1 s" over "(120)"; a dash without answers.
std::string TallyText(const Tally& t) {
    // Leaving early keeps "nothing answered yet" apart from a real 0%.
    if (t.answers == 0) return "\u2013";
    return std::to_string(t.Percent()) + "% \u00B7 " + SecondsText(t.medianMs) + "<br>(" + std::to_string(t.answers) +
           ")";
}

// The question, its right answer and what was given: "42-17   ✓ 25   ✗ 35   23/12".
std::string MissText(const AnswerLog::Miss& miss) {
    const MissAnswers answers = ReadableAnswers(miss, LanguageController::Language());
    return miss.question + "   \u2713 " + answers.expected + "   \u2717 " +
           (answers.given.empty() ? "\u2013" : answers.given) + "   " + DayMonthText(DayOf(miss.time));
}

} // namespace

void ProgressScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void ProgressScript::Start() {
    AnswerLog* log = AnswerLog::Current();
    // The statistics and their notion of today are fixed here. Answers logged later, or a change
    // of day while the screen is open, do not show until Start runs again.
    stats = ComputeStats(log ? log->Facts() : NoFacts(), DayOf(engine::WallClock::Now()));
    ShowLabels();
    ShowOverview();
    ShowGrid();
    ShowMisses();
    // Sets the panels and the tab colours to a matching state, whatever the layout left visible.
    OnTabClick(0);
}

void ProgressScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void ProgressScript::ShowLabels() {
    ui::SetText(textTitle, T("progress_title"));
    ui::SetText(textTabOverview, T("progress"));
    ui::SetText(textTabForms, T("progress_forms"));
    ui::SetText(textPlotTitle, T("progress_plot"));
    ui::SetText(textOperations, T("progress_operations"));
    // The order is that of the window index in the statistics: ShowOverview puts column w of
    // stats.operations under label w. OnFormCellClick repeats this list, so a change of order has
    // to be made in both.
    const char* windows[kWindowCount] = {"progress_week", "progress_month", "progress_all"};
    for (int w = 0; w < kWindowCount; ++w) ui::SetText(textWindows[size_t(w)], T(windows[w]));
    for (int op = 0; op < kOperationCount; ++op)
        ui::SetText(textOperationNames[size_t(op)], T(OperationNameKey(Operation(op))));
    ui::SetText(textWeakest, T("progress_weakest"));
    ui::SetText(textPracticeWeak, T("practice_weak"));
    ui::SetText(textGrid, T("progress_grid"));
    // Levels count from 0 in the code and from 1 on the screen, so level 0 is labelled "1".
    for (int level = 0; level < kLevelCount; ++level)
        ui::SetText(textGridLevels[size_t(level)], std::to_string(level + 1));
    ui::SetText(textMisses, T("progress_misses"));
    ui::SetText(textReport, T("progress_report"));
    ui::SetText(textPracticeModeTitle, T("practice_pick_mode"));
    // One key for each entry of textPracticeModes, in the same order. The loop runs over the
    // widget array, so enlarging that array without adding keys here would read past the end of
    // this list.
    const char* modes[4] = {"choice", "input", "true_false", "bigger_smaller"};
    for (size_t m = 0; m < textPracticeModes.size(); ++m) ui::SetText(textPracticeModes[m], T(modes[m]));
}

void ProgressScript::ShowOverview() {
    if (plot) plot->Show(stats.days, stats.today);
    // A match client's answers whose questions came without a form still count.
    ui::SetText(textPlotEmpty, stats.answers ? "" : T("progress_empty"));
    for (int op = 0; op < kOperationCount; ++op)
        for (int w = 0; w < kWindowCount; ++w)
            ui::SetText(textOperationCells[size_t(op)][size_t(w)], TallyText(stats.operations[size_t(op)][size_t(w)]));
    // Asks for as many forms as there are rows, but the result may be shorter, so the loop runs
    // over the rows and not over the forms. With two weak forms, rows 0 and 1 show them and rows 2
    // to 4 are blanked; with none, row 0 carries the message instead.
    const std::vector<int> weakest = WeakestForms(stats, int(textWeakRows.size()));
    for (size_t i = 0; i < textWeakRows.size(); ++i) {
        std::string line;
        if (i < weakest.size()) {
            const Mastery& m = stats.mastery[size_t(weakest[i])];
            // The share of right answers comes first, then the fluency share, then the direction
            // mark and the form's name.
            line = std::to_string(m.Percent()) + "% / " + std::to_string(m.FluencyPercent()) + "%" + DirectionMark(m.direction) +
                   "  " + T(FormNameKey(weakest[i]));
        } else if (i == 0) {
            line = T("progress_no_weak");
        }
        ui::SetText(textWeakRows[i], line);
    }
}

void ProgressScript::ShowGrid() {
    // The position in formCells is the form number itself, the same index as in stats.mastery. A
    // cell the layout did not set is skipped.
    for (int f = 0; f < kFormCount; ++f) {
        engine::GameObject* cell = formCells[size_t(f)];
        if (!cell) continue;
        const Mastery& m = stats.mastery[size_t(f)];
        // The colour follows the fluency share, not the share of right answers. An unanswered form
        // gets a colour of its own, so that it does not pass for one at 0%.
        const engine::Color back = m.answers ? ShareColor(m.FluencyPercent()) : NoShareColor();
        if (auto* image = cell->GetComponent<engine::Image>()) image->SetColor(back);
        // The ink is derived from the background just chosen, so the two have to change together
        // for the number to stay readable.
        if (auto* text = cell->GetComponentInChildren<engine::Text>()) {
            text->SetText(m.answers ? std::to_string(m.FluencyPercent()) : "\u2013");
            text->color = InkOn(back);
        }
    }
}

void ProgressScript::ShowMisses() {
    AnswerLog* log = AnswerLog::Current();
    // Read from the log and not from stats; without a log the list is empty and the rows are
    // filled as for a player with no misses.
    const std::vector<AnswerLog::Miss> misses = log ? log->RecentMisses(kMissRows) : std::vector<AnswerLog::Miss>{};
    for (size_t i = 0; i < textMissRows.size(); ++i)
        ui::SetText(textMissRows[i], i < misses.size() ? MissText(misses[i]) : i == 0 ? T("progress_no_misses") : "");
}

void ProgressScript::OnBackButtonClick() { GameController::LoadParentScene(); }

// Both panels and both tab colours are derived from the page number, so exactly one page shows for
// 0 or 1; another number would hide both.
void ProgressScript::OnTabClick(int page) {
    ui::Show(panelOverview, page == 0);
    ui::Show(panelForms, page == 1);
    if (scroll) scroll->ScrollTo(0); // a page shown is read from its top
    auto mark = [](engine::GameObject* tab, bool on) {
        if (auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr)
            image->SetColor(on ? theme::kHeader : theme::kGrey);
    };
    mark(buttonTabOverview, page == 0);
    mark(buttonTabForms, page == 1);
}

// The form indexes the statistics unchecked, so the caller must pass 0 to kFormCount - 1. The
// message has the level and operation first, then the recent mastery, then one line for each
// window, with a dash where there are no answers.
void ProgressScript::OnFormCellClick(int form) {
    std::string message = T("level") + " " + std::to_string(LevelOfForm(form) + 1) + " \u00B7 " +
                          T(OperationNameKey(OperationOfForm(form)));
    const Mastery& m = stats.mastery[size_t(form)];
    message += "<br>" + T("progress_recent") + ": " +
               (m.answers ? std::to_string(m.Percent()) + T("progress_plot_right") + ", " +
                                std::to_string(m.FluencyPercent()) + T("progress_in_time") + DirectionMark(m.direction)
                          : "\u2013");
    const char* windows[kWindowCount] = {"progress_week", "progress_month", "progress_all"};
    for (int w = 0; w < kWindowCount; ++w) {
        const Tally& t = stats.forms[size_t(form)][size_t(w)];
        message +=
            "<br>" + T(windows[w]) + ": " +
            (t.answers ? std::to_string(t.Percent()) + T("progress_plot_right") + ", " + SecondsText(t.medianMs) +
                             ", " + std::to_string(t.answers) + " " + T("progress_answer_count")
                       : "\u2013");
    }
    ui::SetText(textFormInfoTitle, T(FormNameKey(form)));
    ui::SetText(textFormInfoMessage, message);
    ui::Show(panelFormInfo, true);
}

// Only opens the choice of mode; the plan is made once a mode is picked.
void ProgressScript::OnPracticeWeakClick() { ui::Show(panelPracticeMode, true); }

void ProgressScript::OnPracticeModeClick(QuestionMode mode) {
    PracticePlan plan = PlanPractice(stats);
    // The list of forms is moved out of the plan, so plan.forms must not be read after this line;
    // plan.level is a separate member and still holds. The run, mode and level are all set before
    // the scene is loaded.
    PracticeRun::Start(std::move(plan.forms), plan.newForm);
    GameController::SetGameMode(0);
    GameController::SetMode(mode);
    GameController::SetLevel(plan.level);
    GameController::LoadScene("SinglePlayScene");
}

void ProgressScript::OnReportClick() {
    AnswerLog* log = AnswerLog::Current();
    const std::string folder = DocumentsFolder();
    // An empty error means "go on": each later step runs only while it is empty, which is also
    // what guarantees that log is not null when it is dereferenced for saving.
    std::string error = log ? "" : "no answers are kept on this device";
    std::error_code ec;
    // create_directories also returns false for a folder that already exists, so its result is
    // dropped by the comma and ec alone decides. An empty folder name stops the test before the
    // call and leaves ec clear, so the message then has no detail in brackets.
    if (error.empty() && (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)))
        error = "no documents folder" + (ec ? " (" + ec.message() + ")" : "");
    const engine::LocalSeconds now = engine::WallClock::Now();
    // The first ten characters of the formatted time go into the file name, so reports that share
    // them share one path. The heading uses the same now, which keeps the two in agreement.
    std::string stamp = engine::WallClock::Format(now).substr(0, 10);
    const std::string path = (std::filesystem::path(folder) / ("kalova-progress-" + stamp + ".html")).string();
    ReportHeading heading{LanguageController::Language(), GameController::GetUserName(), now,
                          LoadDailyGoal(engine::PreferenceStore::Current())};
    if (error.empty() && SaveHtmlReport(*log, heading, path, error)) {
        engine::LinkOpener::OpenLink(FileUrl(path));
        ShowInfo(T("progress_report"), T("progress_report_saved") + "<br>" + path);
        return;
    }
    // The reason goes to the log only; the player gets a general message.
    engine::Log::Write("progress: report not saved: " + error);
    ShowInfo(T("progress_report"), T("progress_report_failed"));
}

void ProgressScript::ShowInfo(const std::string& title, const std::string& message) {
    ui::SetText(textInfoTitle, title);
    ui::SetText(textInfoMessage, message);
    ui::Show(panelInfo, true);
}

} // namespace kalova
