// The match screen as the host of a match, against wire peers that send their
// answers exactly when a test wants: one point per question however the
// answers meet, the lock-out rules, players who vanish, pausing the host.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include "engine/Time.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/report/MatchReportFiles.h"
#include "state/LaunchSettings.h"
#include "tests/multi_play/MatchScreen.h"

namespace matchtest {
namespace {

// Here the device is the host and plays as Ann; peer 0 is Budi and peer 1 is Citra. Answers are
// sent through a peer's own player, and results are read both on the device's screen and in the
// peers' copies.
class DeviceHosts : public MatchScreen {
protected:
    // Everyone's points as one peer sees them.
    int TotalPoints(const WirePeer& peer) const {
        // Summed from the scores that were replicated to this peer, so the tests using it cover
        // delivery as well as the host's count.
        int total = 0;
        for (const auto& p : peer.players) total += p->info.playerScore.Get();
        return total;
    }
    // Taps the option of the open question that is (or is not) right.
    void AnswerOnDevice(bool right) {
        // The answer command gives the text and then the option's index. With index 0 the right
        // button is buttonTrue and the wrong one is 1 - 0, buttonFalse. There are two buttons in
        // the table, so this works for true/false questions alone.
        std::string answer = Value("answer");
        int index = std::stoi(answer.substr(answer.find(' ') + 1));
        const char* trueFalse[] = {"buttonTrue", "buttonFalse"};
        Ok(std::string("tap ") + trueFalse[right ? index : 1 - index]);
    }
    const WireBoard& Board(int peer) const { return peers[size_t(peer)]->board->board; }
    // The player object that belongs to the peer itself, the one it sends scores, misses and the
    // way back through.
    WirePlayer& Own(int peer) { return peers[size_t(peer)]->Own()->player; }
};

TEST_F(DeviceHosts, RightAnswersMeetingOnOneQuestionScoreOnePointAndLeaveTheNextOneOpen) {
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    ASSERT_EQ(Board(0).questions.size(), 1u) << "the first question reached the peer";
    ASSERT_EQ(Board(1).questions.size(), 1u);

    // No frame runs between the two sends, so both answers are on their way while the same
    // question is open.
    Own(0).SendScore();
    Own(1).SendScore();
    Frames(0.2);
    EXPECT_EQ(Board(0).announced, std::vector<std::string>{"Budi"});
    EXPECT_EQ(Board(1).announced, std::vector<std::string>{"Budi"});
    EXPECT_EQ(Value("text textMessage"), "Budi Correct!");

    // Citra's answer was late for the taken question and must not take the next one.
    Frames(0.6);
    EXPECT_EQ(Board(1).questions.size(), 2u) << "the next question follows the announcement";
    // A further wait: had Citra's late answer been kept for the second question, a third one would
    // have appeared by now.
    Frames(1.0);
    EXPECT_EQ(Board(1).questions.size(), 2u);
    EXPECT_EQ(TotalPoints(*peers[1]), 1);
    EXPECT_EQ(peers[1]->Named("Budi")->info.playerScore.Get(), 1);
    EXPECT_EQ(Value("text textScore"), "0/3") << "the device's own line counts only its own points";
}

TEST_F(DeviceHosts, TheHostsOwnRightAnswerScoresOnceAndIsAnnouncedToAll) {
    HostOnDevice(1);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 3);
    // True/false mode is needed because AnswerOnDevice knows only those two buttons.
    AnswerOnDevice(true);
    EXPECT_EQ(Do("answer"), "err none") << "nothing is open to this device any more";
    // Both buttons are tapped, so one of them is bound to be right; neither may add a point or a
    // second announcement.
    Ok("tap buttonTrue");
    Ok("tap buttonFalse");
    Frames(0.2);
    EXPECT_EQ(TotalPoints(*peers[0]), 1);
    EXPECT_EQ(Value("text textScore"), "1/3");
    EXPECT_EQ(Board(0).announced, std::vector<std::string>{"Ann"});
}

TEST_F(DeviceHosts, WhenEveryPlayerMissedTheNextQuestionComesWithoutAPoint) {
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 3);
    // Gives Budi a point first, so that the ranking has a definite leader and the later total of 1
    // shows that the misses added nothing.
    Own(0).SendScore();
    Frames(0.8);
    EXPECT_EQ(Rank(0), "1) Budi [1]") << "the ranking is sorted after the message clears";
    ASSERT_EQ(Board(0).questions.size(), 2u);

    AnswerOnDevice(false);
    Own(1).SendMiss();
    Frames(0.1);
    EXPECT_EQ(Value("text textMessage"), "Incorrect!");
    // Two of three players have missed. The question has to stay open until the last one has
    // answered.
    EXPECT_EQ(Board(0).questions.size(), 2u) << "Budi may still answer";
    EXPECT_EQ(Rank(0), "1) Budi [1]");
    EXPECT_EQ(Rank(1), "2) Ann [0] X");
    EXPECT_EQ(Rank(2), "3) Citra [0] X");

    Own(0).SendMiss();
    // Shorter than the wait after a right answer: a question that everybody missed is followed by
    // the next without that pause.
    Frames(0.2);
    EXPECT_EQ(Board(0).questions.size(), 3u);
    EXPECT_EQ(Value("text textQuestionNo"), "Question: 3");
    EXPECT_EQ(TotalPoints(*peers[0]), 1) << "nobody scores a question everybody missed";
    EXPECT_EQ(Rank(1), "2) Ann [0]") << "the marks are cleared for the new question";
    EXPECT_NE(Do("answer"), "err none") << "and the device may answer it";
}

TEST_F(DeviceHosts, APlayerWhoseDeviceVanishesDoesNotHoldTheMatch) {
    // Sets how long a silent peer is kept. The waits below are chosen around it: 0.5 s is within
    // the 2 s, and 0.5 + 2.5 s is past it.
    network.SetTimeout(2.0);
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 1);
    Kill(*peers[1]);
    AnswerOnDevice(false);
    Own(0).SendMiss();
    Frames(0.5);
    EXPECT_EQ(Board(0).questions.size(), 1u) << "Citra could still be answering";

    Frames(2.5);
    EXPECT_EQ(Board(0).questions.size(), 2u) << "once Citra is gone, everybody left has missed";
    EXPECT_EQ(Do("text rankRow2"), "err no rankRow2") << "her row is gone";

    // The win score is 1, so this single point ends the match.
    Own(0).SendScore();
    Frames(0.3);
    EXPECT_EQ(Value("visible panelFinish"), "true");
    EXPECT_EQ(Value("text textFinishTitle"), "[Budi Win]");
    EXPECT_EQ(Board(0).gameOvers.size(), 1u);
}

TEST_F(DeviceHosts, PausingTheHostPausesOnlyItsScreen) {
    HostOnDevice(1);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 3);
    Ok("key Escape");
    EXPECT_EQ(Value("visible panelPaused"), "true");
    EXPECT_EQ(Value("state timeScale"), "0");

    // Budi scores while the device's time scale is 0. The second question still goes out, so the
    // host's rules must not depend on scaled time.
    Own(0).SendScore();
    Frames(1.0);
    EXPECT_EQ(Board(0).questions.size(), 2u) << "the match goes on for the others";
    EXPECT_EQ(Value("text textMessage"), "Budi Correct!") << "a paused screen keeps its message";

    Ok("tap buttonPausedNo");
    EXPECT_EQ(Value("state timeScale"), "1");
    // The message's clearing time runs again only after the pause ends, and 0.6 s is then enough
    // for it.
    Frames(0.6);
    EXPECT_EQ(Value("text textMessage"), "");
}

TEST_F(DeviceHosts, AnyPlayerEndsTheMatchForAllAndTheNextOneStartsFresh) {
    HostOnDevice(1);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 3);
    // A point to carry over by mistake: the second match must show Budi at 0.
    Own(0).SendScore();
    Frames(0.8);
    Own(0).SendBack();
    Frames(0.5);
    EXPECT_EQ(Value("scene"), kLobbyScene);
    EXPECT_EQ(peers[0]->scene, kLobbyScene);
    // This list is static and outlives the scene, so players left in it would turn up in the next
    // match.
    EXPECT_TRUE(kalova::MultiPlayScript::sGamePlayer.empty());
    EXPECT_EQ(engine::Time::timeScale, 1);

    StartMatch(kalova::QuestionMode::TrueFalse, 0, 3);
    EXPECT_EQ(Value("text textQuestionNo"), "Question: 1");
    EXPECT_EQ(Rank(0), "1) Ann [0]");
    EXPECT_EQ(Rank(1), "2) Budi [0]") << "fresh players, the same names";
}

// With more players than the ranking's six lines, it shows the best five and
// this device's own place, and tells how many more there are.
TEST_F(DeviceHosts, ALongRankingShowsTheBestFiveAndTheOwnPlace) {
    // Set before hosting, so that the lobby has room for seven peers besides the device.
    device.Settings().lobby.maxPlayers = 8;
    HostOnDevice(7);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 10);
    ASSERT_EQ(Value("visible rankRow7"), "false") << "a row for every player, the eighth not shown";
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Value("visible rankRow" + std::to_string(r)), "true") << r;
    EXPECT_EQ(Value("visible rankRow6"), "false");
    // Eight players less the six lines shown leaves 2.
    EXPECT_EQ(Value("text textRankMore"), "+2 more");

    // Six others score: the device's own place (seventh) replaces the sixth line.
    for (int peer = 0; peer < 6; ++peer) {
        Own(peer).SendScore();
        // Time for the next question to open; a point sent sooner would meet a question already
        // taken and be ignored.
        Frames(0.8);
    }
    // Rows count from 0. Rows 0 to 4 and row 6 make up the six lines, so rows 5 and 7 are hidden
    // and the count stays at +2.
    EXPECT_EQ(Value("text rankRow6"), "7) Ann [0]");
    EXPECT_EQ(Value("visible rankRow6"), "true");
    EXPECT_EQ(Value("visible rankRow5"), "false");
    EXPECT_EQ(Value("visible rankRow7"), "false");
    EXPECT_EQ(Value("text textRankMore"), "+2 more");
}

// The host keeps the teacher's report of a finished match in its profile's folder.
TEST_F(DeviceHosts, AFinishedMatchLeavesItsReportInTheDataFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kalova-host-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    // Set before the match is hosted, so that the report goes to this folder.
    kalova::LaunchSettings::Current().dataFolder = folder.string();
    HostOnDevice(1);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 1);
    AnswerOnDevice(false);
    Own(0).SendScore();
    Frames(0.3);
    ASSERT_EQ(Value("text textFinishTitle"), "[Budi Win]");
    std::vector<std::string> pages = kalova::LatestMatchReports(folder.string(), 5);
    ASSERT_EQ(pages.size(), 1u);
    // The listed page and the table share a name and differ in extension, so the CSV is found from
    // the page's path.
    std::ifstream csv(std::filesystem::path(pages[0]).replace_extension(".csv"));
    std::stringstream text;
    text << csv.rdbuf();
    // The leading newline ties the match to the start of a row, so "Ann" inside another field
    // would not do.
    EXPECT_NE(text.str().find("\nAnn,1,"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(",no,"), std::string::npos) << "Ann's miss";
    EXPECT_NE(text.str().find(",yes,"), std::string::npos) << "Budi's point";
    // These settings are shared by the whole process; left set, later tests would use a folder
    // that no longer exists.
    kalova::LaunchSettings::Current().dataFolder.clear();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace matchtest
