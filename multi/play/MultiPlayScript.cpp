#include "multi/play/MultiPlayScript.h"
#include <algorithm>
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "locale/NumberFormat.h"
#include "multi/link/MatchLink.h"
#include "multi/link/RankingOrder.h"
#include "multi/play/GamePlayer.h"
#include "multi/play/PlayerInfo.h"
#include "multi/play/PlayerRank.h"
#include "multi/report/DeviceTag.h"
#include "multi/report/MatchReportKeeper.h"
#include "speech/ReadAloud.h"
#include "state/OpenQuestion.h"
#include "ui/PlayPieces.h"
#include "ui/Widgets.h"

namespace kalova {

MultiPlayScript* MultiPlayScript::Instance = nullptr;
std::vector<GamePlayer*> MultiPlayScript::sGamePlayer;
std::vector<PlayerRank*> MultiPlayScript::sPlayerRank;
GamePlayer* MultiPlayScript::sLocalPlayer = nullptr;

namespace {

std::string T(const char* key) { return LanguageController::GetString(key); }

void SetLabel(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

PlayerInfo* InfoOf(const GamePlayer& player) {
    return player.playerInfo ? player.playerInfo : player.netObject.Get<PlayerInfo>();
}

// The player as the teacher's report knows it.
MatchReport::Who ReportedAs(const GamePlayer& player, const PlayerInfo& info) {
    return {info.playerName.Get(), DeviceTag(MatchLink::DeviceTokenOf(player.netObject))};
}

// Draws until the question differs from the one shown: a repeated text would
// not reach the clients as a new question, and they would stay locked out of it.
constexpr int kRedrawsForANewQuestion = 8;

} // namespace

const net::NetClass& MultiPlayScript::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<MultiPlayScript>("MultiPlayScript")
            .Field("v_intForm", &MultiPlayScript::v_intForm)
            .Field("v_strChoiceAnswer1", &MultiPlayScript::v_strChoiceAnswer1)
            .Field("v_strChoiceAnswer2", &MultiPlayScript::v_strChoiceAnswer2)
            .Field("v_strChoiceAnswer3", &MultiPlayScript::v_strChoiceAnswer3)
            .Field("v_strChoiceAnswer4", &MultiPlayScript::v_strChoiceAnswer4)
            .Field("v_intQuestionNo", &MultiPlayScript::v_intQuestionNo)
            .Field("v_strQuestion", &MultiPlayScript::v_strQuestion, &MultiPlayScript::OnHookQuestionChanged)
            .Field("v_isGameOver", &MultiPlayScript::v_isGameOver)
            .ClientCall(kRpcDisplayCorrectPlayer, "RpcDisplayCorrectPlayer", &MultiPlayScript::DisplayCorrectPlayerBody)
            .ClientCall(kRpcSetGameOver, "RpcSetGameOver", &MultiPlayScript::SetGameOverBody)
            .ClientCall(kRpcAnswerWrong, "RpcAnswerWrong", &MultiPlayScript::AnswerWrongBody)
            .ClientCall(kRpcQuestionClosed, "RpcQuestionClosed", &MultiPlayScript::QuestionClosedBody)
            .Build();
    return c;
}

// ---------------------------------------------------------------- lifecycle

void MultiPlayScript::Awake() {
    Instance = this;
    MatchLink::UseReferee(this);
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
    netObject.Add(*this);
    MatchLink::AddSceneObject(kSceneId, netObject);
}

void MultiPlayScript::Start() {
    isRankPanelCreated = false;
    sPlayerRank.clear();
    intTotalPlayers = MatchLink::TotalPlayers();
    referee = MatchReferee(GameController::MaxScore(), GameController::Level());
    for (GamePlayer* player : sGamePlayer) OnPlayerJoined(*player);
    report.Begin(MatchLink::RoomName(), engine::WallClock::Format(engine::WallClock::Now()));
    SetUpPad();
    OnRetryButtonClick();
    // A match picked up by a restarted host goes on from the question it had reached.
    intAskedQuestions = MatchLink::ResumedQuestionNo();
    GameController::SetQuestionNo(intAskedQuestions);
}

void MultiPlayScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    MatchLink::StopReferee(this);
    if (OpenQuestion::current == &objQuestion) OpenQuestion::current = nullptr;
    if (OpenQuestion::hosted == &objQuestion) OpenQuestion::hosted = nullptr;
    WriteFinish(); // leaving the finish at once still keeps the coins and the match's report
    sPlayerRank.clear();
    // A device paused when the match ends must not take its frozen clock to the lobby.
    engine::Time::timeScale = 1;
}

void MultiPlayScript::OnStartClient() {
    // A device that loads the screen after the first question was asked gets it
    // with the screen's first state, where no hook runs; it is coming back into a
    // running match, so it plays at once instead of counting down again.
    if (IsServer() || v_strQuestion.Get().empty()) return;
    StopAllRoutines();
    GameController::SetIsGameStarted(true);
    ui::Show(panelCountdown, false);
    ShowQuestion(v_strQuestion.Get());
    UpdateOpenQuestion();
}

void MultiPlayScript::Update() {
    // The lobby's top panel hears the same key and shows or hides itself.
    if (engine::Input::GetKeyDown("Escape")) OnBackKey();
    pad.ReadKeyboard();
    if (!isRankPanelCreated) {
        // A lobby row that left since the start no longer holds the ranking back; a device
        // that came into a running match learns the rows only after its screen started.
        int rows = MatchLink::TotalPlayers();
        if (rows >= 0) intTotalPlayers = intTotalPlayers > 0 ? std::min(intTotalPlayers, rows) : rows;
        if (intTotalPlayers > 0 && int(sGamePlayer.size()) >= intTotalPlayers) CreateRankPanel();
    }
    ShowScore();
    RankRowsIfChanged();
    ShowHostState();

    // The server's clock runs on unscaled time: pausing the host pauses only its screen.
    if (!IsServer()) return;
    // A player whose connection is gone is off the network, though its object may linger a frame;
    // one whose device dropped is away, and the match never waits for it.
    for (GamePlayer* player : sGamePlayer) {
        if (player->NetId() == 0) referee.Leave(player);
        if (PlayerInfo* info = InfoOf(*player)) referee.SetAway(player, MatchLink::IsAway(info->playerId));
    }
    if (referee.NextQuestionDue(engine::Time::unscaledTime) || referee.CloseIfEveryoneMissed()) SetNextQuestion();
}

void MultiPlayScript::PlaySound(const char* path) {
    if (gameController) gameController->PlaySoundFile(path);
}

// ---------------------------------------------------------------- start

void MultiPlayScript::OnRetryButtonClick() {
    Reset();
    StartRoutine(Countdown(GameController::Countdown()));
}

void MultiPlayScript::Reset() {
    GameController::SetQuestionNo(0);
    SetLabel(textPlayer, engine::EscapeRichText(GameController::userName));
    SetLabel(textCoin, FormatGroupedOrZero(GameController::LoadUserCoin()));
    GameController::SetIsGameStarted(false);
    GameController::SetIsGameOver(false);
    GameController::SetScore(0);
    intShownScore = -1;
    ShowScore();

    pad.Reset(GameController::Mode());

    ui::ShowPausedTexts(textPausedTitle, textPausedMessage, textPausedYes, textPausedNo);

    SetLabel(textFinishTitle,
             "[" + T("level") + " " + std::to_string(GameController::Level() + 1) + " " + T("completed") + "]");
    SetLabel(textFinishMessage,
             T("congratulation") + "<br>" + T("level_score") + FormatGroupedOrZero(GameController::Score()));
    UpdateOpenQuestion();
}

engine::Routine MultiPlayScript::Countdown(int p_countdown) {
    ui::Show(panelCountdown, true);
    for (int i = 0; i < p_countdown; ++i) {
        SetLabel(textCountdown, std::to_string(p_countdown - i));
        PlaySound(GameController::SOUND_COUNTDOWN);
        co_await engine::WaitSeconds{1};
    }
    SetLabel(textCountdown, T("level") + " " + std::to_string(GameController::Level() + 1) + "<br>" + T("go"));
    PlaySound(GameController::SOUND_COUNTDOWN_START);
    co_await engine::WaitSeconds{1};
    GameController::SetIsGameStarted(true);
    ui::Show(panelCountdown, false);
    // The host's countdown opens the match; a question may already wait on a slower device.
    if (!referee.IsOpen() && v_strQuestion.Get().empty()) SetNextQuestion();
    UpdateOpenQuestion();
}

// ---------------------------------------------------------------- questions (server)

void MultiPlayScript::SetNextQuestion() {
    if (!IsServer() || referee.IsOver()) return;
    // The marks of the old question go with it, on every device with the new question.
    for (GamePlayer* player : sGamePlayer)
        if (PlayerInfo* info = InfoOf(*player)) info->isAlreadyAnswer.Set(false);
    // What a restarted host picks up: every point of the questions before this one.
    MatchLink::KeepMatch(++intAskedQuestions, [](const std::string& playerId) {
        for (GamePlayer* player : sGamePlayer)
            if (PlayerInfo* info = InfoOf(*player); info && info->playerId.Get() == playerId)
                return info->playerScore.Get();
        return 0;
    });
    GenerateQuestion();
    const bool typed = !TakesOptions();
    referee.Ask(intAskedQuestions, {typed, objQuestion.Answer(), typed ? -1 : objQuestion.AnswerIndex()});
    OpenQuestion::hosted = &objQuestion;
}

void MultiPlayScript::GenerateQuestion() {
    if (!IsServer()) return;
    const std::string previous = v_strQuestion.Get();
    for (int draw = 0; draw < kRedrawsForANewQuestion; ++draw) {
        objQuestion.GenerateQuestion(GameController::Mode(), GameController::Level());
        if (objQuestion.Question() != previous) break;
    }
    // The answer stays here: the devices learn it once the question is closed. Only a question of
    // four choices shows them; a typed one's generator makes them too, its answer among them.
    const bool choices = GameController::Mode() == QuestionMode::Choice;
    v_intForm.Set(objQuestion.Form());
    v_strChoiceAnswer1.Set(choices ? objQuestion.ChoiceAnswer1() : "");
    v_strChoiceAnswer2.Set(choices ? objQuestion.ChoiceAnswer2() : "");
    v_strChoiceAnswer3.Set(choices ? objQuestion.ChoiceAnswer3() : "");
    v_strChoiceAnswer4.Set(choices ? objQuestion.ChoiceAnswer4() : "");
    v_intQuestionNo.Set(intAskedQuestions);
    v_strQuestion.Set(objQuestion.Question());
    report.Ask(objQuestion.Question(), objQuestion.Answer(), objQuestion.Form(), engine::Time::unscaledTime);
}

void MultiPlayScript::Judge(net::NetObject& player, const GivenAnswer& given) {
    if (GamePlayer* gamePlayer = player.Get<GamePlayer>()) ServerAnswer(*gamePlayer, given);
}

void MultiPlayScript::ServerAnswer(GamePlayer& player, const MatchReferee::Given& given) {
    if (!IsServer()) return;
    PlayerInfo* info = InfoOf(player);
    if (!info) return;
    const double now = engine::Time::unscaledTime;
    const bool right = referee.IsRight(given);
    const MatchReferee::Verdict verdict = referee.Judge(&player, given, now);
    // A right answer late for a question already taken still counts for the teacher.
    if (right && given.questionNo == referee.QuestionNo() && (!referee.IsOver() || verdict.kind == verdict.Won))
        report.Answered(ReportedAs(player, *info), true, now);
    if (verdict.kind == verdict.Ignored) {
        engine::Log::Write("Answer from " + info->playerId.Get() + " to question " + std::to_string(given.questionNo) +
                           " ignored: no question open to it");
        return;
    }
    if (verdict.kind == verdict.Marked || verdict.kind == verdict.EveryoneMissed) {
        report.Answered(ReportedAs(player, *info), false, now);
        info->isAlreadyAnswer.Set(true);
        RpcAnswerWrong(info->playerId.Get());
        // Nobody scores; the answer is told with the close, and the next question comes.
        if (verdict.kind == verdict.EveryoneMissed) {
            CloseQuestion();
            SetNextQuestion();
        }
        return;
    }
    info->playerScore.Set(verdict.score);
    DisplayCorrectPlayer(info->playerId.Get(), info->playerName.Get());
    CloseQuestion();
    if (verdict.kind != verdict.Won) return;
    v_isGameOver.Set(true);
    SetGameOver(info->playerId.Get(), info->playerName.Get(), verdict.score, verdict.coins);
    finalRanking.clear();
    for (GamePlayer* p : sGamePlayer)
        if (PlayerInfo* i = InfoOf(*p)) finalRanking.push_back({ReportedAs(*p, *i), i->playerScore.Get()});
    std::stable_sort(finalRanking.begin(), finalRanking.end(),
                     [](const auto& a, const auto& b) { return a.points > b.points; });
    isMatchToKeep = true;
    StartRoutine(WriteFinishOnceShown());
}

engine::Routine MultiPlayScript::WriteFinishOnceShown() {
    // Resumed by this frame's routines, then by the next frame's: after this frame was presented.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    WriteFinish();
}

void MultiPlayScript::WriteFinish() {
    if (coinsToPay > 0) {
        GameController::AddUserCoin(coinsToPay);
        coinsToPay = 0;
    }
    if (!isMatchToKeep) return;
    isMatchToKeep = false;
    MatchLink::EndMatch();
    KeepMatchReport(report, std::move(finalRanking));
    finalRanking.clear();
}

bool MultiPlayScript::TakesOptions() {
    const QuestionMode mode = GameController::Mode();
    return mode != QuestionMode::Input && mode != QuestionMode::Memorize;
}

void MultiPlayScript::CloseQuestion() {
    if (OpenQuestion::hosted == &objQuestion) OpenQuestion::hosted = nullptr;
    const MatchReferee::Expected& asked = referee.Asked();
    RpcQuestionClosed(referee.QuestionNo(), asked.answer, asked.answerIndex);
    // The host's own answer is settled now: the next question may replace this one before the call comes back.
    pad.Settle();
}

// ---------------------------------------------------------------- questions (every device)

void MultiPlayScript::OnHookQuestionChanged(const std::string& value) { ShowQuestion(value); }

void MultiPlayScript::ShowQuestion(const std::string& question) {
    isAlreadyAnswer = false;
    GameController::SetQuestionNo(v_intQuestionNo.Get());
    SetLabel(textQuestionNo, T("question") + ": " + std::to_string(GameController::QuestionNo()));
    objQuestion.SetQuestion(question);
    // The host's generator already holds the question with its answer; a client learns the answer at the close.
    if (!IsServer()) {
        objQuestion.SetForm(v_intForm.Get());
        objQuestion.SetAnswer("");
        objQuestion.SetAnswerIndex(-1);
    }
    objQuestion.SetChoiceAnswer1(v_strChoiceAnswer1.Get());
    objQuestion.SetChoiceAnswer2(v_strChoiceAnswer2.Get());
    objQuestion.SetChoiceAnswer3(v_strChoiceAnswer3.Get());
    objQuestion.SetChoiceAnswer4(v_strChoiceAnswer4.Get());
    // Digits typed for the old question go with it.
    pad.Show(objQuestion);
    UpdateOpenQuestion();
}

void MultiPlayScript::UpdateOpenQuestion() {
    bool open = GameController::IsGameStarted() && !GameController::IsGameOver() && !isAlreadyAnswer &&
                GameController::QuestionNo() > 0;
    if (open)
        OpenQuestion::current = &objQuestion;
    else if (OpenQuestion::current == &objQuestion)
        OpenQuestion::current = nullptr;
}

// ---------------------------------------------------------------- answers

void MultiPlayScript::SetUpPad() {
    pad.screen = AnswerScreen::Multi;
    // The device's own player: its name is the one the lobby gave it for the match.
    pad.player = [] { return GameController::userName; };
    pad.textQuestion = textQuestion;
    pad.textMessage = textMessage;
    pad.memorizeLines = {textQuestion};
    pad.covers = {panelCountdown, panelPaused, panelFinish, panelHostLeft};
    pad.isOpen = [this] { return !isAlreadyAnswer; };
    pad.onGiven = [this](const ui::AnswerPad::Given& given) { GiveAnswer(given); };
}

void MultiPlayScript::OnAnswerClick(int optionIndex) { pad.Option(optionIndex); }

void MultiPlayScript::OnInputAnswerClick(const std::string& strValue) { pad.Key(strValue); }

void MultiPlayScript::GiveAnswer(const ui::AnswerPad::Given& given) {
    // Locked at once: one player gives one answer to a question. What it was worth
    // comes from the host: the point with the announcement, a miss with RpcAnswerWrong.
    isAlreadyAnswer = true;
    UpdateOpenQuestion();
    if (sLocalPlayer) sLocalPlayer->GiveAnswer({v_intQuestionNo.Get(), given.typed, given.option, given.digits});
}

void MultiPlayScript::InCorrectAnswer() {
    SetLabel(textMessage, T("incorrect"));
    PlaySound(GameController::SOUND_INCORRECT);
    StartRoutine(ResetMessage(0.5f));
}

bool MultiPlayScript::IsOwnPlayer(const std::string& playerId) const {
    const PlayerInfo* own = sLocalPlayer ? InfoOf(*sLocalPlayer) : nullptr;
    return own && own->playerId.Get() == playerId;
}

void MultiPlayScript::AnswerWrongBody(const std::string& p_strPlayerId) {
    if (IsOwnPlayer(p_strPlayerId)) InCorrectAnswer();
}

void MultiPlayScript::QuestionClosedBody(int32_t p_intQuestionNo, const std::string& p_strAnswer,
                                         int32_t p_intAnswerIndex) {
    // The host settled its own answer as it closed the question; a close of an older question is stale.
    if (IsServer() || p_intQuestionNo != v_intQuestionNo.Get()) return;
    objQuestion.SetAnswer(p_strAnswer);
    objQuestion.SetAnswerIndex(p_intAnswerIndex);
    pad.Settle();
}

void MultiPlayScript::ShowScore() {
    // The score line shows the points the server counted for this device's player.
    PlayerInfo* info = sLocalPlayer ? InfoOf(*sLocalPlayer) : nullptr;
    // Cut off from the host, the device keeps the points it was last told.
    int points = info ? info->playerScore.Get() : std::max(intShownScore, 0);
    if (points == intShownScore) return;
    intShownScore = points;
    GameController::SetScore(points);
    SetLabel(textScore, std::to_string(points) + "/" + std::to_string(GameController::MaxScore()));
}

void MultiPlayScript::DisplayCorrectPlayerBody(const std::string& p_strPlayerId, const std::string& p_strPlayerName) {
    (void)p_strPlayerId;
    isAlreadyAnswer = true;
    isMessageShown = true;
    UpdateOpenQuestion();
    SetLabel(textMessage, engine::EscapeRichText(p_strPlayerName) + " " + T("correct"));
    speech::ReadAloud::Announce(p_strPlayerName, true);
    PlaySound(GameController::SOUND_CORRECT);
    StartRoutine(ResetMessage(0.5f));
}

engine::Routine MultiPlayScript::ResetMessage(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    SetLabel(textMessage, "");
    isMessageShown = false;
    SortRankPanel();
}

// ---------------------------------------------------------------- the end of the match

void MultiPlayScript::SetGameOverBody(const std::string& p_strPlayerId, const std::string& p_strPlayerName,
                                      int32_t p_intPlayerScore, int32_t p_coinReceived) {
    GameController::SetIsGameOver(true);
    UpdateOpenQuestion();
    PlaySound(GameController::SOUND_WIN);

    PlayerInfo* own = sLocalPlayer ? InfoOf(*sLocalPlayer) : nullptr;
    bool payable = MatchReferee::IsPayable(p_coinReceived);
    if (own && own->playerId.Get() == p_strPlayerId && !isCoinPaid) {
        if (payable) {
            isCoinPaid = true;
            coinsToPay = p_coinReceived;
            StartRoutine(WriteFinishOnceShown());
        } else {
            engine::Log::Write("RpcSetGameOver with " + std::to_string(p_coinReceived) +
                               " coins refused: a match pays " + std::to_string(MatchReferee::kMinCoins) + " to " +
                               std::to_string(MatchReferee::kMaxCoins));
        }
    }

    SetLabel(textFinishTitle, "[" + engine::EscapeRichText(p_strPlayerName) + " " + T("win") + "]");
    std::string message = T("player_rank") + ":<br>";
    // The winner's last point counts even if its score has not arrived yet.
    std::vector<RankedPlayer> ranked;
    std::vector<const PlayerInfo*> infos;
    for (GamePlayer* player : sGamePlayer) {
        const PlayerInfo* info = InfoOf(*player);
        if (!info) continue;
        int points = info->playerScore.Get();
        if (info->playerId.Get() == p_strPlayerId) points = std::max(points, int(p_intPlayerScore));
        ranked.push_back(MatchLink::Ranked(info->playerId.Get(), points));
        infos.push_back(info);
    }
    const std::vector<size_t> order = RankingOrder(ranked);
    // The best three, and this device's own place below them when it is not one of them.
    for (size_t place = 0; place < order.size(); ++place) {
        const PlayerInfo* info = infos[order[place]];
        if (place >= 3 && info != own) continue;
        message += std::to_string(place + 1) + ") " + MatchLink::MarkOf(info->playerId, sGamePlayer.size()) +
                   engine::EscapeRichText(info->playerName.Get()) + " [" + std::to_string(ranked[order[place]].points) +
                   "]<br>";
    }
    SetLabel(textFinishMessage, message);
    ShowScore();
    ui::Show(panelFinish, true);
}

// ---------------------------------------------------------------- pause and leaving

void MultiPlayScript::OnBackKey() {
    engine::Time::timeScale = 0;
    ui::Show(panelPaused, true);
}

void MultiPlayScript::OnPausedClick(bool isYes) {
    engine::Time::timeScale = 1;
    if (isYes)
        OnBackButtonClick();
    else
        ui::Show(panelPaused, false);
}

void MultiPlayScript::OnBackButtonClick() {
    // A lost connection takes the device back by itself (the lobby sees to it).
    if (sLocalPlayer) sLocalPlayer->OnBackButtonClick();
}

// ---------------------------------------------------------------- players and the ranking

void MultiPlayScript::OnPlayerJoined(GamePlayer& player) {
    PlayerInfo* info = InfoOf(player);
    // Back with the host: the frozen lines give way to the players it sends again.
    for (size_t i = sPlayerRank.size(); i-- > 0;) {
        if (sPlayerRank[i]->playerInfo) continue;
        engine::SceneManager::Destroy(sPlayerRank[i]->gameObject());
        sPlayerRank.erase(sPlayerRank.begin() + long(i));
    }
    referee.Seat(&player, info ? info->playerScore.Get() : 0);
    if (&player == sLocalPlayer) ShowLocalPlayer();
    // A player who arrives after the ranking was made still gets a row.
    if (isRankPanelCreated) {
        AddRankRow(player);
        SortRankPanel();
    }
}

void MultiPlayScript::OnPlayerLeft(GamePlayer& player) {
    referee.Leave(&player);
    PlayerInfo* info = InfoOf(player);
    // A client whose connection is gone keeps the ranking it was last shown, frozen, until it is back.
    const bool cutOff = !IsServer() && !IsClient();
    for (size_t i = 0; i < sPlayerRank.size(); ++i) {
        if (sPlayerRank[i]->playerInfo != info) continue;
        if (cutOff) {
            sPlayerRank[i]->Refresh();
            sPlayerRank[i]->playerInfo = nullptr;
            return;
        }
        sPlayerRank[i]->playerInfo = nullptr;
        engine::SceneManager::Destroy(sPlayerRank[i]->gameObject());
        sPlayerRank.erase(sPlayerRank.begin() + long(i));
        break;
    }
    SortRankPanel();
}

void MultiPlayScript::ShowHostState() {
    const MatchLink::HostState state = MatchLink::Host();
    if (state == shownHostState) return;
    shownHostState = state;
    if (state != MatchLink::HostState::Here) {
        isAlreadyAnswer = true; // nothing given now could reach the host
        UpdateOpenQuestion();
    }
    const bool closed = state == MatchLink::HostState::Closed, gone = state == MatchLink::HostState::Gone;
    ui::Show(panelHostLeft, closed || gone);
    if (closed || gone) {
        SetLabel(textHostLeftTitle, T(closed ? "host_left_title" : "host_gone_title"));
        SetLabel(textHostLeftMessage, T(closed ? "host_left" : "host_gone"));
    }
}

void MultiPlayScript::ShowLocalPlayer() {
    SetLabel(textPlayer, engine::EscapeRichText(GameController::userName));
    PlayerInfo* info = sLocalPlayer ? InfoOf(*sLocalPlayer) : nullptr;
    if (!info || !imagePlayer) return;
    if (auto* badge = imagePlayer->GetComponent<engine::Image>()) {
        const net::Color& c = info->playerColor.Get();
        badge->SetColor(PlayerRank::ReadableColor(c.r, c.g, c.b));
    }
}

void MultiPlayScript::CreateRankPanel() {
    isRankPanelCreated = true;
    sPlayerRank.clear();
    for (GamePlayer* player : sGamePlayer) AddRankRow(*player);
    SortRankPanel();
}

void MultiPlayScript::AddRankRow(GamePlayer& player) {
    if (!rankRowTemplate || !rankContentPanel) return;
    engine::GameObject& row = engine::SceneManager::Instantiate(*rankRowTemplate, rankContentPanel);
    row.SetActive(true);
    auto* rank = row.GetComponent<PlayerRank>();
    if (!rank) return;
    rank->playerInfo = InfoOf(player);
    sPlayerRank.push_back(rank);
}

void MultiPlayScript::NameRankRows() {
    for (size_t i = 0; i < sPlayerRank.size(); ++i) sPlayerRank[i]->gameObject().SetName("rankRow" + std::to_string(i));
    ShowBestAndOwnRows();
}

void MultiPlayScript::SortRankPanel() {
    std::vector<RankedPlayer> ranked;
    for (const PlayerRank* row : sPlayerRank) {
        const PlayerInfo* info = row->playerInfo;
        ranked.push_back(info ? MatchLink::Ranked(info->playerId.Get(), info->playerScore.Get())
                              : RankedPlayer{"", INT32_MIN});
    }
    std::vector<PlayerRank*> rows;
    for (size_t index : RankingOrder(ranked)) rows.push_back(sPlayerRank[index]);
    sPlayerRank = std::move(rows);
    rankedScores.clear();
    for (size_t i = 0; i < sPlayerRank.size(); ++i) {
        PlayerRank* row = sPlayerRank[i];
        row->place = int(i) + 1;
        if (PlayerInfo* info = row->playerInfo) {
            // Only the host's places travel; every device has derived the same ones.
            if (IsServer()) info->playerRank.Set(row->place);
            rankedScores.emplace_back(info, info->playerScore.Get());
        }
        row->gameObject().SetAsLastSibling();
    }
    NameRankRows();
}

void MultiPlayScript::RankRowsIfChanged() {
    if (!isRankPanelCreated) return;
    // The rows move when the host's scores do, once the announcement of a point has been read.
    if (!isMessageShown) {
        bool changed = false;
        size_t i = 0;
        for (const PlayerRank* row : sPlayerRank) {
            if (!row->playerInfo) continue;
            changed |= i >= rankedScores.size() || rankedScores[i].first != row->playerInfo ||
                       rankedScores[i].second != row->playerInfo->playerScore.Get();
            ++i;
        }
        if (changed || i != rankedScores.size()) SortRankPanel();
    }
    // A hidden row runs no fixed steps, yet the driver and the screen reader read its line.
    for (PlayerRank* row : sPlayerRank)
        if (!row->gameObject().activeSelf()) row->Refresh();
}

void MultiPlayScript::ShowBestAndOwnRows() {
    // The panel holds six lines: the best five and this device's own place, or the sixth when it is among them.
    constexpr size_t kBest = 5;
    const PlayerInfo* own = sLocalPlayer ? InfoOf(*sLocalPlayer) : nullptr;
    bool ownAmongBest = false;
    for (size_t i = 0; i < sPlayerRank.size() && i < kBest; ++i) ownAmongBest |= sPlayerRank[i]->playerInfo == own;
    size_t shown = 0;
    for (size_t i = 0; i < sPlayerRank.size(); ++i) {
        bool show = i < kBest || sPlayerRank[i]->playerInfo == own || (i == kBest && (ownAmongBest || !own));
        sPlayerRank[i]->gameObject().SetActive(show);
        if (!show) sPlayerRank[i]->Refresh();
        shown += show;
    }
    size_t more = sPlayerRank.size() - shown;
    SetLabel(textRankMore, more > 0 ? "+" + std::to_string(more) + " " + T("rank_more") : "");
}

} // namespace kalova
