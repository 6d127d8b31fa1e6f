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

class DeviceHosts : public MatchScreen {
protected:
    // Everyone's points as one peer sees them.
    int TotalPoints(const WirePeer& peer) const {
        int total = 0;
        for (const auto& p : peer.players) total += p->info.playerScore.Get();
        return total;
    }
    // Taps the option of the open question that is (or is not) right.
    void AnswerOnDevice(bool right) {
        std::string answer = Value("answer");
        int index = std::stoi(answer.substr(answer.find(' ') + 1));
        const char* trueFalse[] = {"buttonTrue", "buttonFalse"};
        Ok(std::string("tap ") + trueFalse[right ? index : 1 - index]);
    }
    const WireBoard& Board(int peer) const { return peers[size_t(peer)]->board->board; }
    WirePlayer& Own(int peer) { return peers[size_t(peer)]->Own()->player; }
    // The option the host takes as right for the question it asked last.
    int RightOptionOnHost() { return kalova::MultiPlayScript::Instance->objQuestion.AnswerIndex(); }
    // A peer gives the right option, or a wrong one, for the question it was shown.
    void Right(int peer) { Own(peer).SendOption(Board(peer).questionNo.Get(), RightOptionOnHost()); }
    void Wrong(int peer) { Own(peer).SendOption(Board(peer).questionNo.Get(), (RightOptionOnHost() + 1) % 2); }
};

TEST_F(DeviceHosts, RightAnswersMeetingOnOneQuestionScoreOnePointAndLeaveTheNextOneOpen) {
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    ASSERT_EQ(Board(0).questions.size(), 1u) << "the first question reached the peer";
    ASSERT_EQ(Board(1).questions.size(), 1u);

    Right(0);
    Right(1);
    Frames(0.2);
    EXPECT_EQ(Board(0).announced, std::vector<std::string>{"Budi"});
    EXPECT_EQ(Board(1).announced, std::vector<std::string>{"Budi"});
    EXPECT_EQ(Value("text textMessage"), "Budi Correct!");

    // Citra's answer was late for the taken question and must not take the next one.
    Frames(0.6);
    EXPECT_EQ(Board(1).questions.size(), 2u) << "the next question follows the announcement";
    Frames(1.0);
    EXPECT_EQ(Board(1).questions.size(), 2u);
    EXPECT_EQ(TotalPoints(*peers[1]), 1);
    EXPECT_EQ(peers[1]->Named("Budi")->info.playerScore.Get(), 1);
    EXPECT_EQ(Value("text textScore"), "0/3") << "the device's own line counts only its own points";
}

TEST_F(DeviceHosts, APeerThatGivesAWrongAnswerOrAnswersAnotherQuestionScoresNothing) {
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    const int32_t asked = Board(0).questionNo.Get();
    ASSERT_EQ(asked, 1);
    const int right = RightOptionOnHost();
    Own(0).SendOption(asked + 1, right); // the right option, for a question not asked yet
    Own(0).SendOption(asked - 1, right); // and for one before it
    Own(1).SendTyped(asked, Value("answer").substr(0, Value("answer").find(' '))); // digits where options are asked
    Frames(0.2);
    EXPECT_EQ(TotalPoints(*peers[0]), 0);
    EXPECT_TRUE(Board(0).announced.empty());
    EXPECT_EQ(Do("answer").rfind("ok ", 0), 0u) << "the question is still open";

    Own(0).SendOption(asked, (right + 1) % 4);
    Own(0).SendOption(asked, right); // a second try at the same question
    Frames(0.2);
    EXPECT_EQ(TotalPoints(*peers[0]), 0) << "a wrong option locks the player out";
    EXPECT_EQ(Board(1).wrongs, std::vector<std::string>{"Budi"}) << "every device hears who missed";
    EXPECT_EQ(Rank(1), "2) Budi [0] X");
    EXPECT_TRUE(Board(0).closes.empty()) << "Citra and Ann may still answer";
}

TEST_F(DeviceHosts, NoPeerHearsTheAnswerBeforeTheQuestionIsClosed) {
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::Input, 0, 3);
    const std::string answer = Value("answer").substr(0, Value("answer").find(' '));
    const WireBoard& seen = Board(1);
    ASSERT_EQ(seen.questions.size(), 1u);
    for (const std::string* heard :
         {&seen.choice1.Get(), &seen.choice2.Get(), &seen.choice3.Get(), &seen.choice4.Get(), &seen.question.Get()})
        EXPECT_NE(*heard, answer);
    EXPECT_GE(seen.form.Get(), 0) << "the question comes with its form";
    Own(0).SendTyped(seen.questionNo.Get(), answer + "9");
    Frames(0.2);
    EXPECT_TRUE(seen.closes.empty()) << "a miss tells nobody the answer";

    Own(1).SendTyped(seen.questionNo.Get(), answer);
    Frames(0.2);
    EXPECT_EQ(seen.announced, std::vector<std::string>{"Citra"});
    EXPECT_EQ(seen.closes, std::vector<std::string>{"1 " + answer + " -1"}) << "told once the question is taken";
    EXPECT_EQ(peers[1]->Named("Citra")->info.playerScore.Get(), 1);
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
    Right(0);
    Frames(0.8);
    EXPECT_EQ(Rank(0), "1) Budi [1]") << "the ranking is sorted after the message clears";
    ASSERT_EQ(Board(0).questions.size(), 2u);

    AnswerOnDevice(false);
    Wrong(1);
    Frames(0.1);
    EXPECT_EQ(Value("text textMessage"), "Incorrect!");
    EXPECT_EQ(Board(0).questions.size(), 2u) << "Budi may still answer";
    EXPECT_EQ(Rank(0), "1) Budi [1]");
    EXPECT_EQ(Rank(1), "2) Ann [0] X");
    EXPECT_EQ(Rank(2), "3) Citra [0] X");

    Wrong(0);
    Frames(0.2);
    EXPECT_EQ(Board(0).questions.size(), 3u);
    EXPECT_EQ(Value("text textQuestionNo"), "Question: 3");
    EXPECT_EQ(TotalPoints(*peers[0]), 1) << "nobody scores a question everybody missed";
    EXPECT_EQ(Rank(1), "2) Ann [0]") << "the marks are cleared for the new question";
    EXPECT_NE(Do("answer"), "err none") << "and the device may answer it";
}

TEST_F(DeviceHosts, APlayerWhoseDeviceVanishesDoesNotHoldTheMatch) {
    network.SetTimeout(2.0);
    HostOnDevice(2);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 1);
    Kill(*peers[1]);
    AnswerOnDevice(false);
    Wrong(0);
    Frames(0.5);
    EXPECT_EQ(Board(0).questions.size(), 1u) << "Citra could still be answering";

    Frames(2.5);
    EXPECT_EQ(Board(0).questions.size(), 2u) << "once Citra is gone, everybody left has missed";
    EXPECT_EQ(Do("text rankRow2"), "err no rankRow2") << "her row is gone";

    Right(0);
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

    Right(0);
    Frames(1.0);
    EXPECT_EQ(Board(0).questions.size(), 2u) << "the match goes on for the others";
    EXPECT_EQ(Value("text textMessage"), "Budi Correct!") << "a paused screen keeps its message";

    Ok("tap buttonPausedNo");
    EXPECT_EQ(Value("state timeScale"), "1");
    Frames(0.6);
    EXPECT_EQ(Value("text textMessage"), "");
}

TEST_F(DeviceHosts, AnyPlayerEndsTheMatchForAllAndTheNextOneStartsFresh) {
    HostOnDevice(1);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 3);
    Right(0);
    Frames(0.8);
    Own(0).SendBack();
    Frames(0.5);
    EXPECT_EQ(Value("scene"), kLobbyScene);
    EXPECT_EQ(peers[0]->scene, kLobbyScene);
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
    device.Settings().lobby.maxPlayers = 8;
    HostOnDevice(7);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 10);
    ASSERT_EQ(Value("visible rankRow7"), "false") << "a row for every player, the eighth not shown";
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Value("visible rankRow" + std::to_string(r)), "true") << r;
    EXPECT_EQ(Value("visible rankRow6"), "false");
    EXPECT_EQ(Value("text textRankMore"), "+2 more");

    // Six others score: the device's own place (seventh) replaces the sixth line.
    for (int peer = 0; peer < 6; ++peer) {
        Right(peer);
        Frames(0.8);
    }
    EXPECT_EQ(Value("text rankRow6"), "7) Ann [0]");
    EXPECT_EQ(Value("visible rankRow6"), "true");
    EXPECT_EQ(Value("visible rankRow5"), "false");
    EXPECT_EQ(Value("visible rankRow7"), "false");
    EXPECT_EQ(Value("text textRankMore"), "+2 more");
}

// The host keeps the teacher's report of a finished match in its profile's folder, once the
// devices have been told of the finish: the writing never holds their last announcement back.
TEST_F(DeviceHosts, AFinishedMatchLeavesItsReportInTheDataFolder) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kalova-host-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    kalova::LaunchSettings::Current().dataFolder = folder.string();
    HostOnDevice(1);
    StartMatch(kalova::QuestionMode::TrueFalse, 0, 1);
    AnswerOnDevice(false);
    Right(0);
    // The sessions serviced, no frame run: the command is judged and its calls cross the network.
    for (int tick = 0; tick < 3 && Board(0).gameOvers.empty(); ++tick) Tick();
    ASSERT_EQ(Board(0).gameOvers.size(), 1u) << "the peer heard of the finish";
    EXPECT_EQ(Board(0).announced, std::vector<std::string>{"Budi"});
    EXPECT_TRUE(kalova::LatestMatchReports(folder.string(), 5).empty()) << "written after the finish went out";
    Frames(0.3);
    ASSERT_EQ(Value("text textFinishTitle"), "[Budi Win]");
    std::vector<std::string> pages = kalova::LatestMatchReports(folder.string(), 5);
    ASSERT_EQ(pages.size(), 1u);
    std::ifstream csv(std::filesystem::path(pages[0]).replace_extension(".csv"));
    std::stringstream text;
    text << csv.rdbuf();
    EXPECT_NE(text.str().find("\nAnn,1,"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(",no,"), std::string::npos) << "Ann's miss";
    EXPECT_NE(text.str().find(",yes,"), std::string::npos) << "Budi's point";
    kalova::LaunchSettings::Current().dataFolder.clear();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace matchtest
