/*
 * Fills the dialog of past reports and makes the class page on request. Open drops the old rows
 * and builds new ones from what the folder holds at that moment, so it has to be called again for
 * a newer match to show. Both the rows and the class page button end in the link opener, with a
 * file path turned into a URL.
 */
#include "multi/report/ReportList.h"
#include <filesystem>
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WallClock.h"
#include "locale/LanguageController.h"
#include "multi/report/ClassPageFiles.h"
#include "engine/SceneManager.h"
#include "multi/report/MatchReportFiles.h"
#include "multi/report/MatchReportKeeper.h"
#include "progress/ReportFiles.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {

void ReportList::Open() {
    if (!content) return;
    for (const auto& row : content->children()) {
        row->SetName("reportRowGone"); // the new rows take the names this frame
        engine::SceneManager::Destroy(*row);
    }
    std::vector<std::string> pages = LatestMatchReports(MatchReportFolder(), kMostRows);
    ui::SetText(textEmpty, pages.empty() ? ui::T("reports_none") : "");
    ui::SetText(textClassPageState, "");
    // Without a kept match there is nothing to build a class page from.
    ui::Show(buttonClassPage, !pages.empty());
    float width = content->rect().w;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The click handler keeps its own copy of the path, since pages is gone once Open returns.
        std::string path = pages[i];
        // Rows are 54 high at a step of 62, leaving a gap of 8: row 2 starts at 124.
        auto row = ui::CaptionButton(
            *content, "textReportRow" + std::to_string(i), {0, float(i) * 62, width, 54}, theme::kBlue,
            [path] { engine::LinkOpener::OpenLink(FileUrl(path)); }, theme::kSmallSize);
        row.object.SetName("reportRow" + std::to_string(i));
        row.caption.SetText(std::filesystem::path(path).stem().string());
        row.caption.wrap = false;
    }
    gameObject().SetActive(true);
    engine::SceneManager::MarkDirty();
}

void ReportList::OnClassPageClick() {
    const std::string folder = MatchReportFolder();
    // This text is logged only when the folder is empty, as SaveClassPage is then not called.
    std::string error = "no folder for reports";
    const std::string page =
        folder.empty() ? ""
                       : SaveClassPage(folder, LanguageController::Language(),
                                       engine::WallClock::Format(engine::WallClock::Now()), error);
    if (page.empty()) {
        engine::Log::Write("Class page not written: " + error);
        ui::SetText(textClassPageState, ui::T("class_page_failed"));
        return;
    }
    // Clears the message of an earlier failed try.
    ui::SetText(textClassPageState, "");
    engine::LinkOpener::OpenLink(FileUrl(page));
}

} // namespace kalova
