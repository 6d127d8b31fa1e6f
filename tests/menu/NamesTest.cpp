// A player's name is shown as typed wherever it appears: its characters are
// never read as markup, and it is stored unchanged. Blanks around it go by
// Unicode's definition; an entry that is only blanks keeps the old name.
#include <gtest/gtest.h>
#include "duel/DuelRound.h"
#include "engine/RichText.h"
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"
#include "ui/Profile.h"

namespace kalova::testing {
namespace {

class Names : public ScreenTest {
protected:
    // What a reader sees of a label: its markup drawn as text.
    std::string Shown(const std::string& label) { return engine::PlainText(Value("text " + label)); }
    // The label's text keeps its size: no piece of it is enlarged or broken onto another line.
    void ExpectPlain(const std::string& label) {
        for (const engine::RichPiece& p : engine::ParseRichText(Value("text " + label))) {
            EXPECT_EQ(p.sizeDelta, 0) << label;
            EXPECT_NE(p.kind, engine::RichPiece::Break) << label;
        }
    }
};

const char* const kMarkup = "<size=+50>B<br>"; // within the 16 letters a name may have

TEST_F(Names, AMarkupNameIsShownAndStoredAsTyped) {
    Load("MenuScene");
    Ok("tap buttonPlayerInfo");
    Ok(std::string("type inputUserName \"") + kMarkup + "\"");
    EXPECT_EQ(Value("pref-string userName"), kMarkup);
    EXPECT_EQ(Shown("textUserName"), kMarkup);
    ExpectPlain("textUserName");

    // Every header shows it the same way.
    for (const char* scene : {"MenuScene", "SingleScene", "DuelScene", "MultiScene"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(Shown("textUserName"), kMarkup);
        ExpectPlain("textUserName");
    }
}

TEST_F(Names, DuelNamesStayOnTheirLineInTheSetupAndTheHistory) {
    Load("DuelScene");
    Ok("tap buttonChange");
    Ok(std::string("type inputName1 \"") + kMarkup + "\"");
    Ok("tap buttonChange"); // the first name's Return closed the dialog
    Ok("type inputName2 \"<u>Cy\"");
    EXPECT_EQ(Shown("textName1"), kMarkup);
    EXPECT_EQ(Shown("textName2"), "<u>Cy");
    ExpectPlain("textName1");
    EXPECT_EQ(Value("pref-string player_1"), kMarkup);

    std::string line = DuelRound::HistoryLine(0, kMarkup, "<u>Cy", 2, 1);
    EXPECT_EQ(engine::PlainText(line).substr(engine::PlainText(line).find('\n') + 1),
              std::string(kMarkup) + " vs <u>Cy (2 : 1)")
        << "one line break: the one after the date";
    for (const engine::RichPiece& p : engine::ParseRichText(line)) EXPECT_FALSE(p.underline);
}

TEST_F(Names, BlanksAroundANameGoByUnicodeAndABlankEntryKeepsTheOldName) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"\u00A0\u3000Ann\u2003 ", "Ann"},         // no-break, ideographic, em space
        {"\u200B\u2060Bo b\u202F\uFEFF", "Bo b"}, // zero-width marks; the inner blank stays
        {"\u00A0\u00A0", "Bo b"},                  // only blanks: the old name stays
        {"\u3000", "Bo b"},
        {"\u2000\u200A\t\n", "Bo b"},
        {"\u00E9", "\u00E9"}, // an accented letter is no blank
    };
    Load("MenuScene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Ok("tap buttonPlayerInfo");
        Ok(std::string("type inputUserName \"") + c.typed + "\"");
        EXPECT_EQ(Value("pref-string userName"), c.kept);
        EXPECT_EQ(Value("text textUserName"), c.kept);
    }

    // The duel's dialog keeps both old names for blank-looking entries.
    Load("DuelScene");
    Ok("tap buttonChange");
    Ok("type inputName1 \"\u00A0\"");
    Ok("tap buttonChange"); // the first name's Return closed the dialog
    Ok("type inputName2 \"\u3000\u2001\"");
    EXPECT_EQ(Value("state m_player1"), "Player1");
    EXPECT_EQ(Value("state m_player2"), "Player2");
}

} // namespace
} // namespace kalova::testing
