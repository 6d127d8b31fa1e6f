// The match screen as a client of a host built from the wire tables: what it
// shows of the host's questions and calls, what it sends back, and the
// payment it accepts.
#include <gtest/gtest.h>
#include "engine/PreferenceStore.h"
#include "state/AnswerEvent.h"
#include "state/GameController.h"
#include "tests/multi_play/MatchScreen.h"

namespace matchtest {
namespace {

// Here the device is the client and hostPeer plays the host, so a test can look at both ends: the
// screen through commands, and what reached the host through the peer's objects.
class DeviceJoins : public MatchScreen {
protected:
    // The host's copy of this device's player, found by name. Its scores and misses count the
    // answers that arrived, whatever the device shows.
    WirePlayer& DevicePlayerOnHost() { return hostPeer->Named("Budi")->player; }
    int StoredCoins() { return engine::PreferenceStore::Current().GetInt("userCoin"); }
};

TEST_F(DeviceJoins, AQuestionAndAnAnnouncementReachTheScreen) {
    HostOnPeer(1);
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    AskFromPeer("7 + 5", 1);
    EXPECT_EQ(Value("text textQuestion"), "7 + 5");
    EXPECT_EQ(Value("text textQuestionNo"), "Question: 1");
    EXPECT_EQ(Do("answer"), "err hidden") << "a client is not told the answer while the question is open";

    hostPeer->board->board.SendAnnounce("Ann", "Ann");
    Frames(0.1);
    EXPECT_EQ(Value("text textMessage"), "Ann Correct!");
    EXPECT_EQ(Value("sound"), "Sounds/SoundCling");
    EXPECT_EQ(Do("answer"), "err none") << "a question somebody took is closed here too";
    Ok("tap buttonC");
    Frames(0.6);
    EXPECT_TRUE(DevicePlayerOnHost().answers.empty());
    EXPECT_EQ(Value("text textMessage"), "");
}

TEST_F(DeviceJoins, TheDevicesOwnAnswersArePublishedUnderItsPlayersName) {
    std::vector<kalova::AnswerEvent> events;
    kalova::AnswerEvents::Subscribe([&events](const kalova::AnswerEvent& e) { events.push_back(e); });
    HostOnPeer();
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    AskFromPeer("2 + 2", 1, 3);
    Ok("tap buttonA");
    Ok("tap buttonB"); // locked by the first answer: not an answer
    Frames(0.1);
    EXPECT_TRUE(events.empty()) << "the answer is not known here before the host closes the question";
    hostPeer->board->board.SendWrong("Budi");
    hostPeer->board->board.SendClosed(1, "4", 1);
    Frames(0.1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].screen, kalova::AnswerScreen::Multi);
    EXPECT_EQ(events[0].player, "Budi");
    EXPECT_EQ(events[0].question, "2 + 2");
    EXPECT_EQ(events[0].expected, "4");
    EXPECT_EQ(events[0].given, "");
    EXPECT_FALSE(events[0].correct);
    EXPECT_EQ(events[0].form, 3) << "the form the host sent with the question";
}

TEST_F(DeviceJoins, TheDeviceSendsOneAnswerPerQuestionUntilTheNextQuestionArrives) {
    HostOnPeer();
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    AskFromPeer("2 + 2", 1);
    Ok("tap buttonB");
    Ok("tap buttonB");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().answers, std::vector<std::string>{"1 1"}) << "what was tapped, for question 1";

    // The close comes before the new question; the old question stays closed.
    hostPeer->board->board.SendClosed(1, "4", 1);
    Frames(0.1);
    Ok("tap buttonB");
    Ok("tap buttonA");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().answers.size(), 1u);

    AskFromPeer("3 + 3", 2);
    Ok("tap buttonD");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().answers.back(), "2 3");
    EXPECT_EQ(Value("text textMessage"), "") << "only the host says whether it was right";
    hostPeer->board->board.SendWrong("Ann");
    Frames(0.1);
    EXPECT_EQ(Value("text textMessage"), "") << "another player's miss";
    hostPeer->board->board.SendWrong("Budi");
    Frames(0.1);
    EXPECT_EQ(Value("text textMessage"), "Incorrect!");
    EXPECT_EQ(Value("sound"), "Sounds/SoundError");
}

TEST_F(DeviceJoins, ADeviceThatLoadsLateShowsTheQuestionAlreadyAsked) {
    HostOnPeer();
    kalova::GameController::intMode = kalova::QuestionMode::Input;
    hostPeer->session.ServerChangeScene(kPlayScene);
    hostPeer->EndFrame();
    hostPeer->board->board.Ask("12 + 30", 4);
    Frames(3.5);
    EXPECT_EQ(Value("text textQuestion"), "12 + 30");
    EXPECT_EQ(Value("text textQuestionNo"), "Question: 4") << "the host's number, not a count of this device's";
    Ok("key 4");
    Ok("key 2");
    Ok("key Return");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().answers, std::vector<std::string>{"4 '42'"});
}

TEST_F(DeviceJoins, OnlyTheWinnersDeviceIsPaidAndOnlyWhatAMatchCanPay) {
    struct Case {
        const char* winner;
        int coins;
        int paid;
    } cases[] = {{"Budi", 10, 10}, {"Budi", 64, 64}, {"Budi", 9, 0}, {"Budi", 65, 0}, {"Budi", -5, 0}, {"Ann", 30, 0}};
    HostOnPeer();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.winner) + " " + std::to_string(c.coins));
        StartMatch(kalova::QuestionMode::Choice, 9, 3);
        Ok("set-pref-int userCoin 100");
        hostPeer->board->board.SendGameOver(c.winner, c.winner, 3, c.coins);
        // The sessions serviced, no frame run: the finish is up, its coins wait for the frame that shows it.
        for (int tick = 0; tick < 3 && Value("visible panelFinish") != "true"; ++tick) Tick();
        EXPECT_EQ(Value("text textFinishTitle"), std::string("[") + c.winner + " Win]");
        EXPECT_EQ(StoredCoins(), 100);
        Frames(0.2);
        EXPECT_EQ(StoredCoins(), 100 + c.paid);
        hostPeer->session.ServerReturnToLobby();
        Frames(0.5);
    }
    // Taken back to the lobby before a frame showed the finish, the winner is paid all the same.
    StartMatch(kalova::QuestionMode::Choice, 9, 3);
    Ok("set-pref-int userCoin 100");
    hostPeer->board->board.SendGameOver("Budi", "Budi", 3, 20);
    hostPeer->session.ServerReturnToLobby();
    Frames(0.5);
    EXPECT_EQ(Value("scene"), kLobbyScene);
    EXPECT_EQ(StoredCoins(), 120);
}

TEST_F(DeviceJoins, TheRankingFollowsTheHostsScoresAtOnceWithoutAnAnnouncement) {
    HostOnPeer(2);
    StartMatch(kalova::QuestionMode::Choice, 0, 5);
    ASSERT_EQ(Rank(0), "1) Ann [0]");
    // Scores a device meets as it rejoins, or as a restarted host sends them: no point is announced.
    hostPeer->Named("Citra")->info.playerScore.Set(3);
    hostPeer->Named("Ann")->info.playerScore.Set(1);
    hostPeer->Named("Budi")->info.playerRank.Set(1); // a stale place the host once sent counts for nothing
    Frames(0.2);
    EXPECT_EQ(Rank(0), "1) Citra [3]");
    EXPECT_EQ(Rank(1), "2) Ann [1]");
    EXPECT_EQ(Rank(2), "3) Budi [0]");
}

TEST_F(DeviceJoins, AFinishListShowsTheBestThreeWithTheWinnersLastPoint) {
    HostOnPeer(3);
    StartMatch(kalova::QuestionMode::Choice, 0, 5);
    // Budi's replicated score is left unset, so the 5 in the list can come only from the call.
    // Dewi, with 1 point, is fourth and must not appear.
    hostPeer->Named("Ann")->info.playerScore.Set(2);
    hostPeer->Named("Citra")->info.playerScore.Set(3);
    hostPeer->Named("Dewi")->info.playerScore.Set(1);
    Frames(0.2);
    // The winner's fifth point travels in the call itself.
    hostPeer->board->board.SendGameOver("Budi", "Budi", 5, 20);
    Frames(0.1);
    EXPECT_EQ(Value("text textFinishMessage"), "Player Rank:<br>1) Budi [5]<br>2) Citra [3]<br>3) Ann [2]<br>");
    EXPECT_EQ(Value("sound"), "Sounds/SoundWin");
}

} // namespace
} // namespace matchtest
