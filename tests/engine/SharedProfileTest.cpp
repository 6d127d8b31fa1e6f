// Two copies of the game on one profile: each change of a stored value is
// one transaction against the file, and each copy sees what the other wrote.
#include "engine/PreferenceStore.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqlitePreferenceStore.h"
#include "tests/engine/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
using storetest::LogCatcher;
using storetest::TempFolder;
using testing::HasSubstr;

namespace {

// Another process's connection to the file, for writes the store did not make.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    void SetInt(const std::string& key, int value) {
        const std::string sql = "INSERT INTO preference VALUES ('" + key + "', 'int', " + std::to_string(value) +
                                ") ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value";
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// The changes every copy makes: coins added one at a time, and a chest that
// pays 100 coins to whichever copy opens it first. Enough changes to interleave
// the copies, few enough that none waits past the busy timeout on a loaded machine.
constexpr int kCopies = 4;
constexpr int kCoinsEach = 60;

[[noreturn]] void PlayAlongside(const std::string& path) {
    auto store = SqlitePreferenceStore::Open(path);
    if (!store) _exit(2);
    for (int i = 0; i < kCoinsEach; ++i) {
        bool kept = store->Change([](PreferenceStore& s) { return s.SetInt("userCoin", s.GetInt("userCoin") + 1); });
        if (i % 10 == 0)
            kept = kept && store->Change([](PreferenceStore& s) {
                if (s.GetInt("chestOpened") != 0) return false;
                return s.SetInt("chestOpened", int32_t(getpid())) && s.SetInt("userCoin", s.GetInt("userCoin") + 100);
            });
        if (!kept) _exit(3);
    }
    _exit(0);
}

} // namespace

TEST(SharedProfile, CopiesAtOnceLoseNoCoinAndOpenTheChestOnce) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    ASSERT_TRUE(SqlitePreferenceStore::Open(path));
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
        pid_t pid = fork();
        if (pid == 0) PlayAlongside(path);
        copies.push_back(pid);
    }
    for (pid_t pid : copies) {
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("userCoin"), kCopies * kCoinsEach + 100);
    EXPECT_THAT(copies, testing::Contains(pid_t(store->GetInt("chestOpened"))));
}

TEST(SharedProfile, ARefreshAndEveryChangeSeeWhatAnotherCopyWrote) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store->SetInt("userCoin", 10));
    OtherConnection other(path);

    other.SetInt("userCoin", 101);
    EXPECT_EQ(store->GetInt("userCoin"), 10) << "a read asks the file nothing";
    const uint64_t before = store->Revision();
    store->Refresh();
    EXPECT_EQ(store->GetInt("userCoin"), 101);
    EXPECT_NE(store->Revision(), before) << "screens that show it see that it moved";
    const uint64_t after = store->Revision();
    store->Refresh();
    EXPECT_EQ(store->Revision(), after) << "nothing changed since: nothing is read again";

    // A change reads the file's value even when nothing was read since.
    other.SetInt("userCoin", 200);
    EXPECT_TRUE(store->Change([](PreferenceStore& s) { return s.SetInt("userCoin", s.GetInt("userCoin") + 5); }));
    EXPECT_EQ(store->GetInt("userCoin"), 205);
}

// What a change keeps, on the memory store and on the file alike.
TEST(Change, KeepsAllOfItsWritesOrNone) {
    TempFolder folder;
    std::vector<std::unique_ptr<PreferenceStore>> stores;
    stores.push_back(engine::MakeMemoryPreferenceStore());
    stores.push_back(SqlitePreferenceStore::Open(folder.File("prefs.db")));
    for (auto& store : stores) {
        ASSERT_TRUE(store->SetInt("userCoin", 5));
        // Declined: nothing is kept, and that is no failure.
        EXPECT_TRUE(store->Change([](PreferenceStore& s) {
            EXPECT_TRUE(s.SetInt("userCoin", 6));
            EXPECT_TRUE(s.SetString("timeChest", "2026-12-23 10:00:00"));
            EXPECT_EQ(s.GetInt("userCoin"), 6) << "a change reads its own writes";
            return false;
        }));
        EXPECT_EQ(store->GetInt("userCoin"), 5);
        EXPECT_EQ(store->GetString("timeChest"), "");
        // Nested changes are part of the one around them.
        EXPECT_TRUE(store->Change([](PreferenceStore& s) {
            return s.SetInt("userCoin", 7) && s.Change([](PreferenceStore& inner) { return inner.SetInt("x", 1); });
        }));
        EXPECT_EQ(store->GetInt("userCoin"), 7);
        EXPECT_EQ(store->GetInt("x"), 1);
    }
}

TEST(Change, AFailedWriteWaitsWithAllOfItsChangeAndIsReported) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store->SetInt("userCoin", 5));
        ASSERT_EQ(sqlite3_exec(store->Database().Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        LogCatcher log;
        EXPECT_FALSE(store->Change([](PreferenceStore& s) {
            return s.SetInt("userCoin", 9) && s.SetString("duelHistory_0", std::string(50000, 'h'));
        }));
        // The player sees the whole change, waiting to be kept.
        EXPECT_EQ(store->GetInt("userCoin"), 9);
        EXPECT_EQ(store->GetString("duelHistory_0"), std::string(50000, 'h'));
        ASSERT_GE(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], HasSubstr("a change of \"duelHistory_0\" was not saved"));
        EXPECT_EQ(engine::TakeNewStoreProblems(), std::vector{engine::StoreProblem::DiskFull});
    }
    // The disk never took it, not even at closing: the file holds none of it, not half.
    auto reopened = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(reopened->GetInt("userCoin"), 5);
    EXPECT_EQ(reopened->GetString("duelHistory_0"), "");
}
