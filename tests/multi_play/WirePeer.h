#pragma once
// A device built from the match's wire tables alone: classes with the names,
// fields, ids and owner rules of the match screen's networked classes, but
// none of the game's code. One of these plays against the real screen in the
// same process, as host or as client, so a test can send exactly the calls a
// remote device would, at exactly the moment it wants.
#include <memory>
#include <string>
#include <vector>
#include "net/LobbyPlayerBase.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"
#include "net/Session.h"

namespace matchtest {

inline const std::string kLobbyScene = "MenuScene";
inline const std::string kPlayScene = "MultiPlayScene";
inline constexpr uint32_t kBoardSceneId = 1;

// The lobby row of these tests: only the layer's slot and readiness.
class TestRow : public net::LobbyPlayerBase {
public:
    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
};

// "MultiPlayScript" as the wire carries it.
class WireBoard : public net::NetBehaviour {
public:
    net::Field<int32_t> form{this, -1};
    net::Field<std::string> choice1{this, ""};
    net::Field<std::string> choice2{this, ""};
    net::Field<std::string> choice3{this, ""};
    net::Field<std::string> choice4{this, ""};
    net::Field<int32_t> questionNo{this, 0};
    net::Field<std::string> question{this, ""};
    net::Field<bool> gameOver{this, false};

    std::vector<std::string> questions; // every question the hook announced
    std::vector<std::string> announced; // names of RpcDisplayCorrectPlayer
    std::vector<std::string> wrongs;    // player ids of RpcAnswerWrong
    std::vector<std::string> closes;    // "number answer index" of RpcQuestionClosed
    std::vector<std::string> gameOvers; // "id name score coins"

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    // As the host of a match: a question (without its answer), its close, and the match end with any payment.
    void Ask(const std::string& q, int32_t number, int32_t questionForm = -1);
    void SendClosed(int32_t number, const std::string& answer, int32_t index);
    void SendGameOver(const std::string& id, const std::string& name, int32_t score, int32_t coins);
    void SendAnnounce(const std::string& id, const std::string& name);
    void SendWrong(const std::string& id);

private:
    void OnQuestion(const std::string& q);
    void AnnounceBody(std::string id, std::string name) {
        (void)id;
        announced.push_back(name);
    }
    void WrongBody(std::string id) { wrongs.push_back(id); }
    void ClosedBody(int32_t number, std::string answer, int32_t index) {
        closes.push_back(std::to_string(number) + " " + answer + " " + std::to_string(index));
    }
    void GameOverBody(std::string id, std::string name, int32_t score, int32_t coins);
};

// "GamePlayer": its commands; on a host peer the bodies keep what arrived.
class WirePlayer : public net::NetBehaviour {
public:
    int backs = 0;
    std::vector<std::string> answers; // "number option" or "number 'digits'", as they came
    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
    void SendBack();
    void SendOption(int32_t number, int32_t option);
    void SendTyped(int32_t number, const std::string& digits);

private:
    void BackBody() { ++backs; }
    void OptionBody(int32_t number, int32_t option) {
        answers.push_back(std::to_string(number) + " " + std::to_string(option));
    }
    void TypedBody(int32_t number, net::Name digits) {
        answers.push_back(std::to_string(number) + " '" + digits.text + "'");
    }
};

// "PlayerInfo".
class WireInfo : public net::NetBehaviour {
public:
    net::Field<std::string> playerId{this, "Player1"};
    net::Field<std::string> playerName{this, "Player"};
    net::Field<net::Color> playerColor{this, net::Color{0, 0, 1, 1}};
    net::Field<int32_t> playerRank{this, 1};
    net::Field<int32_t> playerScore{this, 0};
    net::Field<bool> isAlreadyAnswer{this, false};
    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
};

struct RowThing {
    net::NetObject object;
    TestRow row;
    RowThing() { object.Add(row); }
};
struct PlayerThing {
    net::NetObject object;
    WirePlayer player;
    WireInfo info;
    PlayerThing() {
        object.Add(player);
        object.Add(info);
    }
};
struct BoardThing {
    net::NetObject object;
    WireBoard board;
    BoardThing() { object.Add(board); }
};

// The lobby both kinds of device use in these tests.
net::SessionSettings MatchSessionSettings();

// The name the tests' lobby hook gives the player of a slot: Ann, Budi, Citra, …
std::string SlotName(uint32_t slot);
net::Color SlotColor(uint32_t slot);

class WirePeer {
public:
    WirePeer();
    net::Session session;
    std::string scene;
    std::unique_ptr<BoardThing> board; // while the play scene is loaded
    std::vector<std::unique_ptr<PlayerThing>> players;
    std::vector<std::unique_ptr<RowThing>> rows;

    // Builds a scene the way the game would and reports it.
    void Load(const std::string& name);
    // Pending destroys and scene loads, as at the end of a frame.
    void EndFrame();

    PlayerThing* Own() const;
    PlayerThing* Named(const std::string& name) const;

private:
    std::string sceneToLoad_;
    std::vector<net::NetObject*> toDestroy_;
};

} // namespace matchtest
