/*
 * Writes the CSV and HTML files named in the options from the profile's answer log and returns the
 * exit status. The two exports are independent: if the CSV fails the report is still tried, and
 * one failure is enough for status 1.
 */
#include "app/Exports.h"

#include <cstdio>
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "locale/LanguageController.h"
#include "progress/AnswerLog.h"
#include "progress/ReportFiles.h"
#include "state/GameController.h"

namespace kalova {

int RunExports(const Options& options) {
    AnswerLog* log = AnswerLog::Current();
    if (!log) {
        std::fprintf(stderr, "kalova: the profile's answers cannot be read\n");
        return 1;
    }
    // What a copy that was killed left in its journal is in the file first.
    if (!log->WaitWritten(10000)) std::fprintf(stderr, "kalova: the profile is busy; the export may miss answers\n");
    // The status is about the files alone; a wait that ran out above is only warned of.
    int status = 0;
    std::string error;
    if (!options.exportProgressPath.empty() && !SaveAnswersCsv(*log, options.exportProgressPath, error)) {
        std::fprintf(stderr, "kalova: %s\n", error.c_str());
        status = 1;
    }
    if (!options.exportReportPath.empty()) {
        ReportHeading heading;
        // A language given on the command line goes before the one chosen in the game.
        heading.language = options.reportLanguage.value_or(LanguageController::Language());
        heading.player = GameController::GetUserName();
        heading.now = engine::WallClock::Now();
        heading.goal = LoadDailyGoal(engine::PreferenceStore::Current());
        if (!SaveHtmlReport(*log, heading, options.exportReportPath, error)) {
            std::fprintf(stderr, "kalova: %s\n", error.c_str());
            status = 1;
        }
    }
    return status;
}

} // namespace kalova
