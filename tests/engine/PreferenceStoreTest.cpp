/*
 * Exercises the preference store both through its own calls and through raw SQLite connections to
 * the same file. One pair of value tables feeds the write and check helpers, so the memory store
 * and the file store are held to the same expectations. Parameterized suites then put disk faults
 * under an open store, damaged files that must be moved aside, and foreign things that must be
 * refused. The current store, the wall clock, the list of newly told problems, the environment and
 * the working folder are process-wide, so tests set, drain or put back what they depend on. Inner
 * blocks close a store before its file is opened again or compared.
 */
#include "engine/PreferenceStore.h"
#include "engine/LocalLeaderboard.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/WallClock.h"
#include "tests/engine/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
using storetest::LogCatcher;
using storetest::TempFolder;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Both ends of the int32 range are here, so a store that narrows or converts a value on its way to
// the file is caught.
const std::vector<std::pair<std::string, int32_t>> kInts = {
    {"userCoin", 250}, {"scoreChoice_9", INT32_MAX}, {"lockedInput_3", 1}, {"negative", INT32_MIN}, {"zero", 0},
    {"shared", 7},
};

// The "nul" value gives its length of 3 because a string built from the bare literal would stop at
// the zero byte and hold just "a". The quotes in keys and values must come back as plain text, and
// the 100000 characters do not fit one database page.
const std::vector<std::pair<std::string, std::string>> kStrings = {
    {"userName", "Budi"},
    {"empty", ""},
    {"duelHistory_0", "[23/12/2026 10:15]<br>Budi vs Sari (2 : 1)"},
    {"quote", "x'); DROP TABLE preference; --"},
    {"it's a key", "value with \"quotes\""},
    {"utf8", "Pemain \xC3\xB1 \xE2\x9C\x93"},
    {"nul", std::string("a\0b", 3)},
    {"long", std::string(100000, 'z')},
    {"shared", "seven"}, // the same key as an int: both are kept
};

// A failed ASSERT leaves just this helper, not the test that called it, so the test still goes on
// to its own checks.
void WriteAll(PreferenceStore& store) {
    // Flipping the lowest bit gives a first value that differs from the final one and cannot
    // overflow: 250 becomes 251, and INT32_MAX becomes 2147483646, where adding 1 would be
    // undefined.
    for (const auto& [key, value] : kInts) ASSERT_TRUE(store.SetInt(key, value ^ 1)) << key;
    for (const auto& [key, value] : kStrings) ASSERT_TRUE(store.SetString(key, value + "old")) << key;
    // The second write of each key is the one that counts.
    for (const auto& [key, value] : kInts) ASSERT_TRUE(store.SetInt(key, value)) << key;
    for (const auto& [key, value] : kStrings) ASSERT_TRUE(store.SetString(key, value)) << key;
}

// Uses EXPECT so that one run reports each key that differs. The key "shared" is read through both
// getters and must give 7 from one and "seven" from the other.
void ExpectAll(PreferenceStore& store) {
    for (const auto& [key, value] : kInts) EXPECT_EQ(store.GetInt(key), value) << key;
    for (const auto& [key, value] : kStrings) EXPECT_EQ(store.GetString(key), value) << key;
    // Keys are case-sensitive, and an int key is no string key.
    EXPECT_EQ(store.GetString("usercoin"), "");
    EXPECT_EQ(store.GetString("userCoin"), "");
    EXPECT_EQ(store.GetInt("userName"), 0);
    EXPECT_EQ(store.GetString("Username"), "");
}

// Holds just for a store that has not been written yet, so it has to run before WriteAll. Only the
// keys of the tables matter here; their values are ignored.
void ExpectDefaults(PreferenceStore& store) {
    for (const auto& [key, value] : kInts) EXPECT_EQ(store.GetInt(key), 0) << key;
    for (const auto& [key, value] : kStrings) EXPECT_EQ(store.GetString(key), "") << key;
}

// Settings such as query_only and max_page_count belong to one connection, so to act on a store
// the caller must pass that store's own handle.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    // The message pointer stays null when SQLite has nothing to report, and streaming a null char
    // pointer is undefined, hence the check.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

} // namespace

TEST(MemoryStore, ReadsDefaultsAndKeepsIntsAndStringsApart) {
    auto store = engine::MakeMemoryPreferenceStore();
    ExpectDefaults(*store);
    WriteAll(*store);
    ExpectAll(*store);
}

TEST(CurrentStore, IsAMemoryStoreUntilOneIsInstalled) {
    // Relies on no store having been installed earlier in this process.
    ASSERT_TRUE(PreferenceStore::Current().SetInt("userCoin", 3));
    EXPECT_EQ(PreferenceStore::Current().GetInt("userCoin"), 3);

    TempFolder folder;
    {
        // Written and closed first, so that the store installed below has to get the name from the
        // file.
        auto store = engine::OpenSqlitePreferenceStore(folder.File("prefs.db"));
        ASSERT_TRUE(store->SetString("userName", "Sari"));
    }
    PreferenceStore::SetCurrent(engine::OpenSqlitePreferenceStore(folder.File("prefs.db")));
    EXPECT_EQ(PreferenceStore::Current().GetString("userName"), "Sari");
    // The 3 written above went to the memory store; installing another store does not carry values
    // over.
    EXPECT_EQ(PreferenceStore::Current().GetInt("userCoin"), 0);
    // The current store outlives this test, so the one on this folder's file is uninstalled while
    // the folder still exists.
    PreferenceStore::SetCurrent(nullptr);
}

TEST(PreferenceFile, FreshFileReadsDefaultsAndKeepsEveryValueAcrossReopen) {
    TempFolder folder;
    // In place before the first open, so creating the file, writing it and reopening it must all
    // pass without a log line.
    LogCatcher log;
    {
        auto store = engine::OpenSqlitePreferenceStore(folder.File("prefs.db"));
        ExpectDefaults(*store);
        WriteAll(*store);
        ExpectAll(*store);
    }
    auto reopened = engine::OpenSqlitePreferenceStore(folder.File("prefs.db"));
    ExpectAll(*reopened);
    EXPECT_THAT(log.lines, ElementsAre());
}

TEST(PreferenceFile, FileIsWalWithFullSyncAndHoldsOneRowPerKeyAndKind) {
    TempFolder folder;
    // This call gives the concrete type, whose Database() is needed below, and can give null.
    // OpenSqlitePreferenceStore falls back to a memory store instead.
    auto store = SqlitePreferenceStore::Open(folder.File("prefs.db"));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("shared", 1));
    ASSERT_TRUE(store->SetInt("shared", 2));
    ASSERT_TRUE(store->SetString("shared", "two"));

    // What another reader of the file sees while the game runs.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(folder.File("prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    // Captures nothing, so that it converts to the C callback sqlite3_exec takes; the result list
    // travels through the void pointer. Columns are joined with bars, so "shared", "int", "2" and
    // "integer" become "shared|int|2|integer". Returning anything but 0 would stop the query.
    auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    sqlite3_exec(db, "PRAGMA journal_mode", collect, &rows, nullptr);
    // Ordering by kind puts "int" before "string" and so fixes the order of the rows. The typeof
    // column shows that an int is stored as an integer and not as text.
    sqlite3_exec(db, "SELECT key, kind, value, typeof(value) FROM preference ORDER BY kind", collect, &rows, nullptr);
    sqlite3_close(db);
    EXPECT_THAT(rows, ElementsAre("wal", "shared|int|2|integer", "shared|string|two|text"));

    // The synchronous setting is not stored in the file, unlike WAL mode, so only the store's own
    // connection can tell what it uses.
    sqlite3_exec(store->Database().Handle(), "PRAGMA synchronous", collect, &rows, nullptr);
    EXPECT_EQ(rows.back(), "2") << "synchronous=FULL";
}

TEST(PreferenceFile, SqlitesSpecialNamesAreJustFileNames) {
    TempFolder folder;
    const auto workingFolder = std::filesystem::current_path();
    // The names below are relative, so they must resolve inside the temporary folder.
    std::filesystem::current_path(folder.Path());
    for (const std::string name : {":memory:", "file:prefs.db?mode=memory"}) {
        {
            auto store = engine::OpenSqlitePreferenceStore(name);
            // The loop uses EXPECT throughout: a failing ASSERT would return before the working
            // folder is put back.
            EXPECT_TRUE(store->SetInt("userCoin", 21));
        }
        // The first store is closed by now, and an in-memory database would have gone with it, so
        // reading 21 shows that the value reached a file.
        EXPECT_EQ(engine::OpenSqlitePreferenceStore(name)->GetInt("userCoin"), 21) << name;
        EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
    }
    std::filesystem::current_path(workingFolder);
}

// A fault of the disk under a store that is already open; each write made
// during it must fail, say so in the log, wait in memory as written, and be
// kept once the disk takes writes again, with no reopening.
struct DiskFault {
    const char* name;
    // SQL run on the store's own connection, to bring the fault on here and to lift it with the
    // next field.
    const char* start;
    const char* end;
    // The one problem the store must report for this fault, however many writes fail.
    engine::StoreProblem told;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DiskFault. It puts the name into failure messages in place of raw bytes.
void PrintTo(const DiskFault& fault, std::ostream* out) { *out << fault.name; }

class FailedWrite : public testing::TestWithParam<DiskFault> {};

TEST_P(FailedWrite, WaitsInMemoryAndIsKeptOnceTheDiskTakesIt) {
    TempFolder folder;
    // The sizes matter for the page limit. With SQLite's default pages of 4096 bytes, a key of
    // 6000 or a value of 20000 needs new pages, while a short value could fit into room the file
    // already has and be saved in spite of the fault.
    const std::string longKey(6000, 'k'), longName(20000, 'x');
    {
        auto store = SqlitePreferenceStore::Open(folder.File("prefs.db"));
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("userName", "Budi"));
        // Kept before the fault and not written during it, so the check after reopening shows that
        // the failed writes left other keys alone.
        ASSERT_TRUE(store->SetInt("userCoin", 5));
        (void)engine::TakeNewStoreProblems();

        Exec(store->Database().Handle(), GetParam().start);
        LogCatcher log;
        // Replaced by the next write while both wait. Its length and letter differ, so a retry
        // that kept the older value would show up below.
        EXPECT_FALSE(store->SetString("userName", std::string(30000, 'j')));
        EXPECT_FALSE(store->SetString("userName", longName)) << "a later write of the key replaces the waiting one";
        EXPECT_FALSE(store->SetInt(longKey, 7));
        EXPECT_EQ(store->GetString("userName"), longName) << "the player's latest value is shown";
        EXPECT_EQ(store->GetInt(longKey), 7);
        // One line for each of the three failed writes, so index 0 belongs to the first "userName"
        // and index 2 to the long key.
        ASSERT_EQ(log.lines.size(), 3u);
        EXPECT_THAT(log.lines[0], HasSubstr("\"userName\" was not saved"));
        EXPECT_THAT(log.lines[2], HasSubstr("waits in memory"));
        EXPECT_EQ(engine::TakeNewStoreProblems(), std::vector{GetParam().told}) << "told once, with its reason";

        // Tried again while the disk still refuses: nothing is lost, nothing told twice.
        store->Refresh();
        EXPECT_EQ(store->GetString("userName"), longName);

        // Lifted on the same connection, which stays open: the store must recover without a
        // reopening.
        Exec(store->Database().Handle(), GetParam().end);
        EXPECT_TRUE(storetest::RefreshUntilTold(*store, engine::StoreProblem::KeptAgain));
        EXPECT_EQ(store->GetString("userName"), longName);
        // Kept now: the store's file holds it whoever reads it.
        auto other = SqlitePreferenceStore::Open(folder.File("prefs.db"));
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetString("userName"), longName);
        EXPECT_EQ(other->GetInt(longKey), 7);
    }
    auto reopened = engine::OpenSqlitePreferenceStore(folder.File("prefs.db"));
    EXPECT_EQ(reopened->GetString("userName"), longName);
    EXPECT_EQ(reopened->GetInt("userCoin"), 5);
    EXPECT_EQ(reopened->GetInt(longKey), 7);
}

// Covers the path where no Refresh happens between the failure and the closing, so that the
// closing alone must save the value.
TEST(FailedWrite, WhatStillWaitsIsTriedOnceMoreAsTheStoreCloses) {
    TempFolder folder;
    {
        auto store = SqlitePreferenceStore::Open(folder.File("prefs.db"));
        ASSERT_TRUE(store);
        Exec(store->Database().Handle(), "PRAGMA query_only = 1");
        EXPECT_FALSE(store->SetInt("userCoin", 40));
        // Has to come before the block ends. The last try runs on this same connection and would
        // be refused if it were still read-only.
        Exec(store->Database().Handle(), "PRAGMA query_only = 0");
        // Closed before any retry was due.
    }
    EXPECT_EQ(SqlitePreferenceStore::Open(folder.File("prefs.db"))->GetInt("userCoin"), 40);
}

// The generator's result becomes the end of the test's name, as in "/DiskFull", so each name must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, FailedWrite,
                         testing::Values(
                             // SQLite raises a page limit below the file's size to that size: no page can be added.
                             DiskFault{"DiskFull", "PRAGMA max_page_count = 1", "PRAGMA max_page_count = 1073741823",
                                       engine::StoreProblem::DiskFull},
                             DiskFault{"ReadOnly", "PRAGMA query_only = 1", "PRAGMA query_only = 0",
                                       engine::StoreProblem::WriteFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file at the store's place that cannot be used as it is.
struct BadFile {
    const char* name;
    // A plain function pointer, so a lambda given here cannot capture; the path is all it gets to
    // work with.
    void (*make)(const std::string& path);
};

namespace {

// Writes 300 values of 200 bytes, at least 60000 bytes in all, so the file spans many pages and a
// cut really removes data. The store closes on return, and SQLite normally copies the write-ahead
// log into the main file when the last connection closes.
void MakeStoreWithData(const std::string& path) {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(store->SetString("duelHistory_" + std::to_string(i), std::string(200, 'h')));
}

// This overload of resize_file throws on failure, so a cut that did not happen fails the test.
void Truncate(const std::string& path, uintmax_t size) { std::filesystem::resize_file(path, size); }

// Preferences intact, but the leaderboard's page in the same file overwritten:
// only the check at open finds it, before a later write would stumble on it.
void DamageLeaderboardPage(const std::string& path) {
    {
        // The board stays open while the store writes, and the block closes both before the raw
        // edit. Pages still waiting in the write-ahead log could otherwise hide the damage from a
        // reader.
        auto board = engine::LocalLeaderboard::Open(path, [] { return std::string("Budi"); });
        board->SignIn({});
        for (int i = 0; i < 20; ++i) board->ReportScore("board-" + std::to_string(i), i, {});
        MakeStoreWithData(path);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                       "WHERE name = 'leaderboard_score'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // SQLite numbers pages from 1, so a table rooted at page 5 with pages of 4096 bytes starts at
    // 4 * 4096 = 16384.
    const std::streamoff offset = (sqlite3_column_int64(query, 0) - 1) * sqlite3_column_int64(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    // Opening for both reading and writing keeps the content; opening for writing alone would
    // empty the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    // A table page begins with a byte telling its type, and 0xff is no valid type. The rest of the
    // file keeps its bytes.
    file.write(std::string(16, '\xff').data(), 16);
}

// The standard fixes the sequence mt19937 gives for a seed, so each run gets the same bytes. The
// cast keeps the low 8 bits of each number.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

const BadFile kBadFiles[] = {
    {"TruncatedToHalf",
     [](const std::string& path) {
         MakeStoreWithData(path);
         Truncate(path, std::filesystem::file_size(path) / 2);
     }},
    {"TruncatedToItsHeader",
     [](const std::string& path) {
         MakeStoreWithData(path);
         // A SQLite file begins with a header of 100 bytes, which includes the application id.
         // What is left still presents itself as a database but lacks even its first page.
         Truncate(path, 100);
     }},
    {"DamagedLeaderboardPage", DamageLeaderboardPage},
};

} // namespace

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class BadPreferenceFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadPreferenceFile, IsMovedAsideIntactAndTheGameStartsFresh) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    GetParam().make(path);
    // Read before the store touches the path, as the measure for the file that is moved aside.
    const std::string bytes = storetest::ReadBytes(path);
    const bool hadWal = std::filesystem::exists(path + "-wal");
    const std::string walBytes = storetest::ReadBytes(path + "-wal");
    ASSERT_FALSE(bytes.empty());

    engine::LocalDateTime when{2026, 12, 23, 10, 15, 0};
    // The name of the moved file is built from this clock. Fixed at 10:15:00 on 23 December 2026,
    // it gives the suffix ".broken-20261223-101500".
    engine::WallClock::SetNow(engine::WallClock::Join(when));
    LogCatcher log;
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store) << "a fresh file replaces the bad one";
        EXPECT_EQ(store->GetString("duelHistory_0"), "");
        EXPECT_EQ(store->GetInt("userCoin"), 0);
        EXPECT_TRUE(store->SetInt("userCoin", 9));
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("moved aside to " + path + ".broken-20261223-101500"));

    const std::string aside = path + ".broken-20261223-101500";
    EXPECT_EQ(storetest::ReadBytes(aside), bytes);
    // SQLite finds a write-ahead log by the database's name plus "-wal", so a log must move under
    // the same new name or it would no longer belong to its database.
    if (hadWal) {
        EXPECT_EQ(storetest::ReadBytes(aside + "-wal"), walBytes);
    }

    auto reopened = engine::OpenSqlitePreferenceStore(path);
    EXPECT_EQ(reopened->GetInt("userCoin"), 9);
    // Still the one line from the first open, so this second open found nothing to move.
    EXPECT_EQ(log.lines.size(), 1u) << "the fresh file is sound";
}

INSTANTIATE_TEST_SUITE_P(Files, BadPreferenceFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovedAsideName, TwoBreakagesInOneSecondKeepBothFiles) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    engine::WallClock::SetNow(engine::WallClock::Join({2026, 12, 23, 10, 15, 0}));
    LogCatcher log;
    std::vector<std::string> broken;
    // Two different lengths, so a second file written over the first, or the names swapped, would
    // show in the comparison below.
    for (uintmax_t size : {100u, 3000u}) {
        // The first pass creates the file. The second fills the fresh store that the open at the
        // end of the first pass left at the same path.
        MakeStoreWithData(path);
        Truncate(path, size);
        broken.push_back(storetest::ReadBytes(path));
        // The temporary store closes at the end of this statement, so the next pass starts with no
        // connection from this one.
        ASSERT_TRUE(SqlitePreferenceStore::Open(path));
    }
    EXPECT_EQ(storetest::ReadBytes(path + ".broken-20261223-101500"), broken[0]);
    EXPECT_EQ(storetest::ReadBytes(path + ".broken-20261223-101500-2"), broken[1]);
    // Two files were moved, but the same problem is listed once.
    EXPECT_EQ(engine::TakeNewStoreProblems(), std::vector{engine::StoreProblem::MovedAside});
}

// Something at the store's place that is no database of the game's: it is
// refused and stays exactly as it is, and nothing is made beside it.
struct ForeignThing {
    const char* name;
    void (*make)(const std::string& path);
    // A part of the refusal's text, which tells apart things refused on different grounds.
    const char* reason;
};

void PrintTo(const ForeignThing& thing, std::ostream* out) { *out << thing.name; }

// Uses raw SQLite, so none of the store's own marks get into the file. An existing file is opened
// and changed, not replaced, which the test of an earlier profile relies on.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, sql);
    sqlite3_close(db);
}

class ForeignPath : public testing::TestWithParam<ForeignThing> {};

TEST_P(ForeignPath, IsRefusedAndLeftUntouched) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    GetParam().make(path);
    // Taken before the refusal is asked for, so that the question itself must leave the folder
    // unchanged too.
    const auto before = storetest::Snapshot(folder.Path());
    // For the FIFO, opening it to read would block until a writer came, so the kind of file has to
    // be known before its content is looked at.
    EXPECT_THAT(engine::PreferenceFileRefusal(path), HasSubstr(GetParam().reason));

    LogCatcher log;
    EXPECT_FALSE(SqlitePreferenceStore::Open(path));
    // The leaderboard lives in the same file and must hold back as well. Its result is dropped,
    // since the folder's state is what counts.
    engine::LocalLeaderboard::Open(path, [] { return std::string("Budi"); });
    EXPECT_EQ(storetest::Snapshot(folder.Path()), before);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_THAT(log.lines[0], HasSubstr("is left as it is"));
}

INSTANTIATE_TEST_SUITE_P(
    Things, ForeignPath,
    testing::Values(ForeignThing{"Folder",
                                 [](const std::string& path) {
                                     std::filesystem::create_directory(path);
                                     storetest::WriteBytes(path + "/letter.txt", "Dear Budi");
                                 },
                                 "folder"},
                    ForeignThing{"TextFile", [](const std::string& path) { storetest::WriteBytes(path, "notes\n"); },
                                 "not a database"},
                    ForeignThing{"GarbageWithWal",
                                 [](const std::string& path) {
                                     // Fixed seeds keep these bytes from resembling a database's
                                     // header by chance on some run.
                                     storetest::WriteBytes(path, RandomBytes(8192, 1));
                                     storetest::WriteBytes(path + "-wal", RandomBytes(4096, 2));
                                 },
                                 "not a database"},
                    ForeignThing{"ShorterThanAHeader",
                                 [](const std::string& path) { storetest::WriteBytes(path, "SQLite"); },
                                 "not a database"},
                    ForeignThing{"AnotherProgramsDatabase",
                                 [](const std::string& path) {
                                     MakeDatabase(path, "CREATE TABLE recipe (name TEXT); INSERT INTO recipe "
                                                        "VALUES ('soto');");
                                 },
                                 "another program's database"},
                    // Named as the game's tables are, but shaped otherwise or beside others.
                    ForeignThing{"AnotherProgramsPreferenceTable",
                                 [](const std::string& path) {
                                     MakeDatabase(path, "CREATE TABLE preference (name TEXT); INSERT INTO "
                                                        "preference VALUES ('theirs');");
                                 },
                                 "another program's database"},
                    ForeignThing{"TheGamesTablesBesideAnother",
                                 [](const std::string& path) {
                                     // The preference table has the game's column names here, so
                                     // it is the extra table that marks the file as foreign.
                                     MakeDatabase(path, "CREATE TABLE preference (key TEXT, kind TEXT, value); "
                                                        "CREATE TABLE invoice (total INTEGER);");
                                 },
                                 "another program's database"},
                    ForeignThing{"AnotherApplicationId",
                                 [](const std::string& path) {
                                     // The table's column names match the game's, but an id set to
                                     // another number outweighs them.
                                     MakeDatabase(path, "PRAGMA application_id = 1234; CREATE TABLE preference "
                                                        "(key TEXT, kind TEXT, value);");
                                 },
                                 "another program's database"},
                    ForeignThing{"Fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
                                 "not a plain file"}),
    [](const auto& info) { return std::string(info.param.name); });

// SQLite itself takes a file of zero bytes for a new database, so this one is used and not refused
// as something foreign.
TEST(ForeignPath, AnEmptyFileIsAFreshStore) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    storetest::WriteBytes(path, "");
    EXPECT_EQ(engine::SqliteDatabase::Refusal(path), "");
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("userCoin", 3));
}

TEST(UnusableFolder, FallsBackToMemoryWithOneLogLine) {
    TempFolder folder;
    // A plain file where a folder is needed makes creating the path fail whatever the user's
    // rights, which a permission bit would not do for root.
    storetest::WriteBytes(folder.File("plain-file"), "not a folder");
    const std::string path = folder.File("plain-file/kalova/prefs.db");
    LogCatcher log;
    auto store = engine::OpenSqlitePreferenceStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("userCoin", 4));
    EXPECT_EQ(store->GetInt("userCoin"), 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("in memory only"));
    EXPECT_EQ(storetest::ReadBytes(folder.File("plain-file")), "not a folder");
}

struct PathCase {
    const char* xdgDataHome; // nullptr: unset
    const char* home;
    std::string expected;
};

TEST(DefaultPath, FollowsTheUsersDataFolder) {
    const PathCase cases[] = {
        {"/data/me", "/home/me", "/data/me/kalova/prefs.db"},
        {"relative/data", "/home/me", "/home/me/.local/share/kalova/prefs.db"},
        {"", "/home/me", "/home/me/.local/share/kalova/prefs.db"},
        {nullptr, "/home/me", "/home/me/.local/share/kalova/prefs.db"},
        {nullptr, nullptr, ""},
    };
    for (const PathCase& c : cases) {
        // setenv must not be given a null value, so nullptr in a case means removing the variable.
        // The environment is shared by the whole process and keeps the last case's state, so a
        // later test of the default path sets what it needs itself.
        c.xdgDataHome ? setenv("XDG_DATA_HOME", c.xdgDataHome, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(engine::DefaultPreferencePath(), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(DefaultPath, ItsFolderIsCreated) {
    TempFolder folder;
    // Neither "data" nor "kalova" exists yet, so opening the store has to create both levels.
    setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
    {
        auto store = engine::OpenSqlitePreferenceStore(engine::DefaultPreferencePath());
        EXPECT_TRUE(store->SetString("Language", "id"));
    }
    EXPECT_TRUE(std::filesystem::exists(folder.File("data/kalova/prefs.db")));
    EXPECT_EQ(engine::OpenSqlitePreferenceStore(engine::DefaultPreferencePath())->GetString("Language"), "id");
}

// A profile of an earlier build has no application id: its tables tell it,
// it keeps every value, and from then on it carries the id.
TEST(EarlierProfile, IsKnownByItsTablesAndGetsTheApplicationId) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        // Opened beside the store so that the file holds the leaderboard's table as well as the
        // preferences, as a played profile does.
        auto board = engine::LocalLeaderboard::Open(path, [] { return std::string("Budi"); });
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("userCoin", 400));
    }
    // Zero is what SQLite reports when no id was set. The block above has closed both connections,
    // and the tables and values stay as they were.
    MakeDatabase(path, "PRAGMA application_id = 0");
    EXPECT_EQ(engine::PreferenceFileRefusal(path), "");
    // This open does two things the test needs: it reads the old value, and it writes the id that
    // the raw connection looks for below.
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("userCoin"), 400);

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* id = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &id, nullptr);
    ASSERT_EQ(sqlite3_step(id), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(id, 0), 0x4B4C5641);
    sqlite3_finalize(id);
    sqlite3_close(db);
}
