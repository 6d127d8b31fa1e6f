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

// The row texts a device shows once its ranking has settled.
void ExpectRanking(MatchTable& table, const std::vector<std::string>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) table.UntilAll("text " + Row(int(i)) + " " + Quote(rows[i]), 5);
}

TEST(Match, ThreePlayersToThreePoints) {
    MatchTable table({"Ann", "Budi", "Citra"});
    table.OpenLobby();
    table.Settings(kChoice, 2, 3);
    table.StartMatch();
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

    table.Answer(2, true);
    table.UntilQuestion(4);
    table.Answer(1, true);
    table.UntilQuestion(5);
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
    table.OpenLobby();
    table.Settings(kChoice, 0, 1);
    table.StartMatch();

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
    table.OpenLobby();
    table.Settings(kChoice, 0, 5);
    table.StartMatch();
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
    table.OpenLobby();
    table.Settings(kChoice, 0, 3);
    table.StartMatch();
    table.Answer(0, true);
    table.UntilQuestion(2);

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
    for (const char* row : {"1) Ann [0]", "2) Budi [0]", "3) Citra [0]"})
        table.UntilAll("text " + Row(row[0] - '1') + " " + Quote(row), 5);
    table.Answer(1, true);
    table.UntilAll("text textMessage " + Quote("Budi Correct!"), 5);
}

// The player of a dead process stays in the match, away, until its device
// comes back; the match goes on without waiting for it.
TEST(Match, APlayerWhoseProcessDiesDoesNotStallTheMatch) {
    MatchTable table({"Ann", "Budi", "Citra"});
    table.OpenLobby();
    table.Settings(kChoice, 0, 2);
    table.StartMatch();

    table.Answer(0, false);
    table.Answer(1, false);
    table.Kill(2);
    // The host learns of the loss within the transport's time-out; then everybody left has missed.
    table.UntilQuestion(2, 20);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(table[i].Send("until text " + Row(2) + " " + Quote("3) Citra [0] (away)") + " 5"), "ok")
            << table.Name(i);
    table.Answer(1, true);
    table.UntilQuestion(3);
    table.Answer(0, true);
    table.UntilQuestion(4);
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
    table.OpenLobby();
    table.Settings(kChoice, 0, 5);
    table.StartMatch();
    table.Answer(2, true);
    table.UntilQuestion(2);
    table.Answer(1, true);
    table.UntilQuestion(3);

    // The line at a place of a device's ranking, once it reads so (the ranking follows the network a few
    // frames late); every device orders by points, then by seat.
    auto ranked = [&](size_t device, int place, const std::string& line, double timeout = 10) {
        return table[device].Send("until text " + Row(place - 1) + " " + Quote(line) + " " + std::to_string(timeout)) ==
               "ok";
    };
    auto rankedEverywhere = [&](int place, const std::string& line) {
        bool all = true;
        for (size_t i = 0; i < table.size(); ++i) all &= ranked(i, place, line);
        return all;
    };
    table.Kill(2);
    table.Answer(0, false);
    table.Answer(1, false);
    table.UntilQuestion(4, 20); // once the host has noticed, the two left decide the question
    EXPECT_TRUE(ranked(0, 2, "2) Citra [1] (away)"));

    table.Restart(2);
    EXPECT_EQ(table[2].Send("until scene MultiPlayScene 10"), "ok");
    EXPECT_TRUE(ranked(2, 2, "2) Citra [1]")) << "back with its point";
    EXPECT_TRUE(rankedEverywhere(2, "2) Citra [1]")) << "and no longer away anywhere";
    EXPECT_EQ(table[2].Send("until hidden panelCountdown 10"), "ok");
    table.Answer(2, true);
    table.UntilAll("text textMessage " + Quote("Citra Correct!"), 10);

    // The network of Budi's device goes silent for longer than the host waits, then comes back.
    table.Freeze(1, true);
    EXPECT_TRUE(ranked(0, 2, "2) Budi [1] (away)", 20));
    table.Freeze(1, false);
    EXPECT_EQ(table[1].Send("until text statusInfo Connecting... 15"), "ok");
    EXPECT_EQ(table[1].Send("until text statusInfo Client 15"), "ok");
    EXPECT_TRUE(ranked(0, 1, "1) Citra [2]"));
    EXPECT_TRUE(ranked(1, 2, "2) Budi [1]")) << "back with its point";
    EXPECT_TRUE(rankedEverywhere(2, "2) Budi [1]"));
    EXPECT_TRUE(rankedEverywhere(3, "3) Ann [0]"));
}

// The host's game ends mid-match (SIGTERM, as the window's close or a logout ends it): every device says
// so at once, keeps its score and ranking, takes no answer, and offers the way back.
TEST(Match, AHostClosedMidMatchIsToldOnEveryDeviceAtOnce) {
    MatchTable table({"Ann", "Budi", "Citra"});
    table.OpenLobby();
    table.Settings(kChoice, 0, 3);
    table.StartMatch();
    table.Answer(1, true);
    table.UntilQuestion(2);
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
    table.OpenLobby();
    table.Settings(kChoice, 0, 3);
    table.StartMatch();
    table.Answer(1, true);
    table.UntilQuestion(2);
    table.Freeze(0, true);
    EXPECT_EQ(table[1].Send("until visible panelHostLeft 20"), "err timeout") << "not before its time";
    EXPECT_EQ(table[1].Send("until visible panelHostLeft 30"), "ok");
    EXPECT_EQ(table[1].Value("text textHostLeftTitle"), "The host is not answering");
    EXPECT_EQ(table[1].Value("text textScore"), "1/3");
    EXPECT_EQ(table[1].Value("text " + Row(0)), "1) Budi [1]");
    table.Freeze(0, false);
    EXPECT_EQ(table[1].Send("until hidden panelHostLeft 30"), "ok");
    EXPECT_EQ(table[1].Send("until text statusInfo Client 10"), "ok");
    EXPECT_EQ(table[1].Send("until text " + Row(0) + " " + Quote("1) Budi [1]") + " 10"), "ok");
}

TEST(Match, AHostRestartedMidMatchPicksItUpAndTheDevicesComeBackWithTheirPoints) {
    MatchTable table({"Ann", "Budi", "Citra"});
    table.OpenLobby();
    table.Settings(kChoice, 0, 3);
    table.StartMatch();
    table.Answer(1, true);
    table.UntilQuestion(2);
    table.Answer(2, true);
    table.UntilQuestion(3);
    table.Answer(0, true);
    table.UntilQuestion(4);

    // Each device orders the ranking itself from the host's scores: equal points by seat, so with a point
    // each every device must show Ann, Budi, Citra in that order, places and all.
    auto ranked = [&](size_t device, int place, const std::string& line) {
        return table[device].Until("text " + Row(place - 1),
                                   [&](const std::string& a) { return a == "ok " + Quote(line); });
    };
    table.RestartHost();
    // Straight back into the match, the other two away until their devices find the host again.
    EXPECT_EQ(table.Host().Send("until scene MultiPlayScene 10"), "ok");
    EXPECT_TRUE(ranked(0, 2, "2) Budi [1] (away)"));
    for (size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i].Send("until text statusInfo Client 30"), "ok");
    table.UntilQuestion(5, 20);
    for (size_t i = 0; i < table.size(); ++i)
        for (const auto& [place, line] : {std::pair{1, "1) Ann [1]"}, {2, "2) Budi [1]"}, {3, "3) Citra [1]"}})
            EXPECT_TRUE(ranked(i, place, line)) << table.Name(i) << " does not rank " << line << ", here";

    // The match goes on from there to its end.
    table.Answer(1, true);
    table.UntilQuestion(6);
    table.Answer(1, true);
    table.UntilAll("visible panelFinish", 10);
    EXPECT_EQ(table.Host().Send("until text textFinishTitle " + Quote("[Budi Win]") + " 5"), "ok");
}

} // namespace
} // namespace kalova::testing
