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
    // The last argument is the place of the right option, counted from 0, so 2 is buttonC, tapped
    // below once the question is taken.
    AskFromPeer("7 + 5", "12", 2);
    EXPECT_EQ(Value("text textQuestion"), "7 + 5");
    EXPECT_EQ(Value("text textQuestionNo"), "Question: 1");
    EXPECT_EQ(Value("answer"), "12 2");

    hostPeer->board->board.SendAnnounce("Ann", "Ann");
    Frames(0.1);
    EXPECT_EQ(Value("text textMessage"), "Ann Correct!");
    EXPECT_EQ(Value("sound"), "Sounds/SoundCling");
    EXPECT_EQ(Do("answer"), "err none") << "a question somebody took is closed here too";
    // This would have been the right answer. The host's count staying at 0 shows that a closed
    // question sends nothing.
    Ok("tap buttonC");
    Frames(0.6);
    EXPECT_EQ(DevicePlayerOnHost().scores, 0);
    EXPECT_EQ(Value("text textMessage"), "");
}

TEST_F(DeviceJoins, TheDevicesOwnAnswersArePublishedUnderItsPlayersName) {
    std::vector<kalova::AnswerEvent> events;
    kalova::AnswerEvents::Subscribe([&events](const kalova::AnswerEvent& e) { events.push_back(e); });
    HostOnPeer();
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    AskFromPeer("2 + 2", "4", 1);
    Ok("tap buttonA");
    Ok("tap buttonB"); // locked by the miss: not an answer
    // Fatal, because the lines below read events[0].
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].screen, kalova::AnswerScreen::Multi);
    EXPECT_EQ(events[0].player, "Budi");
    EXPECT_EQ(events[0].question, "2 + 2");
    EXPECT_EQ(events[0].expected, "4");
    EXPECT_FALSE(events[0].correct);
    EXPECT_EQ(events[0].form, -1) << "a client gets the question as text and knows no form";
}

TEST_F(DeviceJoins, TheDeviceSendsOneAnswerPerQuestionUntilTheNextQuestionArrives) {
    HostOnPeer();
    StartMatch(kalova::QuestionMode::Choice, 0, 3);
    AskFromPeer("2 + 2", "4", 1);
    Ok("tap buttonB");
    Ok("tap buttonB");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().scores, 1) << "locked by its own right answer";

    // The reset call comes before the new question; the old question stays closed.
    hostPeer->board->board.SendReset();
    Frames(0.1);
    Ok("tap buttonB");
    Ok("tap buttonA");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().scores, 1);
    EXPECT_EQ(DevicePlayerOnHost().misses, 0);

    AskFromPeer("3 + 3", "6", 0);
    // Option 0 is buttonA, so D is a wrong answer; that it arrives as a miss shows the new
    // question has lifted the lock.
    Ok("tap buttonD");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().misses, 1);
    EXPECT_EQ(Value("text textMessage"), "Incorrect!");
    EXPECT_EQ(Value("sound"), "Sounds/SoundError");
}

TEST_F(DeviceJoins, ADeviceThatLoadsLateShowsTheQuestionAlreadyAsked) {
    HostOnPeer();
    // Set by hand because this test does not go through StartMatch: the host must ask before the
    // device has finished changing scene.
    kalova::GameController::intMode = kalova::QuestionMode::Input;
    hostPeer->session.ServerChangeScene(kPlayScene);
    hostPeer->EndFrame();
    hostPeer->board->board.Ask("12 + 30", "42", 0);
    // Long enough for the device to load the scene and then pick up a question that was sent
    // before it could show one.
    Frames(3.5);
    EXPECT_EQ(Value("text textQuestion"), "12 + 30");
    Ok("key 4");
    Ok("key 2");
    Ok("key Return");
    Frames(0.1);
    EXPECT_EQ(DevicePlayerOnHost().scores, 1);
}

// The coin amounts sit on both sides of each limit: 10 and 64 are paid, 9 and 65 are not. Ann's 30
// is a valid amount, refused because the winner is another player.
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
        // Reset in each pass so that payments do not add up: 10 coins must leave 110, and 64 must
        // leave 164.
        Ok("set-pref-int userCoin 100");
        hostPeer->board->board.SendGameOver(c.winner, c.winner, 3, c.coins);
        Frames(0.2);
        // The title is expected in every case, so a refused payment does not keep the match from
        // finishing.
        EXPECT_EQ(Value("text textFinishTitle"), std::string("[") + c.winner + " Win]");
        EXPECT_EQ(StoredCoins(), 100 + c.paid);
        // Back to the lobby, so that the next pass starts a new match.
        hostPeer->session.ServerReturnToLobby();
        Frames(0.5);
    }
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
