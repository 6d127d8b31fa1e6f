// The language screens show is kept in memory, and follows the store whenever its values change.
#include <cstdlib>
#include <gtest/gtest.h>
#include "engine/PreferenceStore.h"
#include "locale/LanguageController.h"

using engine::PreferenceStore;
using kalova::LanguageController;

namespace {

// Swaps in one in-memory store after another and changes LC_ALL between reads, so a language or
// text remembered from an earlier read would give a wrong answer. The environment decides only
// while the store holds no language.
TEST(LanguageOfTheStore, FollowsEveryWriteAndEveryStoreInstalled) {
    setenv("LC_ALL", "C", 1);
    PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    EXPECT_EQ(LanguageController::Language(), "en");
    setenv("LC_ALL", "id_ID.UTF-8", 1);
    EXPECT_EQ(LanguageController::Language(), "id") << "nothing stored: the desktop's language, as it is now";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LanguageController::GetString("score"), "Score");
    ASSERT_TRUE(PreferenceStore::Current().SetString("Language", "id"));
    EXPECT_EQ(LanguageController::GetString("score"), "Nilai") << "a write past the controller shows";

    PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    EXPECT_EQ(LanguageController::GetString("score"), "Score") << "another profile's language shows";
    LanguageController::SetLanguage("id");
    EXPECT_EQ(LanguageController::Language(), "id");
    // A fresh store replaces the one holding "id", so the choice made above is not left in the
    // current store.
    PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    unsetenv("LC_ALL");
}

} // namespace
