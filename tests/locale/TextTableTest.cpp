// The texts players see, exactly as the screens receive them.
#include "locale/TextTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalova {
namespace {

// Looks texts up by language code and key and compares them character by character, with markup
// such as <br> and trailing blanks left in. Lookups do not fail: an unknown language falls back to
// English and an unknown key gives an empty text. Results are references, and the last test relies
// on their addresses.
struct TextCase {
    std::string language;
    std::string key;
    std::string expected;
};

TEST(TextTable, GivesTheTextOfTheKeyInTheChosenLanguage) {
    // Two keys may share a text in one language and differ in the other: "unlock" and "open" are
    // both "Buka" in Indonesian, but "Unlock" and "Open" in English. Such keys cannot be merged.
    const std::vector<TextCase> cases{
        {"en", "title", "<size=+10>K</size>ALOVA"},
        {"id", "title", "<size=+10>K</size>ALOVA"},
        {"en", "level_score", "Your score is "},
        {"id", "level_score", "Nilai anda "},
        {"en", "info_message", "This chest will be available in "},
        {"id", "info_message", "Peti ini akan tersedia dalam "},
        {"en", "watch_video", "Watch Ad"},
        {"id", "watch_video", "Nonton<br>Iklan"},
        {"id", "unlock", "Buka"},
        {"id", "open", "Buka"},
        {"en", "unlock", "Unlock"},
        {"en", "open", "Open"},
        {"en", "mode", "Mode"},
        {"id", "mode", "Mode"},
        {"en", "host", "Host"},
        {"id", "host", "Host"},
        {"en", "menu_duel2", "(PvP)"},
        {"id", "menu_duel2", "(PvP)"},
        {"id", "true", "Benar"},
        {"id", "correct", "Benar!"},
        {"id", "false", "Salah"},
        {"id", "incorrect", "Salah!"},
        {"en", "score", "Score"},
        {"id", "score", "Nilai"},
        {"en", "locked_message", "Win the previous level to unlock this level !"},
        {"id", "locked_message2", "Anda membutuhkan 100 koin emas untuk membuka tingkat ini !"},
        {"en", "common_chest_message", "Open the chest to get <br>50-100 gold coin!"},
        {"id", "golden_chest_message", "Nonton iklan video untuk mendapatkan <br>100-500 koin emas!"},
        {"en", "true_false", "True / False"},
        {"id", "bigger_smaller", "Besar / Kecil"},
        {"en", "user_title", "Title"},
        {"en", "notice", "This page displays ads to support free application development .."},
        {"id", "connect_check", "Periksa jaringan lokal dan versi aplikasi !"},
        // The first and last rows of the table.
        {"en", "title", "<size=+10>K</size>ALOVA"},
        {"en", "connect_check", "Check local network and app version !"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(LookupText(c.language, c.key), c.expected) << c.language << " " << c.key;
    }
}

// The code is compared exactly, without folding case or trimming, so "ID" and "id " get English
// just as "fr" and the empty code do.
TEST(TextTable, OnlyTheExactCodeIdSelectsIndonesian) {
    for (const std::string code : {"en", "ID", "Id", "id ", "", "fr"}) {
        EXPECT_EQ(LookupText(code, "score"), "Score") << "'" << code << "'";
    }
    EXPECT_EQ(LookupText("id", "score"), "Nilai");
}

TEST(TextTable, UnknownOrDifferentlyCasedKeysGiveTheEmptyText) {
    for (const std::string language : {"en", "id"}) {
        // Keys are matched as strictly as codes. "level_score " has a blank too many and is not
        // found, although the text of "level_score" itself ends in a blank.
        for (const std::string key : {"Title", "TITLE", "title ", "", "no_such_key", "level_score "}) {
            // The empty result is the same for both languages; a key missing in Indonesian is not
            // answered with an English text.
            EXPECT_EQ(LookupText(language, key), "") << language << " '" << key << "'";
        }
    }
}

TEST(TextTable, LookupsReturnTheTableItself) {
    // Screens look texts up on every refresh; the same row must come back, not a copy.
    EXPECT_EQ(&LookupText("en", "score"), &LookupText("fr", "score"));
    // Misses share one empty string as well, whatever the key or language, so a returned reference
    // never points to a temporary.
    EXPECT_EQ(&LookupText("en", "Title"), &LookupText("id", "missing"));
}

} // namespace
} // namespace kalova
