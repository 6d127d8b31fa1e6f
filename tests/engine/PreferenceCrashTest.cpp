// The game killed at any moment loses no write that it was told had been
// saved, and never leaves a file that needs repair.
#include "engine/SqlitePreferenceStore.h"
#include "tests/engine/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>

using storetest::LogCatcher;
using storetest::TempFolder;

namespace {

constexpr int kRounds = 25;
constexpr int kLongestRunMs = 400;

std::string KeyOf(int round, uint32_t n) { return "r" + std::to_string(round) + "_" + std::to_string(n); }
// Grows across rounds, since the count of writes starts again in each.
int32_t CounterOf(int round, uint32_t n) { return int32_t(round * 10'000'000 + int64_t(n)); }
std::string TextOf(uint32_t n) { return "[" + std::to_string(n) + "]<br>" + std::string(n % 300, 'p'); }

// The child: writes until it is killed, a new int key, a new string key and
// an overwrite of one counter in turn, and sends the number of every write
// that returned success down the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int reportFd) {
    auto store = engine::SqlitePreferenceStore::Open(path);
    if (!store) _exit(2);
    for (uint32_t n = 0;; ++n) {
        bool saved = n % 3 == 0   ? store->SetInt(KeyOf(round, n), int32_t(n))
                     : n % 3 == 1 ? store->SetString(KeyOf(round, n), TextOf(n))
                                  : store->SetInt("counter", CounterOf(round, n));
        if (!saved) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Reads the reports of a child until `deadline`, then kills it and reads what it had sent.
std::vector<uint32_t> ReportsUntilKill(pid_t child, int reportFd, std::chrono::steady_clock::time_point deadline,
                                       int& status) {
    std::vector<uint32_t> reports;
    auto drain = [&] {
        uint32_t n;
        while (read(reportFd, &n, sizeof n) == sizeof n) reports.push_back(n);
    };
    fcntl(reportFd, F_SETFL, O_NONBLOCK);
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
        pollfd fd{reportFd, POLLIN, 0};
        poll(&fd, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1);
        drain();
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    fcntl(reportFd, F_SETFL, 0);
    drain();
    return reports;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
    }
    result += sqlite3_errmsg(db) == std::string("not an error") ? "" : std::string(" / ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

} // namespace

TEST(KilledWriter, EveryReportedWriteSurvivesSigkill) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> runMs(0, kLongestRunMs);

    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> strings;
    int32_t counter = 0;
    size_t totalReports = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(runMs(rng));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        close(fds[1]);
        int status = 0;
        for (uint32_t n : ReportsUntilKill(child, fds[0], deadline, status)) {
            if (n % 3 == 0)
                ints[KeyOf(round, n)] = int32_t(n);
            else if (n % 3 == 1)
                strings[KeyOf(round, n)] = TextOf(n);
            else
                counter = CounterOf(round, n);
            ++totalReports;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;

        LogCatcher log;
        {
            auto store = engine::SqlitePreferenceStore::Open(path);
            ASSERT_TRUE(store);
            for (const auto& [key, value] : ints) ASSERT_EQ(store->GetInt(key), value) << key;
            for (const auto& [key, value] : strings) ASSERT_EQ(store->GetString(key), value) << key;
            // The write in flight at the kill may have landed too.
            ASSERT_GE(store->GetInt("counter"), counter);
        }
        ASSERT_THAT(log.lines, testing::ElementsAre()) << "nothing was moved aside or refused";
        ASSERT_EQ(IntegrityCheck(path), "ok");
    }
    EXPECT_GT(totalReports, 0u);
    RecordProperty("reported_writes", int(totalReports));
}
