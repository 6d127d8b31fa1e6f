// The answer pad alone, on widgets made for the test: the keypad buffer, the
// keyboard and the covers, the memorize blanking, the locks, and the one
// answer event each judged answer publishes.
#include "ui/AnswerPad.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "state/GameController.h"
#include "ui/Widgets.h"

namespace kalova::ui {
namespace {

// Wires a pad to hand-made widgets and collects what it reports in two lists: verdicts from the
// pad's own onAnswer callback, events from the AnswerEvents subscription. Tests compare the two,
// so both must be filled by the same judged answers.
class AnswerPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = engine::SceneManager::CreateObject("Canvas");
        root.SetRect({0, 0, 540, 960});
        // The panel callbacks lead back into the same Option and Key methods the tests call
        // directly, so calling those stands for a click on a button.
        pad.panels = BuildAnswerPanels(
            root, {20, 500, 500, 400}, [this](int option) { pad.Option(option); },
            [this](const std::string& key) { pad.Key(key); });
        pad.textQuestion = &Label(root, "textQuestion", {0, 0, 540, 100});
        pad.textMessage = &Label(root, "textMessage", {0, 100, 540, 60});
        other = &Label(root, "textQuestion_2", {0, 200, 540, 100});
        cover = &root.AddChild("panelCountdown");
        cover->SetActive(false);
        pad.covers = {cover};
        // Both labels are listed so that the memorize test can tell blanking every listed line
        // from blanking just textQuestion.
        pad.memorizeLines = {pad.textQuestion, other};
        pad.onAnswer = [this](bool correct) { verdicts.push_back(correct); };
        listener = AnswerEvents::Subscribe([this](const AnswerEvent& e) { events.push_back(e); });
    }
    // The subscription is held outside the fixture and its lambda captures this, so it must end
    // here; otherwise an answer in a later test would call into a destroyed object.
    void TearDown() override { AnswerEvents::Unsubscribe(listener); }

    // A question of a mode as the generator draws it at a level.
    void Ask(QuestionMode mode, int level = 3) {
        // Reseeding on each call keeps the drawn question repeatable however many were asked
        // before. Reset then prepares the panels for the mode before Show puts the question on
        // them.
        engine::Random::Seed(11);
        GameController::SetLevel(level);
        question.GenerateQuestion(mode, level);
        pad.Reset(mode);
        pad.Show(question);
    }
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) pad.Key(key);
    }
    // One frame of desktop keys as the platform reports them.
    void Press(const std::vector<std::string>& keys) {
        // The keys must still be down when the pad reads them, and the frame is closed only after
        // their release, so that each call counts as a separate press.
        for (const std::string& key : keys) engine::Input::KeyDown(key);
        pad.ReadKeyboard();
        for (const std::string& key : keys) engine::Input::KeyUp(key);
        engine::Input::EndFrame();
    }
    std::string Message() const { return pad.textMessage->text(); }

    AnswerPad pad;
    QuestionGenerator question;
    engine::Text* other = nullptr;
    engine::GameObject* cover = nullptr;
    std::vector<AnswerEvent> events;
    std::vector<bool> verdicts;
    int listener = -1;
};

TEST_F(AnswerPadTest, TheKeypadBufferAddsDeletesAndSubmitsExactly) {
    struct Case {
        std::vector<std::string> keys;
        std::string shown;
    };
    // Key "-1" deletes the last digit and "10" submits. The first row goes 1, 12, 1, 13; the third
    // empties the buffer, deletes once more without effect and ends as 5. Leading zeros are kept,
    // as the last row shows.
    const Case cases[] = {
        {{"1", "2", "-1", "3"}, "13"},
        {{"-1"}, ""},
        {{"4", "-1", "-1", "5"}, "5"},
        {{"0", "7"}, "07"},
    };
    // One question takes all the submits of this test, so a judged answer must leave the pad ready
    // for more typing.
    Ask(QuestionMode::Input);
    for (const Case& c : cases) {
        Keys(c.keys);
        EXPECT_EQ(Message(), c.shown);
        EXPECT_EQ(pad.strInputValue, c.shown);
        pad.Key("10");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().given, c.shown);
        EXPECT_EQ(pad.strInputValue, "") << "a submit empties the digits whatever the verdict";
    }
    // Only the exact text is right: the answer with a leading zero is not.
    Keys({"0"});
    // With an answer of 42 the buffer now holds 042, which is equal as a number but not as text.
    // The same digits without the zero are then accepted.
    for (char digit : question.Answer()) pad.Key(std::string(1, digit));
    pad.Key("10");
    EXPECT_FALSE(verdicts.back());
    for (char digit : question.Answer()) pad.Key(std::string(1, digit));
    pad.Key("10");
    EXPECT_TRUE(verdicts.back());
    EXPECT_EQ(events.size(), verdicts.size()) << "every judged answer is published once, before the rules hear it";
}

TEST_F(AnswerPadTest, TheEventTellsWhoAnsweredWhatAndHowLongItTook) {
    pad.screen = AnswerScreen::Duel;
    pad.player = [] { return std::string("Bea"); };
    // Time is set by hand on both sides of Ask, so the expected duration is exact: 12.345 - 10 =
    // 2.345 seconds, which is 2345 milliseconds.
    engine::Time::unscaledTime = 10;
    Ask(QuestionMode::Input, 4);
    engine::Time::unscaledTime = 12.345;
    Keys({"9", "9", "9", "9", "10"});
    // ASSERT rather than EXPECT, because events[0] below must not be read from an empty list.
    ASSERT_EQ(events.size(), 1u);
    const AnswerEvent& e = events[0];
    EXPECT_EQ(e.screen, AnswerScreen::Duel);
    EXPECT_EQ(e.player, "Bea");
    EXPECT_EQ(e.mode, QuestionMode::Input);
    EXPECT_EQ(e.level, 4);
    EXPECT_EQ(e.form, question.Form());
    EXPECT_GE(e.form, 6);
    EXPECT_EQ(e.operands, question.Operands());
    EXPECT_FALSE(e.operands.empty());
    EXPECT_EQ(e.question, question.Question());
    EXPECT_EQ(e.expected, question.Answer());
    EXPECT_EQ(e.given, "9999");
    EXPECT_FALSE(e.correct);
    EXPECT_EQ(e.milliseconds, 2345);
}

TEST_F(AnswerPadTest, OptionAnswersAreRecordedAsTheWordsOrLabelsShown) {
    Ask(QuestionMode::TrueFalse);
    // With two options, 1 minus the right index is the wrong one: 0 gives 1 and 1 gives 0. Option
    // 0 is recorded as "true" and option 1 as "false".
    pad.Option(1 - question.AnswerIndex());
    EXPECT_EQ(events.back().expected, question.AnswerIndex() == 0 ? "true" : "false");
    EXPECT_EQ(events.back().given, question.AnswerIndex() == 0 ? "false" : "true");
    EXPECT_FALSE(events.back().correct);

    Ask(QuestionMode::BiggerSmaller);
    pad.Option(question.AnswerIndex());
    // The order of the words must match the option indexes 0, 1 and 2, since the right index looks
    // up the expected word.
    const char* words[] = {"bigger", "equal", "smaller"};
    EXPECT_EQ(events.back().given, words[question.AnswerIndex()]);
    EXPECT_TRUE(events.back().correct);

    Ask(QuestionMode::Choice);
    // Takes the option after the right one and wraps at the end, so a right index of 3 gives 0 and
    // the result always differs from the right one.
    const int wrong = (question.AnswerIndex() + 1) % 4;
    pad.Option(wrong);
    const std::string labels[] = {question.ChoiceAnswer1(), question.ChoiceAnswer2(), question.ChoiceAnswer3(),
                                  question.ChoiceAnswer4()};
    EXPECT_EQ(events.back().given, labels[wrong]);
    EXPECT_EQ(events.back().expected, question.Answer());
    EXPECT_EQ(pad.panels.textA->text(), question.ChoiceAnswer1());
}

TEST_F(AnswerPadTest, ResetShowsOnlyTheModesPanelAndBlankChoices) {
    // The same pad passes through the modes in turn, so each Reset must also hide the panel that
    // the mode before it had shown.
    for (QuestionMode mode : kQuestionModes) {
        pad.Reset(mode);
        EXPECT_EQ(pad.panels.panelChoice->activeSelf(), mode == QuestionMode::Choice);
        EXPECT_EQ(pad.panels.panelInput->activeSelf(), IsTyped(mode));
        EXPECT_EQ(pad.panels.panelTrueFalse->activeSelf(), mode == QuestionMode::TrueFalse);
        EXPECT_EQ(pad.panels.panelBigger->activeSelf(), mode == QuestionMode::BiggerSmaller);
    }
    // Nothing to read on the buttons before the first question, and no answer taken.
    for (engine::Text* choice : {pad.panels.textA, pad.panels.textB, pad.panels.textC, pad.panels.textD})
        EXPECT_EQ(choice->text(), "");
    // Reset has run but Show has not, so there is no question that this option could answer.
    pad.Option(0);
    EXPECT_TRUE(events.empty());
}

TEST_F(AnswerPadTest, MemorizeHidesTheNumberAtTheFirstDigitAndShowsItAgainOnlyWhereAsked) {
    for (bool again : {false, true}) {
        pad.showAgainAfterMiss = again;
        Ask(QuestionMode::Memorize);
        // The test fills the second line itself, so that the later check for an empty text proves
        // it was blanked rather than never set.
        other->SetText(question.Question());
        pad.Key("-1");
        EXPECT_EQ(pad.textQuestion->text(), question.Question()) << "a delete is not typing";
        pad.Key("5");
        EXPECT_EQ(pad.textQuestion->text(), "");
        EXPECT_EQ(other->text(), "") << "the other player's line loses it too";
        // Submits the lone 5 as a miss. Only with showAgainAfterMiss set does the number return to
        // textQuestion.
        Keys({"10"});
        EXPECT_EQ(pad.textQuestion->text(), again ? question.Question() : "");
        // A memorize question has no form and no operands: its event carries -1 and an empty list.
        EXPECT_EQ(events.back().form, -1);
        EXPECT_TRUE(events.back().operands.empty());
    }
}

TEST_F(AnswerPadTest, ALockedPlayerTypesAndAnswersNothing) {
    bool open = false;
    // Captures the flag by reference, so the test can unlock the pad later without replacing the
    // callback.
    pad.isOpen = [&open] { return open; };
    Ask(QuestionMode::Input);
    Keys({"1", "10"});
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(events.empty());
    open = true;
    // Exactly one event follows, so the keys pressed while locked were dropped and not kept for
    // later.
    Keys({"1", "10"});
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnswerPadTest, TheKeyboardTypesOnTheKeypadOnlyWhileNothingCoversIt) {
    Ask(QuestionMode::Input);
    // Each press is a frame of its own, and the shown text goes 4, 42, 4, 47.
    Press({"4"});
    Press({"2"});
    Press({"Backspace"});
    Press({"7"});
    EXPECT_EQ(Message(), "47");
    Press({"Return"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].given, "47");

    // After a submit the buffer is empty but the label still shows the old digits. A 5 that got
    // through would change the label, and a Return that got through would add an event, so the two
    // checks below cover both keys.
    cover->SetActive(true);
    Press({"5"});
    Press({"Return"});
    EXPECT_EQ(Message(), "47") << "the last answer's digits stay; nothing reached the pad";
    EXPECT_EQ(events.size(), 1u);
    cover->SetActive(false);

    // A mode without the keypad ignores the keys.
    Ask(QuestionMode::Choice);
    Press({"1"});
    Press({"Return"});
    EXPECT_EQ(events.size(), 1u);
}

} // namespace
} // namespace kalova::ui
