// The "How to play" screen: opened from the main menu, one topic at a time in
// the player's language, and left by the back button or Escape.
#include <gtest/gtest.h>
#include <map>
#include "engine/RichText.h"
#include "locale/LanguageController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Drives the screen through text commands: Ok performs a tap, a key press or a passage of time,
// and Value reads back what the scene shows. The tests follow the topics' texts in both languages,
// the turning of pages within a topic, and the two ways out. Each of them enters from MenuScene
// through buttonHowToPlay.
class HowToPlay : public ScreenTest {};

TEST_F(HowToPlay, EachTopicTellsItsRulesInTheSavedLanguage) {
    struct Topic {
        const char* tab;
        const char* en; // words the English text must hold
        const char* id;
    };
    // "Escape" is the same word in both languages, so for buttonTopicKeys only the comparison with
    // the English body can show a missing translation.
    const Topic topics[] = {{"buttonTopicPlay", "Single player", "Satu pemain"},
                            {"buttonTopicModes", "Memorize number", "Mengingat angka"},
                            {"buttonTopicScore", "golden chest", "Peti emas"},
                            {"buttonTopicKeys", "Escape", "Escape"}};
    // Filled in the "en" pass and read in the "id" pass, so English must stay first in the loop.
    // The other way round, the lookup would insert an empty string and any non-empty body would
    // pass as translated.
    std::map<std::string, std::string> english;
    for (const char* language : {"en", "id"}) {
        SCOPED_TRACE(language);
        LanguageController::SetLanguage(language);
        Load("MenuScene");
        Ok("tap buttonHowToPlay");
        ASSERT_EQ(Value("scene"), "HowToPlayScene");
        EXPECT_EQ(Value("text textTitle"), language == std::string("en") ? "How to play" : "Cara bermain");
        for (const Topic& t : topics) {
            SCOPED_TRACE(t.tab);
            Ok(std::string("tap ") + t.tab);
            std::string body = engine::PlainText(Value("text textHowToBody"));
            EXPECT_NE(body.find(language == std::string("en") ? t.en : t.id), std::string::npos) << body;
            if (language == std::string("en"))
                english[t.tab] = body;
            else
                EXPECT_NE(body, english[t.tab]) << "translated";
        }
    }
}

TEST_F(HowToPlay, ALongTopicTurnsItsPagesBackAndOn) {
    Load("MenuScene");
    Ok("tap buttonHowToPlay");
    Ok("tap buttonTopicPlay");
    EXPECT_EQ(Value("text textHowToPage"), "1 / 2");
    EXPECT_EQ(Value("visible buttonHowToPrev"), "false");
    EXPECT_EQ(engine::PlainText(Value("text textHowToBody")).find("Multiplayer"), std::string::npos);
    Ok("tap buttonHowToNext");
    EXPECT_EQ(Value("text textHowToPage"), "2 / 2");
    // rfind from position 0 can match only at the very start, so the second page must begin with
    // this word.
    EXPECT_EQ(engine::PlainText(Value("text textHowToBody")).rfind("Multiplayer", 0), 0u);
    EXPECT_EQ(Value("visible buttonHowToNext"), "false");
    Ok("tap buttonHowToPrev");
    EXPECT_EQ(Value("text textHowToPage"), "1 / 2");
    // Another topic opens on its first page; one that fits has no pages to turn.
    Ok("tap buttonTopicKeys");
    EXPECT_EQ(Value("text textHowToPage"), "");
    EXPECT_EQ(Value("visible buttonHowToNext"), "false");
}

TEST_F(HowToPlay, BackAndEscapeReturnToTheMenu) {
    for (const char* leave : {"tap buttonBack", "key Escape"}) {
        SCOPED_TRACE(leave);
        Load("MenuScene");
        Ok("tap buttonHowToPlay");
        Ok("tap buttonTopicKeys");
        Ok(leave);
        Ok("advance 0.1");
        EXPECT_EQ(Value("scene"), "MenuScene");
        // One press may only leave the screen, not open the menu's quit panel as well.
        EXPECT_EQ(Value("visible panelQuit"), "false");
    }
}

} // namespace
} // namespace kalova::testing
