// Both languages from the very first start: the names shown while the player
// has typed none are words of the language on screen, a name once typed stays
// as typed, and a profile with no language stored follows the desktop's.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include "state/LaunchSettings.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

// The desktop's locale variables for one test, put back as they were after it.
class DesktopLocale {
public:
    DesktopLocale() {
        for (size_t i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    ~DesktopLocale() {
        for (size_t i = 0; i < 3; ++i)
            saved_[i] ? setenv(kNames[i], saved_[i]->c_str(), 1) : unsetenv(kNames[i]);
    }
    void Set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (size_t i = 0; i < 3; ++i) values[i] ? setenv(kNames[i], values[i], 1) : unsetenv(kNames[i]);
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

class NamesAndLanguage : public LobbyFixture {
protected:
    void TearDown() override {
        LobbyFixture::TearDown();
        LaunchSettings::Current() = launch;
    }
    DesktopLocale locale;
    const LaunchSettings launch = LaunchSettings::Current();
};

TEST_F(NamesAndLanguage, AFirstStartFollowsTheDesktopsLanguageUntilThePlayerPicks) {
    struct Case {
        const char *all, *messages, *lang;
        const char* shown; // the menu's single-player caption
    };
    const Case cases[] = {
        {nullptr, nullptr, "id_ID.UTF-8", "Satu Pemain"},
        {nullptr, nullptr, "id", "Satu Pemain"},
        {nullptr, "id_ID", "en_GB.UTF-8", "Satu Pemain"},
        {"en_US.UTF-8", "id_ID", "id_ID", "Single Player"}, // LC_ALL goes before the others
        {"id_ID@latin", nullptr, "en_US", "Satu Pemain"},
        {"", "", "id_ID.UTF-8", "Satu Pemain"}, // an empty variable is as good as none
        {nullptr, nullptr, "idx_XX", "Single Player"},
        {nullptr, nullptr, "de_DE.UTF-8", "Single Player"},
        {nullptr, nullptr, "C", "Single Player"},
        {nullptr, nullptr, nullptr, "Single Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        locale.Set(c.all, c.messages, c.lang);
        Load("MenuScene");
        Ok("advance 0.1");
        EXPECT_EQ(Value("drawn textSingle"), c.shown);
        EXPECT_EQ(Value("pref-string Language"), "") << "following the desktop stores nothing";
    }

    // The player's pick stands, whatever the desktop says afterwards.
    locale.Set(nullptr, nullptr, "id_ID.UTF-8");
    Load("MenuScene");
    Ok("select dropdownLanguage 0");
    Load("MenuScene");
    Ok("advance 0.1");
    EXPECT_EQ(Value("drawn textSingle"), "Single Player");
}

TEST_F(NamesAndLanguage, UntypedNamesAreShownInTheLanguageOnScreenAndTypedOnesAsTyped) {
    locale.Set(nullptr, nullptr, "C");
    struct Case {
        int language; // the drop-down's index
        const char *user, *first, *second;
    };
    const Case cases[] = {{0, "Player", "Player1", "Player2"}, {1, "Pemain", "Pemain 1", "Pemain 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        Load("MenuScene");
        Ok("select dropdownLanguage " + std::to_string(c.language));
        Load("MenuScene");
        Ok("advance 0.1");
        EXPECT_EQ(Value("drawn textUserName"), c.user);
        Load("DuelScene");
        Ok("advance 0.1");
        EXPECT_EQ(Value("drawn textName1"), c.first);
        EXPECT_EQ(Value("drawn textName2"), c.second);
        // Confirming the names dialog as it opened stores nothing.
        Ok("tap buttonChange");
        Ok("tap buttonChangeNames");
        EXPECT_EQ(Value("pref-string player_1"), "");
        Load("MenuScene");
        Ok("tap buttonPlayerInfo");
        Ok("tap buttonChangeName");
        EXPECT_EQ(Value("pref-string userName"), "");
    }

    // A name typed in Indonesian that is English's default stays as typed in both languages.
    Ok("tap buttonPlayerInfo");
    Ok("type inputUserName Player");
    Load("DuelScene");
    Ok("tap buttonChange");
    Ok("type inputName2 Player1");
    for (int language : {0, 1}) {
        Load("MenuScene");
        Ok("select dropdownLanguage " + std::to_string(language));
        Load("DuelScene");
        Ok("advance 0.1");
        EXPECT_EQ(Value("drawn textUserName"), "Player");
        EXPECT_EQ(Value("drawn textName1"), language == 0 ? "Player1" : "Pemain 1");
        EXPECT_EQ(Value("drawn textName2"), "Player1");
    }
}

TEST_F(NamesAndLanguage, TheLobbyShowsAnUntypedNameAndItsStatusInIndonesian) {
    locale.Set(nullptr, nullptr, "id_ID.UTF-8");
    // Hosting from an address that is not 127.0.0.1 shows "Host"; its beacons stay on loopback.
    LaunchSettings::Current().ownAddress = "127.0.0.21";
    LaunchSettings::Current().discoveryAddress = "127.255.255.255";
    LaunchSettings::Current().discoveryPort = uint16_t(40000 + getpid() % 20000);
    Load("MultiScene");
    Run(0.1);
    EXPECT_EQ(Value("drawn statusInfo"), "Luring");
    Ok("tap buttonCreateHost");
    Run(0.3);
    EXPECT_EQ(Value("drawn statusInfo"), "Tuan Rumah");
    EXPECT_EQ(Value("text playerRow0/nameInput"), "Pemain");
}

} // namespace
} // namespace kalova::testing
