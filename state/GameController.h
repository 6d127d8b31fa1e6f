#pragma once
// The game's process-wide state and its scene navigator. Every scene carries
// one object tagged "GameController" with this component (plus the language
// controller and an audio source); the data is class-level, so the chosen
// mode, level, score and profile survive every scene change.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "questions/QuestionMode.h"

namespace engine {
class PreferenceStore;
}

namespace kalova {

using LevelArray = std::array<int, 10>;

class GameController : public engine::ComponentOf<GameController> {
public:
    // ---- class-level state, with the defaults of a fresh process ----
    static GameController* Instance;
    static bool m_isMultiplayer;
    static bool m_isStopConnection;
    static std::string m_ServerAddress;
    static std::string m_HostAddress;
    static int intGameMode;
    static QuestionMode intMode;
    static int intLevel;
    static int intCountdown;
    static bool isGameStarted;
    static bool isGameOver;
    static bool isAnswered;
    static int intExtendCoin;
    static int intMaxScore;
    static int intScore;
    static int intMaxQuestion;
    static int intQuestionNo;
    static int intOption;
    static int intAnswer;
    static std::string m_DateTimeChest;
    static std::string m_DateTimeChestGold;
    static std::string m_userId;
    static std::string userName;
    static std::string userTitle;
    static int userRank;
    static int userScore;
    static int userMaxScore;
    static int userCoin;
    static std::string m_player1;
    static std::string m_player2;
    static int intIndex;
    static const std::array<std::string, 10> arrRankTitles;
    static const std::array<int, 10> arrMaxScores;
    static LevelArray arrScores_Choice, arrScores_Input, arrScores_TrueFalse, arrScores_BiggerSmaller,
        arrScores_Memorize;
    static LevelArray arrLocked_Choice, arrLocked_Input, arrLocked_TrueFalse, arrLocked_BiggerSmaller,
        arrLocked_Memorize;
    static std::array<std::string, 10> arrDuelHistory;
    static bool isEnableSound;
    static bool isEnableMusic;
    static std::string parentScene;

    bool isUpperCase = true;

    // ---- properties (plain unless noted) ----
    static bool IsMultiplayer() { return m_isMultiplayer; }
    static void SetIsMultiplayer(bool v) { m_isMultiplayer = v; }
    static bool IsStopConnection() { return m_isStopConnection; }
    static void SetIsStopConnection(bool v) { m_isStopConnection = v; }
    static const std::string& ServerAddress() { return m_ServerAddress; }
    static void SetServerAddress(const std::string& v) { m_ServerAddress = v; }
    static std::string HostAddress() { return GetHostAddress(); }
    static void SetHostAddressProperty(const std::string& v) { SetHostAddress(v); }
    static int GameMode() { return intGameMode; }
    static void SetGameMode(int v) { intGameMode = v; }
    static QuestionMode Mode() { return intMode; }
    static void SetMode(QuestionMode v) { intMode = v; }
    static int Level() { return intLevel; }
    static void SetLevel(int v) { intLevel = v; }
    static int Countdown() { return intCountdown; }
    static void SetCountdown(int v) { intCountdown = v; }
    static bool IsGameStarted() { return isGameStarted; }
    static void SetIsGameStarted(bool v) { isGameStarted = v; }
    static bool IsGameOver() { return isGameOver; }
    static void SetIsGameOver(bool v) { isGameOver = v; }
    static int ExtendCoin() { return intExtendCoin; }
    static int MaxScore() { return intMaxScore; }
    static void SetMaxScore(int v) { intMaxScore = v; }
    static int Score() { return intScore; }
    static void SetScore(int v) { intScore = v; }
    static int MaxQuestion() { return intMaxQuestion; }
    static int QuestionNo() { return intQuestionNo; }
    static void SetQuestionNo(int v) { intQuestionNo = v; }
    static const std::string& UserName() { return userName; }
    static void SetUserNameProperty(const std::string& v) { userName = v; }
    static const std::string& UserTitle() { return userTitle; }
    static int UserScore() { return userScore; }
    static int UserMaxScore() { return userMaxScore; }
    // Persistent: every read and write goes to the preference store.
    static int UserCoin() { return LoadUserCoin(); }
    static void SetUserCoin(int v) { SaveUserCoin(v); }
    static const std::string& Player1() { return m_player1; }
    static const std::string& Player2() { return m_player2; }
    static int CurrentIndex() { return intIndex; }
    static void SetCurrentIndex(int v) { intIndex = v; }
    static const std::array<std::string, 10>& DuelHistory() { return arrDuelHistory; }
    static const std::string& ParentScene() { return parentScene; }

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;

    // ---- navigation ----
    static void GoHome();
    static void GoMainScene();
    static void LoadScene(const std::string& sceneName);
    static void LoadParentScene();
    static void ReloadScene();
    static void OpenURL(const std::string& launchURL);
    static void QuitApplication();

    // ---- saved data ----
    static std::string GetUserName();
    static void SetUserName(const std::string& p_userName);
    static int LoadUserCoin();
    static void SaveUserCoin(int p_intCoin);
    // Adds (or with a negative amount takes) coins: read, add, write as one
    // change of the store; never wraps past the 32-bit range.
    static void AddUserCoin(int p_intAmount);
    // Takes the price when the stored coins cover it; true when paid.
    [[nodiscard]] static bool SpendUserCoin(int p_intPrice);
    static std::string GetTimeChest();
    static void SetTimeChest(const std::string& p_value);
    static std::string GetTimeChestGold();
    static void SetTimeChestGold(const std::string& p_value);
    // Opens chest `p_idx` (0 common, 1 golden) if its stored time is at least
    // the interval ago: its time becomes now and the coins are added, in one
    // change. True when the coins were paid.
    [[nodiscard]] static bool ClaimChest(int p_idx, int p_intIntervalSeconds, int p_intCoins);
    static std::string GetHostAddress();
    static void SetHostAddress(const std::string& p_HostAddress);
    // Who this device is to a host, across connections and restarts: made once
    // (key "deviceToken") and kept in the profile. Never the device's address.
    static std::string GetDeviceToken();
    static std::string GetPlayer1();
    static std::string GetPlayer2();
    static void SetPlayer1(const std::string& p_player1);
    static void SetPlayer2(const std::string& p_player2);
    static void LoadScoresArray();
    static void SaveScoresArray();
    static void LoadLockedArray();
    static void SaveLockedArray();
    static void UnlockLevel(int p_intLevel);
    // Unlocks a level of the current mode for `p_intPrice` coins, both in one
    // change; true when the stored coins covered it and both were saved.
    [[nodiscard]] static bool UnlockLevelFor(int p_intLevel, int p_intPrice);
    static void LoadDuelHistory();
    static void SaveDuelHistory();
    static void AddDuelHistory(const std::string& p_strHistory);

    // ---- scoring and titles ----
    static LevelArray& ScoreCurrent();
    static LevelArray& Locked_Levels();
    static LevelArray& ScoreChoice() { return arrScores_Choice; }
    static LevelArray& ScoreInput() { return arrScores_Input; }
    static LevelArray& ScoreTrueFalse() { return arrScores_TrueFalse; }
    static LevelArray& ScoreBiggerSmaller() { return arrScores_BiggerSmaller; }
    static LevelArray& ScoreMemorize() { return arrScores_Memorize; }
    static int GetScores_Choice();
    static int GetScores_Input();
    static int GetScores_TrueFalse();
    static int GetScores_BiggerSmaller();
    static int GetScores_Memorize();
    static int GetScores_All();
    static int GetScores_Current();
    static void AddScores_Current(int p_intScore);
    static void CalculateScoreAndTitle();
    static std::string GetNextTitle();
    static int GetNextScore();
    static int GetMaxScore() { return GetNextScore(); }
    static void SetPrevIndex();
    static void SetNextIndex();
    static void AddScore(int p_intAddScore) { intScore += p_intAddScore; }

    // ---- sound ----
    static constexpr const char* SOUND_COUNTDOWN = "Sounds/Countdown";
    static constexpr const char* SOUND_COUNTDOWN_START = "Sounds/CountdownStart";
    static constexpr const char* SOUND_CORRECT = "Sounds/SoundCling";
    static constexpr const char* SOUND_INCORRECT = "Sounds/SoundError";
    static constexpr const char* SOUND_BELL = "Sounds/SoundBell";
    static constexpr const char* SOUND_WIN = "Sounds/SoundWin";
    static constexpr const char* SOUND_LOSE = "Sounds/SoundLose";
    void PlaySoundFile(const std::string& p_strFilePath);
    static std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& p_strFilePath);
    void PlayAudioClip(std::shared_ptr<engine::AudioClip> myAudioClip);
    bool IsPlayingSound() const;
    void StopSound();
    // Sprites are addressed by their resource path; "" when there is none.
    static std::string LoadSprite(const std::string& p_strFilePath);
    static std::string LoadTexture(const std::string& p_strFilePath);

    // The score and unlock tables of a question mode, and the name its saved keys carry.
    static LevelArray& ScoresOfMode(QuestionMode mode);
    static LevelArray& LockedOfMode(QuestionMode mode);
    static const char* ModeKeyName(QuestionMode mode);

private:
    // Takes the price and makes the purchase's own writes in one change.
    static bool PayFor(int p_intPrice, const std::function<bool(engine::PreferenceStore&)>& p_purchase);

    engine::AudioSource* audio_ = nullptr;
};

} // namespace kalova
