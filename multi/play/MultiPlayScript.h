#pragma once
// The multiplayer play screen ("MultiPlayScene") and the networked state of
// its match. The host generates every question and hands it to every device
// through the replicated fields, its answer left out; each device shows it and
// sends what its player gave; the host judges it: the first right answer
// scores, a wrong one locks its player out of the question, and when every
// connected player is locked out the next question comes. Only once a question
// is closed does the host tell its answer. The first player to the win score
// ends the match on every device, and the winner's device is paid a few coins.
//
// A device locks itself as soon as it answers; the server's judgement (one
// right answer per question, none while no question is open, the next question
// a moment after a right answer) is the MatchReferee's. Every device orders the
// ranking from the host's scores alone (RankingOrder).
#include <string>
#include <vector>
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "multi/link/MatchLink.h"
#include "multi/play/MatchReferee.h"
#include "multi/report/MatchReport.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"
#include "questions/QuestionGenerator.h"
#include "state/SceneControllers.h"
#include "ui/AnswerPad.h"

namespace kalova {

class GamePlayer;
class PlayerInfo;
class PlayerRank;

class MultiPlayScript : public engine::ComponentOf<MultiPlayScript>,
                        public net::NetBehaviour,
                        public MatchLink::Referee {
public:
    static constexpr uint32_t kRpcDisplayCorrectPlayer = 0x9509FB97;
    static constexpr uint32_t kRpcSetGameOver = 0xC034A15A;
    static constexpr uint32_t kRpcAnswerWrong = 0x1AEEB3FB;
    static constexpr uint32_t kRpcQuestionClosed = 0xE3D863E8;
    // The screen's networked object, matched across devices by this scene id.
    static constexpr uint32_t kSceneId = 1;

    // ---- class-wide
    static MultiPlayScript* Instance;
    static std::vector<GamePlayer*> sGamePlayer; // the players active on this device, in that order
    static std::vector<PlayerRank*> sPlayerRank; // the ranking rows
    static GamePlayer* sLocalPlayer;             // this device's own player

    // ---- layout references (this screen opens no game-over or info dialog, so it has none)
    engine::Text *textPlayer = nullptr, *textCoin = nullptr, *textQuestionNo = nullptr, *textScore = nullptr;
    engine::Text *textQuestion = nullptr, *textMessage = nullptr;
    engine::GameObject* imagePlayer = nullptr; // the player line's badge, in the player's colour
    engine::GameObject* panelCountdown = nullptr;
    engine::Text* textCountdown = nullptr;
    engine::Text* textRankMore = nullptr; // "+N more" beside the ranking's title when not every player fits
    engine::GameObject* panelPaused = nullptr;
    engine::Text *textPausedTitle = nullptr, *textPausedMessage = nullptr, *textPausedYes = nullptr,
                 *textPausedNo = nullptr;
    engine::GameObject* panelFinish = nullptr;
    engine::Text *textFinishTitle = nullptr, *textFinishMessage = nullptr;
    // What a client says when its host closed the match or stopped answering, over the answers.
    engine::GameObject* panelHostLeft = nullptr;
    engine::Text *textHostLeftTitle = nullptr, *textHostLeftMessage = nullptr;
    engine::GameObject* rankContentPanel = nullptr; // the ranking container
    engine::GameObject* rankRowTemplate = nullptr;  // an inactive row with a PlayerRank and a text

    // ---- replicated: the current question, its form, choices and number before its text
    net::Field<int32_t> v_intForm{this, -1};
    net::Field<std::string> v_strChoiceAnswer1{this, ""};
    net::Field<std::string> v_strChoiceAnswer2{this, ""};
    net::Field<std::string> v_strChoiceAnswer3{this, ""};
    net::Field<std::string> v_strChoiceAnswer4{this, ""};
    net::Field<int32_t> v_intQuestionNo{this, 0};
    net::Field<std::string> v_strQuestion{this, ""};
    net::Field<bool> v_isGameOver{this, false};

    // ---- own state
    int intTotalPlayers = 0;
    // The answer panels, the typed digits and the road of this device's answers.
    ui::AnswerPad pad;
    bool isAlreadyAnswer = true;   // locked until the first question arrives
    QuestionGenerator objQuestion; // the host draws with it; every device keeps the shown question in it
    bool isRankPanelCreated = false;
    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;
    net::NetObject netObject;

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnStartClient() override;

    // ---- handlers bound to the layout
    void OnAnswerClick(int optionIndex);
    void OnInputAnswerClick(const std::string& strValue);
    void OnPausedClick(bool isYes);
    // The back key and the back arrow: this device alone stops its clock and asks whether to end the match.
    void OnBackKey();
    void OnBackButtonClick();
    void OnRetryButtonClick();

    // ---- client calls (sent by the server, run on every device)
    void RpcDisplayCorrectPlayer(const std::string& p_strPlayerId, const std::string& p_strPlayerName) {
        SendClientCall(kRpcDisplayCorrectPlayer, p_strPlayerId, p_strPlayerName);
    }
    void RpcSetGameOver(const std::string& p_strPlayerId, const std::string& p_strPlayerName, int32_t p_intPlayerScore,
                        int32_t p_coinReceived) {
        SendClientCall(kRpcSetGameOver, p_strPlayerId, p_strPlayerName, p_intPlayerScore, p_coinReceived);
    }
    void RpcAnswerWrong(const std::string& p_strPlayerId) { SendClientCall(kRpcAnswerWrong, p_strPlayerId); }
    void RpcQuestionClosed(int32_t p_intQuestionNo, const std::string& p_strAnswer, int32_t p_intAnswerIndex) {
        SendClientCall(kRpcQuestionClosed, p_intQuestionNo, p_strAnswer, p_intAnswerIndex);
    }
    void DisplayCorrectPlayer(const std::string& p_strPlayerId, const std::string& p_strPlayerName) {
        RpcDisplayCorrectPlayer(p_strPlayerId, p_strPlayerName);
    }
    void SetGameOver(const std::string& p_strPlayerId, const std::string& p_strPlayerName, int32_t p_intPlayerScore,
                     int32_t p_coinReceived) {
        RpcSetGameOver(p_strPlayerId, p_strPlayerName, p_intPlayerScore, p_coinReceived);
    }

    // ---- the server's side
    void SetNextQuestion(); // nothing on a device that is not the server
    void GenerateQuestion();
    // What a player gave, judged against the host's own question.
    void ServerAnswer(GamePlayer& player, const MatchReferee::Given& given);
    // A player's command, as the link hands it over.
    void Judge(net::NetObject& player, const GivenAnswer& given) override;

    // ---- players arriving and leaving on this device
    void OnPlayerJoined(GamePlayer& player);
    void OnPlayerLeft(GamePlayer& player);

    void Reset();
    engine::Routine Countdown(int p_countdown);
    engine::Routine ResetMessage(float waitTime);
    void InCorrectAnswer();
    void CreateRankPanel();
    void SortRankPanel();
    void ShowBestAndOwnRows();
    // The places every device derives from the host's scores, and the lines of rows not drawn this frame.
    void RankRowsIfChanged();
    // The panel that says the host left or is not answering, and no answers while it is out of reach.
    void ShowHostState();

private:
    void OnHookQuestionChanged(const std::string& value);
    void DisplayCorrectPlayerBody(const std::string& p_strPlayerId, const std::string& p_strPlayerName);
    void SetGameOverBody(const std::string& p_strPlayerId, const std::string& p_strPlayerName, int32_t p_intPlayerScore,
                         int32_t p_coinReceived);
    void AnswerWrongBody(const std::string& p_strPlayerId);
    void QuestionClosedBody(int32_t p_intQuestionNo, const std::string& p_strAnswer, int32_t p_intAnswerIndex);
    // The host: nobody may answer the open question any more; every device learns its answer.
    void CloseQuestion();
    // What the finish writes to disk (the winner's coins; on the host, the teacher's report and no
    // match left to resume) waits for the frame that shows it: the disk would hold back this
    // device's last announcement and, on the host, every device's.
    engine::Routine WriteFinishOnceShown();
    void WriteFinish();
    void GiveAnswer(const ui::AnswerPad::Given& given);
    // The question mode is answered with an option (else with typed digits).
    static bool TakesOptions();
    bool IsOwnPlayer(const std::string& playerId) const;

    void ShowQuestion(const std::string& question);
    // The driver's open question follows what this device may answer now.
    void UpdateOpenQuestion();
    void SetUpPad();
    void ShowScore();
    void ShowLocalPlayer();
    void AddRankRow(GamePlayer& player);
    void NameRankRows();
    void PlaySound(const char* path);

    MatchReferee referee;        // server: the judge of the match
    MatchReport report;          // server: what the teacher reads afterwards
    bool isMatchToKeep = false;  // server: the match is won and its report not kept yet
    std::vector<MatchReport::Player> finalRanking; // server: the ranking it is kept with
    bool isCoinPaid = false;     // this device was paid for this match already
    int coinsToPay = 0;          // paid, not yet stored
    int intAskedQuestions = 0;   // server: questions asked in this match, a picked-up one included
    int intShownScore = -1;      // the points the score line shows
    bool isMessageShown = false; // an announcement is on screen: the rows move once it is gone
    MatchLink::HostState shownHostState = MatchLink::HostState::Here;
    std::vector<std::pair<const PlayerInfo*, int>> rankedScores; // what the rows were last ordered by
};

} // namespace kalova
