// What keeping every answer costs the player, on a profile whose log holds
// 200,000 answers, in a 540x960 window (run under xvfb-run -s "-screen 0 720x1280x24"):
//
//  1. the frame that shows an answer's result (the tap, the game loop, the
//     drawing, the wait for the answer's commit and the present), with the
//     log and without it, interleaved in a shuffled order in one run, and as
//     a floor the same frame drawing a changed message with no answer;
//  2. opening the progress screen (built, first frame drawn and shown), the
//     first time after the log is opened (the stored answers still being
//     read) and again, against opening the duel history screen as a floor;
//  3. exporting the log as CSV and as the HTML report.
//
//   progress_bench [TRIALS] [ANSWERS]   (default 600 result frames, 200,000 answers)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>
#include "app/BuildList.h"
#include "app/Driver.h"
#include "engine/GameLoop.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/Text.h"
#include "engine/WallClock.h"
#include "engine/sdl/SdlPlatform.h"
#include "progress/AnswerLog.h"
#include "progress/QuestionForms.h"
#include "progress/ReportFiles.h"
#include "questions/QuestionGenerator.h"
#include "state/GameController.h"

namespace {

using namespace kalova;
using Clock = std::chrono::steady_clock;
int kStored = 200000;

double Since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Figures {
    std::vector<double> ms;
    double At(double share) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(double(ms.size()) * share))];
    }
};

// A year of answers of every form, as the log's writer would have kept them.
void Fill(const std::string& path) {
    // A profile first, as the game makes it, then its answers.
    if (!engine::SqlitePreferenceStore::Open(path)->SetString("userName", "Ana"))
        std::fprintf(stderr, "cannot make the profile %s\n", path.c_str());
    auto log = AnswerLog::Open(path);
    QuestionGenerator generator;
    engine::LocalSeconds t = engine::WallClock::Now() - 365 * 86400;
    for (int i = 0; i < kStored; ++i) {
        const int form = i % kFormCount;
        generator.GenerateQuestion_Form(QuestionMode::Input, form);
        AnswerEvent e;
        e.player = i % 5 ? "Ana" : "Budi";
        e.screen = i % 5 ? AnswerScreen::Single : AnswerScreen::Duel;
        e.mode = QuestionMode::Input;
        e.level = LevelOfForm(form);
        e.form = form;
        e.operands = generator.Operands();
        e.question = generator.Question();
        e.expected = generator.Answer();
        e.correct = i % 7 != 0;
        e.given = e.correct ? e.expected : e.expected + "1";
        e.milliseconds = 1500 + (i * 37) % 4000;
        engine::WallClock::SetNow(t + engine::LocalSeconds(i) * 365 * 86400 / kStored);
        log->Record(e);
    }
    log->WaitWritten(600000);
}

std::string Option(Driver& driver, bool right) {
    std::istringstream words(driver.Execute("answer").substr(3));
    std::string typed;
    int option = 0;
    words >> typed >> option;
    return std::string("tap button") + "ABCD"[right ? option : (option + 1) % 4];
}

void OpenPlay(Driver& driver) {
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetLevel(5);
    engine::SceneManager::LoadSceneNow("SinglePlayScene");
    driver.Execute("advance 3.1");
}

void ResultFrames(Driver& driver, std::unique_ptr<AnswerLog>& log, int trials) {
    // Each trial is one of the three kinds, in a shuffled order.
    std::vector<int> kinds;
    for (int i = 0; i < trials; ++i) kinds.push_back(i % 3);
    std::mt19937 shuffle(11);
    std::shuffle(kinds.begin(), kinds.end(), shuffle);
    Figures with, without, floor;
    OpenPlay(driver);
    int answered = 0;
    for (int kind : kinds) {
        // A random moment of play: up to half a second of game time after the last
        // result, and 60 to 160 ms of real time, about the quickest a player answers again.
        driver.Execute("advance " + std::to_string(0.02 * double(shuffle() % 25)));
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + shuffle() % 100));
        if (answered >= 8) {
            OpenPlay(driver);
            answered = 0;
        }
        if (kind == 0 && !AnswerLog::Current()) AnswerLog::SetCurrent(std::move(log));
        if (kind != 0 && AnswerLog::Current()) log = AnswerLog::TakeCurrent();
        const bool right = shuffle() % 3 != 0;
        std::string tap = Option(driver, right);
        auto t0 = Clock::now();
        if (kind == 2) {
            // The floor: the message changes and the frame is drawn and shown, no answer given.
            // The same frame as a tap's: the loop once, then drawn and shown.
            engine::SceneManager::ForEachObject([](engine::GameObject& o) {
                if (o.name() == "textMessage") o.GetComponent<engine::Text>()->SetText(std::to_string(rand()));
            });
            engine::GameLoop::Frame(0);
        } else {
            driver.Execute(tap);
            answered += right;
        }
        (kind == 0 ? with : kind == 1 ? without : floor).ms.push_back(Since(t0));
    }
    if (!AnswerLog::Current()) AnswerLog::SetCurrent(std::move(log));
    std::printf("result frame, with the log:    p50 %.3f ms, p99 %.3f ms (%zu frames)\n", with.At(0.5), with.At(0.99),
                with.ms.size());
    std::printf("result frame, without the log: p50 %.3f ms, p99 %.3f ms (%zu frames)\n", without.At(0.5),
                without.At(0.99), without.ms.size());
    std::printf("floor, a message drawn, no answer: p50 %.3f ms, p99 %.3f ms (%zu frames)\n", floor.At(0.5),
                floor.At(0.99), floor.ms.size());
}

double OpenScreen(const char* scene) {
    auto t0 = Clock::now();
    engine::SceneManager::LoadSceneNow(scene);
    engine::GameLoop::Frame(0); // its first frame, drawn and shown
    return Since(t0);
}

// The log's own work on the game thread for one answer, timed alone: what
// the result frame carries beyond the frame without the log.
void RecordCost() {
    AnswerLog& log = *AnswerLog::Current();
    QuestionGenerator generator;
    Figures us;
    for (int i = 0; i < 300; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + i % 60)); // the gaps of play
        generator.GenerateQuestion_Form(QuestionMode::Choice, i % kFormCount);
        AnswerEvent e;
        e.player = "Ana";
        e.form = generator.Form();
        e.operands = generator.Operands();
        e.question = generator.Question();
        e.expected = generator.Answer();
        e.given = e.expected;
        e.correct = true;
        auto t0 = Clock::now();
        log.Record(e);
        us.ms.push_back(Since(t0) * 1000);
    }
    std::printf("the log's work on the game thread per answer: p50 %.0f us, p99 %.0f us (300 answers)\n", us.At(0.5),
                us.At(0.99));
}

void Opens(const std::string& path) {
    // A screen of many texts never opened before, as the floor of a first open.
    const double singleFirst = OpenScreen("SingleScene");
    // The first open in the process also makes the text of every size the screen uses.
    const double firstEver = OpenScreen("ProgressScene");
    std::printf("floor, the single-player mode screen opened the first time: %.1f ms\n", singleFirst);
    OpenScreen("MenuScene");
    AnswerLog::SetCurrent(nullptr);
    AnswerLog::SetCurrent(AnswerLog::Open(path));
    const double first = OpenScreen("ProgressScene");
    std::printf("progress screen opened the first time in the process (answers read already): %.1f ms\n", firstEver);
    Figures progress, history;
    for (int i = 0; i < 40; ++i) {
        progress.ms.push_back(OpenScreen("ProgressScene"));
        history.ms.push_back(OpenScreen("DuelHistoryScene"));
    }
    std::printf("progress screen opened at once after the log (its answers read meanwhile): %.1f ms\n", first);
    std::printf("progress screen opened again: p50 %.1f ms, p99 %.1f ms (40 opens)\n", progress.At(0.5),
                progress.At(0.99));
    std::printf("floor, the duel history screen opened: p50 %.1f ms, p99 %.1f ms\n", history.At(0.5), history.At(0.99));
}

void Exports(const std::string& folder) {
    AnswerLog& log = *AnswerLog::Current();
    Figures csv, html;
    std::string error;
    for (int i = 0; i < 5; ++i) {
        auto t0 = Clock::now();
        SaveAnswersCsv(log, folder + "/answers.csv", error);
        csv.ms.push_back(Since(t0));
        t0 = Clock::now();
        SaveHtmlReport(log, {"en", "Ana", engine::WallClock::Now(), kalova::DailyGoal{}}, folder + "/report.html", error);
        html.ms.push_back(Since(t0));
    }
    std::printf("CSV export of %d answers: median %.0f ms (%ju bytes)\n", kStored, csv.At(0.5),
                uintmax_t(std::filesystem::file_size(folder + "/answers.csv")));
    std::printf("HTML report of %d answers: median %.0f ms\n", kStored, html.At(0.5));
    // The whole program, as a teacher runs it: start, open the profile, write, exit.
    Figures run;
    for (int i = 0; i < 5; ++i) {
        auto t0 = Clock::now();
        const std::string command = std::string(KALOVA_BINARY) + " --prefs '" + folder +
                                    "/prefs.db' --export-progress '" + folder + "/run.csv' 2>/dev/null";
        if (std::system(command.c_str()) != 0) std::printf("the program's export failed\n");
        run.ms.push_back(Since(t0));
    }
    std::printf("kalova --export-progress of %d answers, the whole process: median %.0f ms\n", kStored, run.At(0.5));
}

} // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(30, std::atoi(argv[1])) : 600;
    if (argc > 2) kStored = std::max(1000, std::atoi(argv[2]));
    std::string folder = (std::filesystem::temp_directory_path() / "kalova-progress-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::string path = folder + "/prefs.db";
    engine::Resources::SetRoot(KALOVA_ASSET_DIR);
    engine::LocalSeconds start;
    engine::WallClock::Parse("2026-12-24 18:00:00", start);
    engine::WallClock::SetNow(start);
    engine::Random::Seed(3);
    auto t0 = Clock::now();
    Fill(path);
    std::printf("profile of %d answers made in %.1f s\n", kStored, Since(t0) / 1000);
    engine::WallClock::SetNow(start);
    engine::PreferenceStore::SetCurrent(engine::OpenSqlitePreferenceStore(path));

    std::string error;
    auto platform = engine::CreateSdlPlatform(engine::SdlOptions{}, error);
    if (!platform) {
        std::fprintf(stderr, "progress_bench: %s\n", error.c_str());
        return 1;
    }
    RegisterScenes();
    // Every frame is drawn and shown, as in the game's window.
    engine::GameLoop::SetPlatform(platform.get(), true);
    Driver driver(platform.get(), false);
    std::unique_ptr<AnswerLog> log = AnswerLog::Open(path);
    log->Facts();
    ResultFrames(driver, log, trials);
    RecordCost();
    Opens(path);
    Exports(folder);
    engine::SceneManager::Shutdown();
    engine::GameLoop::SetPlatform(nullptr, false);
    AnswerLog::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
