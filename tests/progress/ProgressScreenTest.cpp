/*
 * Logs answers, loads the progress scene and compares the texts, states and preferences it
 * reports. Answers reach the log either as AnswerEvents published directly or through options
 * tapped in the play scene, and the progress scene is loaded afterwards so that it shows them. The
 * log is a shared current object, so it must be in place before anything is published or loaded.
 * Two tests go on from the weak-spot list into a practice run and check which forms it asks and
 * which bests it leaves unsaved.
 */
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "engine/PreferenceStore.h"
#include "progress/AnswerLog.h"
#include "progress/QuestionForms.h"
#include "questions/QuestionGenerator.h"
#include "state/AccessOptions.h"
#include "state/GameController.h"
#include "state/OpenQuestion.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/ScreenTest.h"

namespace kalova {
namespace {

class ProgressScreen : public testing::ScreenTest {
protected:
    // The log opens on a database in this test's own folder, so the figures start from nothing. If
    // it fails to open, the assertion ends the test before its body uses Current().
    void SetUp() override {
        ScreenTest::SetUp();
        AnswerLog::SetCurrent(AnswerLog::Open(folder.File("prefs.db")));
        ASSERT_TRUE(AnswerLog::Current());
    }
    // The base teardown runs while the log is still current; in the other order, anything it runs
    // would find no log.
    void TearDown() override {
        ScreenTest::TearDown();
        AnswerLog::SetCurrent(nullptr);
    }
    // Every form answered `answers` times, all right except `weak`, right `percent`% of the time.
    void Profile(int answers, int weak, int percent, int forms = kFormCount) {
        QuestionGenerator generator;
        for (int form = 0; form < forms; ++form)
            for (int i = 0; i < answers; ++i) {
                generator.GenerateQuestion_Form(QuestionMode::Input, form);
                AnswerEvent e;
                e.player = "Ana";
                e.mode = QuestionMode::Input;
                e.level = LevelOfForm(form);
                e.form = form;
                e.question = generator.Question();
                e.expected = generator.Answer();
                // The right answers come first and the misses last, so the newest answers are the
                // worst. The share is rounded up: 12 answers at 40% give i * 100 < 480, true for i
                // = 0 to 4, so 5 of 12, shown as 42%.
                e.correct = form != weak || i * 100 < percent * answers;
                e.given = e.correct ? e.expected : e.expected + "1";
                e.milliseconds = 1000 + 100 * i; // within every form's time target
                AnswerEvents::Publish(e);
            }
        // The scene loaded next is compared with the whole profile, so the log must have finished
        // writing.
        ASSERT_TRUE(AnswerLog::Current()->WaitWritten());
    }
    // Takes the second word of the reported answer as the option number; without one it stays 0.
    int CorrectOption() {
        std::istringstream words(Value("answer"));
        std::string typed;
        int option = 0;
        words >> typed >> option;
        return option;
    }
    // Callers must keep the option within 0 to 3. Adding 1 and taking % 4 turns the right option
    // into a wrong one inside that range.
    void TapChoice(int option) { Ok(std::string("tap button") + "ABCD"[option]); }

    storetest::TempFolder folder;
};

TEST_F(ProgressScreen, AWeakSpotRunDrawsFromTheOnlyWeakFormScoresAsUsualAndKeepsNoBest) {
    Profile(12, 23, 40);
    Load("MenuScene");
    Ok("tap buttonProgress");
    EXPECT_EQ(Value("scene"), "ProgressScene");
    EXPECT_EQ(Value("text weakRow0"), "42% / 42%  long division by a two-digit number");
    EXPECT_EQ(Value("text textFormCell23"), "42");
    Ok("tap buttonPracticeWeak");
    Ok("tap buttonPracticeChoice");
    EXPECT_EQ(Value("scene"), "SinglePlayScene");
    Ok("advance 3.1");
    const size_t before = AnswerLog::Current()->Facts().size();
    for (int q = 0; q < 10; ++q) {
        ASSERT_TRUE(OpenQuestion::current);
        EXPECT_EQ(OpenQuestion::current->Form(), 23) << "question " << q + 1;
        // The question stays open after a miss, so the second tap answers the same one and ten
        // questions leave 11 facts.
        if (q == 0) TapChoice((CorrectOption() + 1) % 4); // one miss, scored as usual
        TapChoice(CorrectOption());
        Ok("advance 0.6");
    }
    EXPECT_TRUE(Value("visible panelFinish") == "true");
    EXPECT_LT(std::stoi(Value("state intScore")), 100000 - 5000);
    EXPECT_EQ(Value("pref-int scoreChoice_8"), "0") << "a practice run keeps no best";
    const auto& facts = AnswerLog::Current()->Facts();
    ASSERT_EQ(facts.size(), before + 11);
    for (size_t i = before; i < facts.size(); ++i) EXPECT_EQ(facts[i].form, 23);

    // Leaving the run ends it: the next run of the level screen is an ordinary one.
    Ok("tap buttonCloseFinish");
    EXPECT_EQ(Value("scene"), "ProgressScene");
    // Loaded directly, without the practice buttons, the scene needs its mode and level set by
    // hand. Level 0 gives only form 0, so form 23 here would mean the practice plan was still in
    // force.
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetLevel(0);
    Load("SinglePlayScene");
    Ok("advance 3.1");
    ASSERT_TRUE(OpenQuestion::current);
    EXPECT_EQ(OpenQuestion::current->Form(), 0);
}

TEST_F(ProgressScreen, ACalmWeakSpotRunStaysOnTheWeakFormAtThePlayedLevelsAndKeepsNoCalmBest) {
    // Two right answers, then 18 misses: the newer ten have none right and the ten before them
    // two, hence the falling arrow in the first row.
    Profile(20, 2, 10, 5); // levels 1 to 4 (forms 0 to 4), times tables at 2 of 20
    AccessOptions::SetCalmMode(true);
    Load("ProgressScene");
    EXPECT_EQ(Value("text weakRow0"), "10% / 10% \u2193  times tables to 9 \u00D7 9");
    Ok("tap buttonPracticeWeak");
    Ok("tap buttonPracticeChoice");
    EXPECT_EQ(Value("state intLevel"), "3") << "the highest level played, not the level of the forms it draws";
    Ok("advance 3.1");
    std::map<int, int> asked;
    for (int q = 0; q < 10; ++q) {
        ASSERT_TRUE(OpenQuestion::current);
        ++asked[OpenQuestion::current->Form()];
        TapChoice(CorrectOption());
        Ok("advance 0.6");
    }
    EXPECT_TRUE(Value("visible panelFinish") == "true");
    std::string forms;
    for (auto [form, count] : asked) forms += " " + std::to_string(form) + "×" + std::to_string(count);
    EXPECT_GE(asked[2], 7) << "most questions are of the weak form:" << forms;
    // With the weak form taken out, one other form may be left, or none if the run asked only the
    // weak one.
    asked.erase(2);
    ASSERT_LE(asked.size(), 1u) << "one form never met at a time";
    for (auto [form, count] : asked) {
        EXPECT_EQ(form, 5) << "the one form of the played levels not met yet";
        EXPECT_LE(count, 2);
    }
    EXPECT_EQ(Value("pref-int calmChoice_3"), "0") << "a weak-spot run keeps no calm best";
    EXPECT_EQ(Value("pref-int scoreChoice_3"), "0");
}

TEST_F(ProgressScreen, ItShowsWhatWasAnsweredOnThePlayScreen) {
    Load("ProgressScene");
    EXPECT_NE(Value("text textPlotEmpty"), "");
    EXPECT_EQ(Value("text operationCell0_0"), "\u2013");
    EXPECT_EQ(Value("text missRow0"), "No misses yet.");

    GameController::SetMode(QuestionMode::Choice);
    GameController::SetLevel(0); // form 0: adding two single digits
    Load("SinglePlayScene");
    Ok("advance 3.1");
    // Three answers in all: this miss, the right answer to the same question and the right answer
    // to the next, so 2 of 3.
    TapChoice((CorrectOption() + 1) % 4);
    Ok("advance 0.6");
    // Read before the right tap, while the missed question is still open; after it, current holds
    // the next question.
    const std::string expected = OpenQuestion::current->Answer(), question = OpenQuestion::current->Question();
    TapChoice(CorrectOption());
    Ok("advance 0.6");
    TapChoice(CorrectOption());
    Ok("advance 0.6");

    Load("ProgressScene");
    EXPECT_EQ(Value("text textPlotEmpty"), "");
    EXPECT_EQ(Value("text operationCell0_0").substr(0, 4), "67% "); // two of three right
    EXPECT_NE(Value("text operationCell0_0").find("(3)"), std::string::npos);
    EXPECT_EQ(Value("text textFormCell0"), "67");
    // Only the start of the row is compared, since the wrong value after it depends on the option
    // tapped.
    EXPECT_EQ(Value("text missRow0").rfind(question + "   \u2713 " + expected, 0), 0u) << Value("text missRow0");
    Ok("tap buttonTabForms");
    Ok("tap formCell0");
    EXPECT_EQ(Value("text textFormInfoTitle"), "adding two single digits");
}

// A child who plays only as a match client: the host sends each question as
// text with its form, or (an older host) without one.
TEST_F(ProgressScreen, AMatchClientOnlyPlayerSeesTheirOwnFigures) {
    // Each round has a log file of its own, so the four answers without a form cannot mix with the
    // four of form 8.
    for (int form : {kNoForm, 8}) {
        AnswerLog::SetCurrent(AnswerLog::Open(folder.File(std::to_string(form) + ".db")));
        for (int i = 0; i < 4; ++i) {
            AnswerEvent e;
            e.screen = AnswerScreen::Multi;
            e.player = "Ana";
            e.form = form;
            e.level = 4;
            e.question = "27+38";
            e.expected = "65";
            e.correct = i != 0;
            e.given = e.correct ? "65" : "55";
            e.milliseconds = 3000;
            AnswerEvents::Publish(e);
        }
        Load("ProgressScene");
        EXPECT_EQ(Value("text textPlotEmpty"), "") << "form " << form;
        EXPECT_EQ(Value("text missRow0"), "27+38   \u2713 65   \u2717 55   23/12") << "form " << form;
        // The plot and the miss row need no form, but the operation table does: without one the
        // cell keeps its dash. With form 8 it shows 3 of 4 right.
        EXPECT_EQ(Value("text operationCell0_0"), form == kNoForm ? "\u2013" : "75% \u00B7 3.0 s<br>(4)");
    }
}

TEST_F(ProgressScreen, ATrueFalseOrBiggerSmallerMissShowsTheRealResultInThePlayersWords) {
    struct Case {
        QuestionMode mode;
        const char* language;
        std::vector<std::string> buttons; // by option number
        std::vector<std::string> words;
    };
    const std::vector<Case> cases{
        {QuestionMode::TrueFalse, "id", {"buttonTrue", "buttonFalse"}, {"Benar", "Salah"}},
        {QuestionMode::BiggerSmaller, "en", {"buttonBigger", "buttonEqual", "buttonSmaller"}, {"Bigger", "Equal", "Smaller"}},
    };
    // The log is not reset between the cases, so the second one also needs the newest miss to be
    // in the top row.
    for (const Case& c : cases) {
        engine::PreferenceStore::Current().SetString("Language", c.language);
        GameController::SetMode(c.mode);
        GameController::SetLevel(0); // form 0: a + b
        Load("SinglePlayScene");
        Ok("advance 3.1");
        ASSERT_TRUE(OpenQuestion::current);
        const std::string question = OpenQuestion::current->Question();
        const std::vector<int> operands = OpenQuestion::current->Operands();
        ASSERT_EQ(operands.size(), 2u);
        const int right = OpenQuestion::current->AnswerIndex(), wrong = (right + 1) % int(c.buttons.size());
        Ok("tap " + c.buttons[size_t(wrong)]);
        Ok("advance 0.6");
        Load("ProgressScene");
        // The question may show a false sum or a shifted number, so the real result is worked out
        // from the operands: 3 and 4 give 3+4=7 whatever was shown.
        const std::string real = std::to_string(operands[0]) + "+" + std::to_string(operands[1]) + "=" +
                                 std::to_string(operands[0] + operands[1]);
        EXPECT_EQ(Value("text missRow0"), question + "   \u2713 " + c.words[size_t(right)] + " (" + real + ")   \u2717 " +
                                              c.words[size_t(wrong)] + "   23/12");
    }
}

TEST_F(ProgressScreen, TheReportButtonWritesThePageIntoTheDocumentsFolderAndOpensIt) {
    Profile(10, 9, 50);
    // Moves the user's folders into the temporary one. With XDG_CONFIG_HOME unset, the lookup
    // falls back to .config under HOME, where the folder list is written below.
    setenv("HOME", folder.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(folder.Path() / ".config");
    {
        std::ofstream dirs(folder.Path() / ".config" / "user-dirs.dirs");
        dirs << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumen saya\"\n";
    }
    engine::PreferenceStore::Current().SetString("Language", "id");
    Load("ProgressScene");
    EXPECT_EQ(Value("text textTitle"), "Kemajuanku");
    EXPECT_EQ(Value("text weakRow0"), "50% / 50%  pengurangan puluhan dengan meminjam");
    Ok("tap buttonTabForms");
    Ok("tap buttonReport");
    // The test does not create this documents folder, so the report button has to. The space in
    // its name stays on disk but becomes %20 in the URL.
    const std::filesystem::path page = folder.Path() / "Dokumen saya" / "kalova-progress-2026-12-23.html";
    EXPECT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(Value("url"), "file://" + folder.Path().string() + "/Dokumen%20saya/kalova-progress-2026-12-23.html");
    EXPECT_EQ(Value("visible panelInfo"), "true");
    std::ifstream in(page);
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("pengurangan puluhan dengan meminjam"), std::string::npos);
}

} // namespace
} // namespace kalova
