// Whole matches between game processes on loopback, one process per device,
// from the lobby to the finish and back.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/e2e/match/MatchTable.h"

namespace kalova::testing {
namespace {

constexpr int kChoice = 0;

std::string Row(int i) { return "rankRow" + std::to_string(i); }
// The ranking row meant to show `line`: "2) Citra [1]" is the second.
std::string RowOf(const std::string& line) { return Row(line[0] - '1'); }

// Each device orders the ranking itself from the host's scores, a few frames after they arrive, so a place
// is read once it reads so: every line in its place on every device still playing.
void ExpectRanking(MatchTable& table, const std::vector<std::string>& lines, double timeout = 10) {
    for (const auto& line : lines) table.UntilAll("text " + RowOf(line) + " " + Quote(line), timeout);
}
// Whether one device shows `line` in its place within `timeout` seconds.
bool Ranks(GameProcess& device, const std::string& line, double timeout = 10) {
    return device.Send("until text " + RowOf(line) + " " + Quote(line) + " " + std::to_string(timeout)) == "ok";
}

// Every device opens the lobby, the host sets a multiple-choice match up, and all reach its first question.
void Start(MatchTable& table, int level, int winScore) {
    table.OpenLobby();
    table.Settings(kChoice, level, winScore);
    table.StartMatch();
}
// From question `question` on, each of `scorers` in turn answers right and every device moves on.
void RightAnswers(MatchTable& table, std::initializer_list<size_t> scorers, int question = 1) {
    for (size_t device : scorers) {
        table.Answer(device, true);
        table.UntilQuestion(++question);
    }
}

TEST(Match, ThreePlayersToThreePoints) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 2, 3);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].Value("text textScore"), "0/3");

    // A right answer on a client is announced on every device and the match moves on.
    table.Answer(1, true);
    table.UntilAll("text textMessage " + Quote("Budi Correct!"), 5);
    table.UntilQuestion(2);
    ExpectRanking(table, {"1) Budi [1]", "2) Ann [0]", "3) Citra [0]"});
    EXPECT_EQ(table[1].Value("text textScore"), "1/3");

    // Two of three wrong: the question stays open for the third, and both carry the mark.
    table.Answer(0, false);
    table.Answer(2, false);
    table[0].Ok("until text textMessage Incorrect! 2");
    ExpectRanking(table, {"1) Budi [1]", "2) Ann [0] X", "3) Citra [0] X"});
    EXPECT_EQ(table[1].Value("text textQuestionNo"), "Question: 2");
    EXPECT_NE(table[1].Send("answer"), "err none") << "Budi may still answer";
    // All three wrong: the next question, nobody scores.
    table.Answer(1, false);
    table.UntilQuestion(3);
    ExpectRanking(table, {"1) Budi [1]", "2) Ann [0]", "3) Citra [0]"});

    RightAnswers(table, {2, 1}, 3);
    table.Answer(1, true);

    table.UntilAll("visible panelFinish", 5);
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table.Name(i));
        EXPECT_EQ(table[i].Value("text textFinishTitle"), "[Budi Win]");
        EXPECT_EQ(table[i].Value("text textFinishMessage"),
                  "Player Rank:<br>1) Budi [3]<br>2) Citra [1]<br>3) Ann [0]<br>");
        EXPECT_EQ(table[i].Value("sound"), "Sounds/SoundWin");
    }
    // Only the winner's device is paid, within what level 3 pays.
    int paid = std::stoi(table[1].Value("pref-int userCoin"));
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 5 * 2 + 19);
    EXPECT_EQ(table[0].Value("pref-int userCoin"), "0");
    EXPECT_EQ(table[2].Value("pref-int userCoin"), "0");
}

TEST(Match, AWinScoreOfOneEndsAtTheFirstRightAnswerAndAPausedDeviceStillHearsIt) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 1);

    // Ann pauses only her own screen.
    table[0].Ok("key Escape");
    EXPECT_EQ(table[0].Value("visible panelPaused"), "true");
    EXPECT_EQ(table[1].Value("state timeScale"), "1");

    table.Answer(2, true);
    table.UntilAll("visible panelFinish", 5);
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table.Name(i));
        EXPECT_EQ(table[i].Value("text textFinishTitle"), "[Citra Win]");
        EXPECT_EQ(table[i].Value("text textFinishMessage").rfind("Player Rank:<br>1) Citra [1]<br>", 0), 0u);
    }
    int paid = std::stoi(table[2].Value("pref-int userCoin"));
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 19);
    EXPECT_EQ(table[1].Value("pref-int userCoin"), "0");

    // The paused device keeps the announcement until it resumes.
    table[1].Ok("until text textMessage \"\" 3");
    EXPECT_EQ(table[0].Value("text textMessage"), "Citra Correct!");
    table[0].Ok("wait 1");
    EXPECT_EQ(table[0].Value("text textMessage"), "Citra Correct!");
    table[0].Ok("tap buttonPausedNo");
    EXPECT_EQ(table[0].Value("state timeScale"), "1");
    table[0].Ok("until text textMessage \"\" 3");
}

TEST(Match, TwoRightAnswersToOneQuestionScoreOnePoint) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 5);
    for (int question = 1; question <= 3; ++question) {
        SCOPED_TRACE(question);
        std::string budi = table.RightButton(1), citra = table.RightButton(2);
        table[1].Ok("tap " + budi);
        table[2].Ok("tap " + citra);
        table.UntilQuestion(question + 1);
    }
    table.UntilAll("text textMessage \"\"", 3);
    // Three questions, three points, however they fell between the two.
    int budi = std::stoi(table[1].Value("text textScore").substr(0, 1));
    int citra = std::stoi(table[2].Value("text textScore").substr(0, 1));
    EXPECT_EQ(budi + citra, 3);
    EXPECT_EQ(table[0].Value("text textScore"), "0/5");
    EXPECT_EQ(table[0].Value("text textQuestionNo"), "Question: 4") << "no answer took a question of its own";
}

TEST(Match, BackToTheLobbyFromAClientEndsTheMatchForAllAndTheRematchStartsFresh) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 3);
    RightAnswers(table, {0});

    table[2].Ok("key Escape");
    table[2].Ok("tap buttonPausedYes");
    table.UntilAll("scene MultiScene", 10);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].Value("state timeScale"), "1");

    table.StartMatch();
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table.Name(i));
        EXPECT_EQ(table[i].Value("text textScore"), "0/3");
    }
    // Fresh players with the lobby's names; equal scores rank by seat, alike on every device.
    ExpectRanking(table, {"1) Ann [0]", "2) Budi [0]", "3) Citra [0]"});
    table.Answer(1, true);
    table.UntilAll("text textMessage " + Quote("Budi Correct!"), 5);
}

// The player of a dead process stays in the match, away, until its device
// comes back; the match goes on without waiting for it.
TEST(Match, APlayerWhoseProcessDiesDoesNotStallTheMatch) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 2);

    table.Answer(0, false);
    table.Answer(1, false);
    table.Kill(2);
    // The host learns of the loss within the transport's time-out; then everybody left has missed.
    table.UntilQuestion(2, 20);
    ExpectRanking(table, {"3) Citra [0] (away)"});
    RightAnswers(table, {1, 0}, 2);
    table.Answer(1, true);
    table.UntilAll("visible panelFinish", 5);
    EXPECT_EQ(table[0].Value("text textFinishTitle"), "[Budi Win]");
    EXPECT_EQ(table[0].Value("text textFinishMessage"),
              "Player Rank:<br>1) Budi [2]<br>2) Ann [1]<br>3) Citra [0]<br>");
}

// A device killed in the match and started again on its profile joins the
// host as before and is back in the match with its points; one whose network
// goes silent comes back by itself once it is heard again. Meanwhile both
// show as away, and the match goes on without them.
TEST(Match, ADroppedDeviceComesBackWithItsPoints) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 5);
    RightAnswers(table, {2, 1});

    table.Kill(2);
    table.Answer(0, false);
    table.Answer(1, false);
    table.UntilQuestion(4, 20); // once the host has noticed, the two left decide the question
    EXPECT_TRUE(Ranks(table.Host(), "2) Citra [1] (away)"));

    table.Restart(2);
    EXPECT_EQ(table[2].Send("until scene MultiPlayScene 10"), "ok");
    EXPECT_TRUE(Ranks(table[2], "2) Citra [1]")) << "back with its point";
    ExpectRanking(table, {"2) Citra [1]"}); // and no longer away anywhere
    EXPECT_EQ(table[2].Send("until hidden panelCountdown 10"), "ok");
    table.Answer(2, true);
    table.UntilAll("text textMessage " + Quote("Citra Correct!"), 10);

    // The network of Budi's device goes silent for longer than the host waits, then comes back.
    table.Freeze(1, true);
    EXPECT_TRUE(Ranks(table.Host(), "2) Budi [1] (away)", 20));
    table.Freeze(1, false);
    EXPECT_EQ(table[1].Send("until text statusInfo Connecting... 15"), "ok");
    EXPECT_EQ(table[1].Send("until text statusInfo Client 15"), "ok");
    EXPECT_TRUE(Ranks(table[1], "2) Budi [1]")) << "back with its point";
    ExpectRanking(table, {"1) Citra [2]", "2) Budi [1]", "3) Ann [0]"});
}

// The host's game ends mid-match (SIGTERM, as the window's close or a logout ends it): every device says
// so at once, keeps its score and ranking, takes no answer, and offers the way back.
TEST(Match, AHostClosedMidMatchIsToldOnEveryDeviceAtOnce) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 3);
    RightAnswers(table, {1});
    EXPECT_EQ(table.Terminate(0), 0) << "the host ends as it does when its window closes";
    for (size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table.Name(i));
        // Sooner than any time-out: the host said it was closing.
        EXPECT_EQ(table[i].Send("until visible panelHostLeft 3"), "ok");
        EXPECT_EQ(table[i].Value("text textHostLeftTitle"), "The host has left");
        EXPECT_EQ(table[i].Value("text textScore"), i == 1 ? "1/3" : "0/3");
        EXPECT_EQ(table[i].Value("text " + Row(0)), "1) Budi [1]");
        EXPECT_EQ(table[i].Value("text " + Row(2)), "3) Citra [0]");
        EXPECT_EQ(table[i].Send("answer"), "err none") << "nothing is open to answer";
        EXPECT_EQ(table[i].Send("until visible panelHostLeft 2"), "ok") << "and it stays";
    }
    table[2].Ok("tap buttonHostLeftBack");
    EXPECT_EQ(table[2].Send("until scene MultiScene 5"), "ok");
    EXPECT_EQ(table[2].Send("until text statusInfo Offline 5"), "ok");
}

// A host that vanishes without a word (frozen, here) is declared not answering after thirty seconds; the
// devices keep trying, and when it is back within the two minutes they are back in the match.
TEST(Match, AVanishedHostIsDeclaredGoneAfterThirtySecondsAndTheMatchGoesOnWhenItIsBack) {
    MatchTable table({"Ann", "Budi"});
    Start(table, 0, 3);
    RightAnswers(table, {1});
    table.Freeze(0, true);
    EXPECT_EQ(table[1].Send("until visible panelHostLeft 20"), "err timeout") << "not before its time";
    EXPECT_EQ(table[1].Send("until visible panelHostLeft 30"), "ok");
    EXPECT_EQ(table[1].Value("text textHostLeftTitle"), "The host is not answering");
    EXPECT_EQ(table[1].Value("text textScore"), "1/3");
    EXPECT_EQ(table[1].Value("text " + Row(0)), "1) Budi [1]");
    table.Freeze(0, false);
    EXPECT_EQ(table[1].Send("until hidden panelHostLeft 30"), "ok");
    EXPECT_EQ(table[1].Send("until text statusInfo Client 10"), "ok");
    EXPECT_TRUE(Ranks(table[1], "1) Budi [1]"));
    EXPECT_TRUE(Ranks(table.Host(), "1) Budi [1]")) << "the host has its player back, no longer away";
}

TEST(Match, AHostRestartedMidMatchPicksItUpAndTheDevicesComeBackWithTheirPoints) {
    MatchTable table({"Ann", "Budi", "Citra"});
    Start(table, 0, 3);
    RightAnswers(table, {1, 2, 0});

    table.RestartHost();
    // Straight back into the match, the other two away until their devices find the host again.
    EXPECT_EQ(table.Host().Send("until scene MultiPlayScene 10"), "ok");
    EXPECT_TRUE(Ranks(table.Host(), "2) Budi [1] (away)"));
    for (size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i].Send("until text statusInfo Client 30"), "ok");
    table.UntilQuestion(5, 20);
    // Equal points rank by seat, so with a point each every device must show Ann, Budi, Citra in that order.
    ExpectRanking(table, {"1) Ann [1]", "2) Budi [1]", "3) Citra [1]"});

    // The match goes on from there to its end.
    RightAnswers(table, {1}, 5);
    table.Answer(1, true);
    table.UntilAll("visible panelFinish", 10);
    EXPECT_EQ(table.Host().Send("until text textFinishTitle " + Quote("[Budi Win]") + " 5"), "ok");
}

} // namespace
} // namespace kalova::testing
