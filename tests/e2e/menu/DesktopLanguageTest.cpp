// The real game started on a desktop in another language: a profile with no
// language stored opens in the desktop's (Indonesian for id*, English for
// anything else), stores nothing for it, and once the player picks, the pick
// stands in every later start whatever the desktop says.
#include <gtest/gtest.h>
#include "tests/e2e/GameProcess.h"

namespace kalova::testing {
namespace {

// The game started with exactly these locale variables (the others unset), as a desktop session would.
GameProcess StartWithLocale(const TempPrefs& prefs, const std::vector<std::string>& locale) {
    std::vector<std::string> launcher = {"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANG"};
    launcher.insert(launcher.end(), locale.begin(), locale.end());
    return GameProcess({"--headless", "--prefs", prefs.path, "--now", "2026-12-23 10:00:00"}, launcher);
}

TEST(DesktopLanguage, AFirstStartFollowsTheDesktopAndAPickStands) {
    struct Case {
        std::vector<std::string> locale;
        const char* shown;
    };
    const Case cases[] = {
        {{"LANG=id_ID.UTF-8"}, "Satu Pemain"},
        {{"LANG=en_GB.UTF-8", "LC_MESSAGES=id_ID.UTF-8"}, "Satu Pemain"},
        {{"LANG=id_ID.UTF-8", "LC_ALL=C.UTF-8"}, "Single Player"},
        {{"LANG=fr_FR.UTF-8"}, "Single Player"},
    };
    TempPrefs prefs; // one profile for every start: nothing is stored until the player picks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.back());
        GameProcess game = StartWithLocale(prefs, c.locale);
        EXPECT_TRUE(game.Until("drawn textSingle", [&](const std::string& a) {
            return a == std::string("ok ") + Quote(c.shown);
        })) << game.Send("drawn textSingle");
        EXPECT_EQ(game.Value("pref-string Language"), "");
        EXPECT_EQ(game.Value("drawn textUserName"), std::string(c.shown) == "Satu Pemain" ? "Pemain" : "Player");
    }
    {
        GameProcess game = StartWithLocale(prefs, {"LANG=id_ID.UTF-8"});
        game.Ok("select dropdownLanguage 0");
    }
    GameProcess game = StartWithLocale(prefs, {"LANG=id_ID.UTF-8"});
    EXPECT_TRUE(game.Until("drawn textSingle", [](const std::string& a) { return a == "ok \"Single Player\""; }));
    EXPECT_EQ(game.Value("pref-string Language"), "en");
}

} // namespace
} // namespace kalova::testing
