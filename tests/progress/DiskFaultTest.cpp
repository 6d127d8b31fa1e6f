// A disk that fails once, at every write of a player's session in turn:
// the Nth write, truncate or sync of the run gives SQLITE_FULL or
// SQLITE_IOERR, for N from the first to the last the session makes. Nothing
// crashes, the profile is never moved aside, everything the game was told
// was kept is in the file afterwards, and the player is told when something
// was not. Each run is a process of its own, as a session is.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <string>

#include "engine/LocalLeaderboard.h"
#include "engine/SqliteBackup.h"
#include "engine/SqlitePreferenceStore.h"
#include "progress/AnswerLog.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/FaultVfs.h"

namespace kalova {
namespace {
using testing::FaultVfs;

AnswerEvent Answer(int n) {
    AnswerEvent e;
    e.screen = AnswerScreen::Single;
    e.player = "Sari";
    e.mode = QuestionMode::Input;
    e.question = std::to_string(n) + "+2";
    e.expected = std::to_string(n + 2);
    e.given = e.expected;
    e.correct = true;
    e.milliseconds = 1000 + n;
    return e;
}

// What the session was told was kept.
struct Kept {
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;
    int answers = 0;
    bool score = false;
    bool backup = false;
    int32_t coinsInBackup = 0;
    bool refused = false; // the game was told something was not kept
    bool told = false;    // the player was, while the profile was opened
};

void Session(const std::string& path, Kept& kept) {
    auto store = engine::SqlitePreferenceStore::Open(path);
    auto board = engine::LocalLeaderboard::Open(path, [] { return std::string("Sari"); });
    auto log = AnswerLog::Open(path);
    kept.refused = !store || !log;
    if (store) {
        auto keep = [&](bool ok, auto&& remember) {
            if (ok) remember();
            kept.refused = kept.refused || !ok;
        };
        keep(store->SetString("userName", "Sari"), [&] { kept.strings["userName"] = "Sari"; });
        for (int i = 0; i < 3; ++i)
            keep(store->Change([](engine::PreferenceStore& s) { return s.SetInt("userCoin", s.GetInt("userCoin") + 10); }),
                 [&] { kept.ints["userCoin"] = store->GetInt("userCoin"); });
        keep(store->SetString("timeChest", "2026-12-23 10:00:00"),
             [&] { kept.strings["timeChest"] = "2026-12-23 10:00:00"; });
        keep(store->SetInt("scoreChoice_0", 91500), [&] { kept.ints["scoreChoice_0"] = 91500; });
    }
    // A leaderboard that cannot use the file keeps its scores in memory, and the player is told.
    const std::vector<engine::StoreProblem> opening = engine::TakeNewStoreProblems();
    const bool boardInMemory = std::count(opening.begin(), opening.end(), engine::StoreProblem::NotKept) > 0;
    kept.told = !opening.empty();
    board->SignIn({});
    board->ReportScore("total", 91500, [&](bool ok) { kept.score = ok && !boardInMemory; });
    if (log) {
        for (int i = 0; i < 4; ++i) log->Record(Answer(i));
        log->WaitWritten(1000);
    }
    const std::string copy = std::filesystem::path(path).parent_path() / "copy.db";
    std::string error; // a backup tells its failure on the command line, not in the game
    kept.backup = engine::BackUpDatabase(path, copy, error);
    if (kept.backup && store) kept.coinsInBackup = store->GetInt("userCoin");
    // Closing commits what is queued: the disk failed once only.
    const bool logged = log != nullptr;
    log.reset();
    if (logged) kept.answers = 4;
}

std::string Scalar(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value; // no row
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        const int step = sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK ? sqlite3_step(q) : -1;
        if (step == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        else if (step != SQLITE_DONE)
            value = std::string("(error: ") + sqlite3_errmsg(db) + ")";
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
}

// What is wrong with the file after the session, or "".
std::string Check(const std::string& folder, const std::string& path, const Kept& kept) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".broken-") != std::string::npos) return "moved aside";
    if (std::string check = Scalar(path, "PRAGMA integrity_check"); check != "ok") return "integrity: " + check;
    auto store = engine::SqlitePreferenceStore::Open(path);
    if (!store) return "the profile does not open again";
    for (const auto& [key, value] : kept.ints)
        if (store->GetInt(key) != value) return key + " is " + std::to_string(store->GetInt(key));
    for (const auto& [key, value] : kept.strings)
        if (store->GetString(key) != value) return key + " is \"" + store->GetString(key) + "\"";
    // A log that could not be opened made no table; the next start does.
    const bool logTable = Scalar(path, "SELECT 1 FROM sqlite_schema WHERE name = 'answer_log'") == "1";
    const std::string answers = logTable ? Scalar(path, "SELECT count(*) FROM answer_log") : "0";
    if (answers != std::to_string(kept.answers)) return "answers kept: " + answers;
    if (kept.score && Scalar(path, "SELECT score FROM leaderboard_score") != "91500") return "the score is lost";
    const std::string copy = folder + "/copy.db";
    if (kept.backup && kept.coinsInBackup != 0 &&
        Scalar(copy, "SELECT value FROM preference WHERE key = 'userCoin' AND kind = 'int'") !=
            std::to_string(kept.coinsInBackup))
        return "the backup holds other coins than were kept when it was made";
    if (kept.refused && !kept.told && engine::TakeNewStoreProblems().empty()) return "the player was not told";
    return "";
}

// Runs the session in a child with the Nth write failing; what is wrong, "" when nothing is,
// and through `writes` how many writes the session made.
std::string RunWithFault(int64_t nth, FaultVfs::Fault fault, int64_t* writes = nullptr) {
    storetest::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        storetest::LogCatcher quiet;
        FaultVfs::Install();
        FaultVfs::Arm(nth, fault);
        Kept kept;
        Session(path, kept);
        const int64_t count = FaultVfs::Count();
        FaultVfs::Disarm();
        const std::string verdict = std::to_string(count) + " " + Check(folder.Path(), path, kept);
        if (write(pipeFds[1], verdict.data(), verdict.size()) < 0) _exit(2);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string verdict;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) verdict.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the session died (status " + std::to_string(status) + ")";
    const size_t blank = verdict.find(' ');
    if (writes) *writes = std::stoll(verdict.substr(0, blank));
    return verdict.substr(blank + 1);
}

TEST(DiskFault, EveryWriteOfASessionMayFailOnceAndNothingKeptIsLost) {
    int64_t writes = 0;
    ASSERT_EQ(RunWithFault(0, FaultVfs::Fault::Full, &writes), "") << "a sound disk";
    ASSERT_GT(writes, 10);
    for (int64_t nth = 1; nth <= writes; ++nth)
        for (FaultVfs::Fault fault : {FaultVfs::Fault::Full, FaultVfs::Fault::IoError})
            EXPECT_EQ(RunWithFault(nth, fault), "")
                << "write " << nth << " of " << writes << " failing with "
                << (fault == FaultVfs::Fault::Full ? "SQLITE_FULL" : "SQLITE_IOERR");
}

} // namespace
} // namespace kalova
