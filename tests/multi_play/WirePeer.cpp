#include "tests/multi_play/WirePeer.h"
#include <algorithm>

namespace matchtest {

// The ids, names, owner rules and argument types of the match's wire, written
// out again from its table: a build that changed any of them would no longer
// be let in by these peers.
const net::NetClass& TestRow::Describe() {
    // A function-local static is built once, on first use, so the returned reference stays valid
    // for the rest of the run.
    static const net::NetClass c = net::ClassBuilder<TestRow>("TestRow").Build();
    return c;
}

const net::NetClass& WireBoard::Describe() {
    static const net::NetClass c = net::ClassBuilder<WireBoard>("MultiPlayScript")
                                       .Field("v_intForm", &WireBoard::form)
                                       .Field("v_strChoiceAnswer1", &WireBoard::choice1)
                                       .Field("v_strChoiceAnswer2", &WireBoard::choice2)
                                       .Field("v_strChoiceAnswer3", &WireBoard::choice3)
                                       .Field("v_strChoiceAnswer4", &WireBoard::choice4)
                                       .Field("v_intQuestionNo", &WireBoard::questionNo)
                                       .Field("v_strQuestion", &WireBoard::question, &WireBoard::OnQuestion)
                                       .Field("v_isGameOver", &WireBoard::gameOver)
                                       .ClientCall(0x9509FB97, "RpcDisplayCorrectPlayer", &WireBoard::AnnounceBody)
                                       .ClientCall(0xC034A15A, "RpcSetGameOver", &WireBoard::GameOverBody)
                                       .ClientCall(0x1AEEB3FB, "RpcAnswerWrong", &WireBoard::WrongBody)
                                       .ClientCall(0xE3D863E8, "RpcQuestionClosed", &WireBoard::ClosedBody)
                                       .Build();
    return c;
}

void WireBoard::OnQuestion(const std::string& q) {
    questions.push_back(q);
    if (!IsServer()) question.KeepReceived(q);
}

void WireBoard::Ask(const std::string& q, int32_t number, int32_t questionForm) {
    form.Set(questionForm);
    questionNo.Set(number);
    question.Set(q);
}

void WireBoard::SendClosed(int32_t number, const std::string& answer, int32_t index) {
    SendClientCall(0xE3D863E8, number, answer, index);
}

void WireBoard::SendGameOver(const std::string& id, const std::string& name, int32_t score, int32_t coins) {
    // The arguments have to follow the order and types of GameOverBody.
    SendClientCall(0xC034A15A, id, name, score, coins);
}

void WireBoard::SendAnnounce(const std::string& id, const std::string& name) { SendClientCall(0x9509FB97, id, name); }

void WireBoard::SendWrong(const std::string& id) { SendClientCall(0x1AEEB3FB, id); }

void WireBoard::GameOverBody(std::string id, std::string name, int32_t score, int32_t coins) {
    // One string per call keeps comparisons short: "p1", "Ann", 5 and 10 become "p1 Ann 5 10".
    gameOvers.push_back(id + " " + name + " " + std::to_string(score) + " " + std::to_string(coins));
}

const net::NetClass& WirePlayer::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<WirePlayer>("GamePlayer")
            .Command(0x9F352834, "CmdChangeToLobbyScene", net::OwnerRule::ObjectOwner, &WirePlayer::BackBody)
            .Command(0xD248CEEC, "CmdAnswerOption", net::OwnerRule::ObjectOwner, &WirePlayer::OptionBody)
            .Command(0x6FF64EA3, "CmdAnswerTyped", net::OwnerRule::ObjectOwner, &WirePlayer::TypedBody)
            .Build();
    return c;
}

void WirePlayer::SendBack() { SendCommand(0x9F352834); }
void WirePlayer::SendOption(int32_t number, int32_t option) { SendCommand(0xD248CEEC, number, option); }
void WirePlayer::SendTyped(int32_t number, const std::string& digits) {
    SendCommand(0x6FF64EA3, number, net::Name{digits});
}

const net::NetClass& WireInfo::Describe() {
    static const net::NetClass c = net::ClassBuilder<WireInfo>("PlayerInfo")
                                       .Field("playerId", &WireInfo::playerId, net::TextKind::Name)
                                       .Field("playerName", &WireInfo::playerName, net::TextKind::Name)
                                       .Field("playerColor", &WireInfo::playerColor)
                                       .Field("playerRank", &WireInfo::playerRank)
                                       .Field("playerScore", &WireInfo::playerScore)
                                       .Field("isAlreadyAnswer", &WireInfo::isAlreadyAnswer)
                                       .Build();
    return c;
}

// Device and peers share these settings so that both ends agree on scenes and templates. The
// template names must equal those registered in each session, and the limit of six players matches
// the six names and colours below.
net::SessionSettings MatchSessionSettings() {
    net::SessionSettings s;
    s.lobby.lobbyScene = kLobbyScene;
    s.lobby.playScene = kPlayScene;
    s.lobby.minPlayers = 1;
    s.lobby.maxPlayers = 6;
    s.lobby.maxPlayersPerConnection = 1;
    s.lobby.lobbyPlayerTemplate = "TestRow";
    s.lobby.playPlayerTemplate = "GamePlayer";
    return s;
}

std::string SlotName(uint32_t slot) {
    static const char* names[] = {"Ann", "Budi", "Citra", "Dewi", "Eko", "Fajar"};
    // Slots 0 to 5 have names of their own, while slot 6 would become "P6".
    return slot < 6 ? names[slot] : "P" + std::to_string(slot);
}

net::Color SlotColor(uint32_t slot) {
    static const net::Color colors[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1},
                                        {1, 0, 1, 1}, {0, 0, 0, 1}, {1, 1, 0, 1}};
    // Wraps around after six, so slot 7 gets the green of slot 1.
    return colors[slot % 6];
}

WirePeer::WirePeer() : session(MatchSessionSettings()) {
    session.RegisterTemplate(
        "TestRow", {&TestRow::Describe()},
        [this] {
            // Each row is allocated on its own, so the pointer handed to the session stays valid
            // when the vector grows.
            rows.push_back(std::make_unique<RowThing>());
            return &rows.back()->object;
        },
        true);
    // The board gets no factory, as it is a scene object that Load creates.
    session.Register(WireBoard::Describe());
    // The classes are listed in the order in which PlayerThing adds its parts.
    session.RegisterTemplate("GamePlayer", {&WirePlayer::Describe(), &WireInfo::Describe()}, [this] {
        players.push_back(std::make_unique<PlayerThing>());
        return &players.back()->object;
    });
    // Both events are only noted, so nothing is freed or rebuilt while the session is still at
    // work. A second scene request before EndFrame replaces the first.
    session.events.loadScene = [this](const std::string& s) { sceneToLoad_ = s; };
    session.events.destroyObject = [this](net::NetObject& o) { toDestroy_.push_back(&o); };
    session.events.serverSceneLoadedForPlayer = [](net::LobbyPlayerBase& row, net::NetObject& play) {
        WireInfo* info = play.Get<WireInfo>();
        info->playerId.Set(SlotName(row.Slot()));
        info->playerName.Set(SlotName(row.Slot()));
        info->playerColor.Set(SlotColor(row.Slot()));
        return true;
    };
}

void WirePeer::Load(const std::string& name) {
    // The board and players belong to the old scene and go with it, while the lobby rows are kept.
    board.reset();
    players.clear();
    scene = name;
    if (name == kPlayScene) {
        board = std::make_unique<BoardThing>();
        // The board must be known to the session before the load is reported below.
        session.AddSceneObject(kBoardSceneId, board->object);
    }
    session.NotifySceneLoaded(name);
}

void WirePeer::EndFrame() {
    // The list is moved out first, so a destroy noted during this loop waits for the next frame
    // instead of changing the list being walked.
    std::vector<net::NetObject*> doomed = std::move(toDestroy_);
    toDestroy_.clear();
    for (net::NetObject* o : doomed) {
        // The pointer is only compared, so one noted twice finds nothing the second time. A board
        // is in neither list and stays until the next Load.
        std::erase_if(players, [o](const auto& t) { return &t->object == o; });
        std::erase_if(rows, [o](const auto& t) { return &t->object == o; });
    }
    if (!sceneToLoad_.empty()) {
        std::string next = std::move(sceneToLoad_);
        // A moved-from string has no guaranteed content. Clearing it before Load stops the same
        // scene from loading again and keeps any request made during the load.
        sceneToLoad_.clear();
        Load(next);
    }
}

PlayerThing* WirePeer::Own() const {
    // Null until a player with authority has been spawned, and again after a Load has emptied the
    // list.
    for (const auto& p : players)
        if (p->object.HasAuthority()) return p.get();
    return nullptr;
}

PlayerThing* WirePeer::Named(const std::string& name) const {
    // Compares the replicated name, which is "Player" until the host's value arrives. With equal
    // names the first one wins.
    for (const auto& p : players)
        if (p->info.playerName.Get() == name) return p.get();
    return nullptr;
}

} // namespace matchtest
