// What a caller that keeps a value read from the store may rely on: the
// store's revision stays while its values stay, and moves with every change,
// its own or another copy's once read in.
#include "engine/PreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"
#include "tests/engine/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using engine::PreferenceStore;
using storetest::TempFolder;

namespace {

TEST(StoreRevision, StaysWhileTheValuesStayAndMovesWithEveryChange) {
    TempFolder folder;
    auto first = engine::SqlitePreferenceStore::Open(folder.File("prefs.db"));
    ASSERT_TRUE(first);
    auto memory = engine::MakeMemoryPreferenceStore();
    for (PreferenceStore* store : {static_cast<PreferenceStore*>(first.get()), memory.get()}) {
        EXPECT_EQ(store->GetString("Language"), "");
        const uint64_t before = store->Revision();
        EXPECT_NE(before, PreferenceStore::kNoRevision);
        EXPECT_EQ(store->GetString("Language"), "");
        EXPECT_EQ(store->Revision(), before) << "a read changes nothing";
        ASSERT_TRUE(store->SetString("Language", "id"));
        EXPECT_NE(store->Revision(), before);
    }
    EXPECT_NE(first->Revision(), memory->Revision()) << "two stores never share a revision";

    // Another copy's write moves the revision once this copy has read the file again (its refresh).
    const uint64_t seen = first->Revision();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File("prefs.db").c_str(), &other), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(other, "UPDATE preference SET value = 'en' WHERE key = 'Language'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    first->Refresh();
    EXPECT_EQ(first->GetString("Language"), "en");
    EXPECT_NE(first->Revision(), seen);

    const uint64_t changed = first->Revision();
    ASSERT_TRUE(first->Change([](PreferenceStore& s) { return s.SetInt("userCoin", s.GetInt("userCoin") + 5); }));
    EXPECT_NE(first->Revision(), changed) << "a change moves it too";
}

} // namespace
