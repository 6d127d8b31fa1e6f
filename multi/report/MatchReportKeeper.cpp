/*
 * Closes a match's record and saves it in the game's language. The ranking is set first because
 * the page prints it. Without a folder the record is still finished, but nothing is written or
 * logged.
 */
#include "multi/report/MatchReportKeeper.h"
#include "engine/Log.h"
#include "locale/LanguageController.h"
#include "multi/report/MatchReportFiles.h"
#include "state/LaunchSettings.h"

namespace kalova {

std::string MatchReportFolder() { return LaunchSettings::Current().dataFolder; }

std::string KeepMatchReport(MatchReport& report, std::vector<MatchReport::Player> ranking) {
    report.Finish(std::move(ranking));
    const std::string folder = MatchReportFolder();
    if (folder.empty()) return "";
    std::string error;
    std::string page = SaveMatchReport(report, LanguageController::Language(), folder, error);
    engine::Log::Write(page.empty() ? "Match report not kept: " + error : "Match report kept in " + page);
    return page;
}

} // namespace kalova
