/*
 * Keeps the game's shared state in static fields and mirrors it to the preference store: coins,
 * names, chests, scores, open levels and duel history. Loaders copy the store into the fields, and
 * the score sums and rank are worked out from those fields, so LoadScoresArray has to run before
 * them. Values that another copy of the game may alter are read and written inside one
 * Store().Change, and the fields are refreshed from the store afterwards. The current mode and
 * level, intMode and intLevel, choose which score and lock entries the level methods touch. Scene
 * changes and sound playing also go through here.
 */
#include "state/GameController.h"
#include "state/PlayerRoster.h"
#include <algorithm>
#include <climits>
#include <random>
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "locale/LanguageController.h"

namespace kalova {

using engine::PreferenceStore;

GameController* GameController::Instance = nullptr;
bool GameController::m_isMultiplayer = false;
bool GameController::m_isStopConnection = false;
std::string GameController::m_ServerAddress = "127.0.0.1";
std::string GameController::m_HostAddress;
int GameController::intGameMode = 0;
QuestionMode GameController::intMode = QuestionMode::Choice;
int GameController::intLevel = 0;
int GameController::intCountdown = 2;
bool GameController::isGameStarted = false;
bool GameController::isGameOver = false;
bool GameController::isAnswered = false;
int GameController::intExtendCoin = 100;
int GameController::intMaxScore = 100000;
int GameController::intScore = 0;
int GameController::intMaxQuestion = 10;
int GameController::intQuestionNo = 0;
int GameController::intOption = 0;
int GameController::intAnswer = 0;
std::string GameController::m_DateTimeChest;
std::string GameController::m_DateTimeChestGold;
std::string GameController::m_userId = "Player";
std::string GameController::userName = "Player";
std::string GameController::userTitle = "Beginner";
int GameController::userRank = 0;
int GameController::userScore = 0;
int GameController::userMaxScore = 0;
int GameController::userCoin = 0;
std::string GameController::m_player1 = "Player1";
std::string GameController::m_player2 = "Player2";
int GameController::intIndex = 0;
const std::array<std::string, 10> GameController::arrRankTitles = {
    "Beginner", "Intermediate", "Advance", "Master", "Grandmaster", "Epic", "Legend", "Saint", "Angel", "God"};
// Paired with arrRankTitles by index: entry i is the score at which title i ends and the next
// begins. The values must stay in rising order, because CalculateScoreAndTitle takes the first one
// above the score.
const std::array<int, 10> GameController::arrMaxScores = {200000,  500000,  1000000, 1500000, 2000000,
                                                          2500000, 3000000, 3500000, 4000000, 10000000};
LevelArray GameController::arrScores_Choice{}, GameController::arrScores_Input{}, GameController::arrScores_TrueFalse{},
    GameController::arrScores_BiggerSmaller{}, GameController::arrScores_Memorize{};
// Despite the name, 1 means open and 0 means locked. Only level 0 starts open here;
// LoadLockedArray fills in the rest.
LevelArray GameController::arrLocked_Choice{1}, GameController::arrLocked_Input{1},
    GameController::arrLocked_TrueFalse{1}, GameController::arrLocked_BiggerSmaller{1},
    GameController::arrLocked_Memorize{1};
std::array<std::string, 10> GameController::arrDuelHistory{};
bool GameController::isEnableSound = true;
bool GameController::isEnableMusic = true;
std::string GameController::parentScene;

namespace {
PreferenceStore& Store() { return PreferenceStore::Current(); }
std::string Indexed(const char* prefix, const char* mode, int n) {
    return std::string(prefix) + mode + "_" + std::to_string(n);
}
// An empty stored string counts as unset and gives the fallback.
std::string ReadOr(const char* key, const char* fallback) {
    std::string v = Store().GetString(key);
    return v.empty() ? fallback : v;
}
// A name nobody has typed is the player's word for one, in the language shown now; once typed it is kept as typed.
std::string NameOr(const char* key, const char* defaultNameKey) {
    // The pointer from c_str() is good only until this statement ends, which is enough because
    // ReadOr returns a string of its own.
    return ReadOr(key, LanguageController::GetString(defaultNameKey).c_str());
}
// Index 0 is the ordinary chest and 1 the gold one; ClaimChest relies on this order.
constexpr const char* kChestKeys[] = {"timeChest", "timeChestGold"};

// Slot 0 holds the newest duel and slot 9 the oldest.
std::string HistoryKey(int i) { return "duelHistory_" + std::to_string(i); }

// Adds (or takes) coins within one change; never wraps past the 32-bit range.
bool AddCoins(PreferenceStore& store, int amount) {
    // Added in 64 bits, then clamped: 2147483640 coins plus 100 gives 2147483647 instead of a
    // negative number.
    const long long sum = (long long)store.GetInt("userCoin") + amount;
    return store.SetInt("userCoin", int32_t(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
}

// The store logs why; this says what the player lost.
void Kept(bool kept, const std::string& what) {
    if (!kept) engine::Log::Write("game: " + what + " is not saved yet; the store tries it again");
}
} // namespace

// ---------------------------------------------------------------- lifecycle

void GameController::Awake() {
    // The controller that woke last is the one Instance points to.
    Instance = this;
    // May be null when the object has no audio source; the sound methods below test for it.
    audio_ = gameObject().GetComponent<engine::AudioSource>();
}

void GameController::Start() { LoadLockedArray(); }

// ---------------------------------------------------------------- navigation

void GameController::GoHome() { engine::SceneManager::LoadScene(0); }

// Mode 1 is a duel and 2 a multiplayer match; any other value opens the single-player scene.
void GameController::GoMainScene() {
    engine::SceneManager::LoadScene(intGameMode == 1 ? "DuelScene" : intGameMode == 2 ? "MultiScene" : "SingleScene");
}

// Remembers the scene being left, so that LoadParentScene can return to it. The name must be read
// before the load is asked for. An empty name changes nothing.
void GameController::LoadScene(const std::string& sceneName) {
    if (sceneName.empty()) return;
    parentScene = engine::SceneManager::ActiveSceneName();
    engine::SceneManager::LoadScene(sceneName);
}

void GameController::LoadParentScene() {
    if (parentScene.empty()) {
        GoHome();
        return;
    }
    // A copy is needed: LoadScene takes its name by reference and overwrites parentScene before
    // using it, so passing parentScene itself would load the active scene again. After this call
    // the parent is the scene just left.
    std::string name = parentScene;
    parentScene = "";
    LoadScene(name);
}

void GameController::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneIndex()); }

void GameController::OpenURL(const std::string& launchURL) {
    if (!launchURL.empty()) engine::LinkOpener::OpenLink(launchURL);
}

void GameController::QuitApplication() { engine::Application::Quit(); }

// ---------------------------------------------------------------- saved data

std::string GameController::GetUserName() {
    userName = NameOr("userName", "default_player");
    return userName;
}

void GameController::SetUserName(const std::string& p_userName) {
    // A write the disk refused waits in the store, which holds the new name
    // all the same: the player sees it, with the notice that it is not kept yet.
    (void)Store().SetString("userName", p_userName);
    userName = p_userName;
    // Told last, when the store and userName already hold the new name.
    PlayerRoster::CurrentRenamed(p_userName);
}

int GameController::LoadUserCoin() {
    userCoin = Store().GetInt("userCoin");
    return userCoin;
}

// Replaces the whole total with the given figure, where AddUserCoin adds to what is stored.
// Reading it back keeps userCoin equal to the store.
void GameController::SaveUserCoin(int p_intCoin) {
    Store().SetInt("userCoin", p_intCoin);
    LoadUserCoin();
}

void GameController::AddUserCoin(int p_intAmount) {
    // One change, so a coin another copy of the game added meanwhile is counted.
    Kept(Store().Change([&](PreferenceStore& store) { return AddCoins(store, p_intAmount); }), "coins");
    LoadUserCoin();
}

// A purchase with nothing to record but the payment, so its second step simply succeeds.
bool GameController::SpendUserCoin(int p_intPrice) {
    return PayFor(p_intPrice, [](PreferenceStore&) { return true; });
}

std::string GameController::GetTimeChest() {
    m_DateTimeChest = Store().GetString(kChestKeys[0]);
    return m_DateTimeChest;
}

void GameController::SetTimeChest(const std::string& p_value) {
    Store().SetString(kChestKeys[0], p_value);
    GetTimeChest();
}

std::string GameController::GetTimeChestGold() {
    m_DateTimeChestGold = Store().GetString(kChestKeys[1]);
    return m_DateTimeChestGold;
}

void GameController::SetTimeChestGold(const std::string& p_value) {
    Store().SetString(kChestKeys[1], p_value);
    GetTimeChestGold();
}

// Opens a chest if its interval has passed: stamps the time and adds the coins in one change, so
// neither is written without the other being attempted. Returns whether the chest was due, not
// whether the write has reached the disk.
bool GameController::ClaimChest(int p_idx, int p_intIntervalSeconds, int p_intCoins) {
    const char* key = kChestKeys[p_idx == 0 ? 0 : 1];
    const engine::LocalSeconds now = engine::WallClock::Now();
    bool due = false;
    // The time is read from the file inside the change: a chest that another
    // copy of the game opened a moment ago is not due here either.
    const bool kept = Store().Change([&](PreferenceStore& store) {
        engine::LocalSeconds openedAt = 0;
        // A chest never opened has no time that can be parsed, so it counts as opened at the
        // earliest time there is.
        if (!engine::WallClock::Parse(store.GetString(key), openedAt)) openedAt = engine::WallClock::Earliest();
        // With an interval of 3600 seconds, a chest opened 3599 seconds ago is not due and one
        // opened 3600 seconds ago is.
        due = now - openedAt >= p_intIntervalSeconds;
        // Each step runs only if the one before succeeded: a chest that is not due gets no new
        // time and no coins.
        return due && store.SetString(key, engine::WallClock::Format(now)) && AddCoins(store, p_intCoins);
    });
    Kept(kept, key);
    GetTimeChest();
    GetTimeChestGold();
    LoadUserCoin();
    return due;
}

// Until an address is stored, this device itself is the host.
std::string GameController::GetHostAddress() {
    m_HostAddress = ReadOr("hostAddress", "127.0.0.1");
    return m_HostAddress;
}

void GameController::SetHostAddress(const std::string& p_HostAddress) {
    (void)Store().SetString("hostAddress", p_HostAddress);
    m_HostAddress = p_HostAddress;
}

// Gives the token kept for this device, making one of 16 hexadecimal digits the first time. Later
// calls return the stored token, so it stays the same between runs.
std::string GameController::GetDeviceToken() {
    std::string token = ReadOr("deviceToken", "");
    if (!token.empty()) return token;
    // Not the shared generator: devices started with the same seed must still differ.
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) token += kHex[entropy() % 16];
    // When the write reports failure, whatever token the store holds is used; the new one is
    // returned only if it holds none.
    return Store().SetString("deviceToken", token) ? token : ReadOr("deviceToken", token.c_str());
}

std::string GameController::GetPlayer1() {
    m_player1 = NameOr("player_1", "default_player_1");
    return m_player1;
}

std::string GameController::GetPlayer2() {
    m_player2 = NameOr("player_2", "default_player_2");
    return m_player2;
}

void GameController::SetPlayer1(const std::string& p_player1) {
    (void)Store().SetString("player_1", p_player1);
    m_player1 = p_player1;
}

void GameController::SetPlayer2(const std::string& p_player2) {
    (void)Store().SetString("player_2", p_player2);
    m_player2 = p_player2;
}

// These words are part of the store's keys, here and in CalmBests, such as "scoreChoice_3".
// Changing one would leave the values saved under the old key unread.
const char* GameController::ModeKeyName(QuestionMode mode) {
    switch (mode) {
    case QuestionMode::Choice: return "Choice";
    case QuestionMode::Input: return "Input";
    case QuestionMode::TrueFalse: return "TrueFalse";
    case QuestionMode::BiggerSmaller: return "BiggerSmaller";
    case QuestionMode::Memorize: break;
    }
    return "Memorize";
}

// Returns the table itself, not a copy, so callers write through the reference.
LevelArray& GameController::ScoresOfMode(QuestionMode mode) {
    switch (mode) {
    case QuestionMode::Choice: return arrScores_Choice;
    case QuestionMode::Input: return arrScores_Input;
    case QuestionMode::TrueFalse: return arrScores_TrueFalse;
    case QuestionMode::BiggerSmaller: return arrScores_BiggerSmaller;
    case QuestionMode::Memorize: break;
    }
    return arrScores_Memorize;
}

LevelArray& GameController::LockedOfMode(QuestionMode mode) {
    switch (mode) {
    case QuestionMode::Choice: return arrLocked_Choice;
    case QuestionMode::Input: return arrLocked_Input;
    case QuestionMode::TrueFalse: return arrLocked_TrueFalse;
    case QuestionMode::BiggerSmaller: return arrLocked_BiggerSmaller;
    case QuestionMode::Memorize: break;
    }
    return arrLocked_Memorize;
}

// Fills the score tables of every mode from the store; the sums and the rank read only these
// tables, never the store.
void GameController::LoadScoresArray() {
    for (int n = 0; n < 10; ++n)
        for (QuestionMode m : kQuestionModes)
            ScoresOfMode(m)[size_t(n)] = Store().GetInt(Indexed("score", ModeKeyName(m), n));
}

// Writes the tables as they stand in memory over the stored scores. Load them first, or the zeros
// they start with replace the saved bests.
void GameController::SaveScoresArray() {
    for (int n = 0; n < 10; ++n)
        for (QuestionMode m : kQuestionModes)
            Store().SetInt(Indexed("score", ModeKeyName(m), n), ScoresOfMode(m)[size_t(n)]);
}

void GameController::LoadLockedArray() {
    // Level 0 is always open; its key is never read.
    for (int n = 1; n < 10; ++n)
        for (QuestionMode m : kQuestionModes)
            LockedOfMode(m)[size_t(n)] = Store().GetInt(Indexed("locked", ModeKeyName(m), n));
}

void GameController::SaveLockedArray() {
    for (int n = 0; n < 10; ++n)
        for (QuestionMode m : kQuestionModes)
            Store().SetInt(Indexed("locked", ModeKeyName(m), n), LockedOfMode(m)[size_t(n)]);
}

// Opens a level of the current mode without payment. Levels run from 0 to 9, and others are
// ignored because they would index outside the table.
void GameController::UnlockLevel(int p_intLevel) {
    if (p_intLevel < 0 || p_intLevel > 9) return;
    (void)Store().SetInt(Indexed("locked", ModeKeyName(intMode), p_intLevel), 1);
    LockedOfMode(intMode)[size_t(p_intLevel)] = 1;
}

// Opens a level of the current mode for coins. The payment and the unlock go into one change, and
// the table in memory is marked only after PayFor reports success, so a refused purchase leaves
// the level locked on screen too.
bool GameController::UnlockLevelFor(int p_intLevel, int p_intPrice) {
    if (p_intLevel < 0 || p_intLevel > 9) return false;
    const std::string key = Indexed("locked", ModeKeyName(intMode), p_intLevel);
    if (!PayFor(p_intPrice, [&](PreferenceStore& store) { return store.SetInt(key, 1); })) return false;
    LockedOfMode(intMode)[size_t(p_intLevel)] = 1;
    return true;
}

// Takes the price and runs the purchase inside one change, so both use the same view of the store.
// p_purchase writes what was bought through the store it is given and returns whether that worked.
bool GameController::PayFor(int p_intPrice, const std::function<bool(PreferenceStore&)>& p_purchase) {
    bool paid = false;
    const bool kept = Store().Change([&](PreferenceStore& store) {
        const int32_t coins = store.GetInt("userCoin");
        // The order matters: the balance is tested first, so with 50 coins and a price of 80
        // nothing is written and p_purchase is not called. A balance equal to the price is enough
        // and leaves 0.
        paid = coins >= p_intPrice && store.SetInt("userCoin", coins - p_intPrice) && p_purchase(store);
        return paid;
    });
    Kept(kept, "a purchase");
    LoadUserCoin();
    return paid;
}

void GameController::LoadDuelHistory() {
    for (int i = 0; i < 10; ++i) arrDuelHistory[size_t(i)] = Store().GetString(HistoryKey(i));
}

void GameController::SaveDuelHistory() {
    for (int i = 0; i < 10; ++i) Store().SetString(HistoryKey(i), arrDuelHistory[size_t(i)]);
}

void GameController::AddDuelHistory(const std::string& p_strHistory) {
    // Shift what is saved, not what this process happened to load, and in
    // one change, so a line another copy of the game adds meanwhile stays.
    const bool kept = Store().Change([&](PreferenceStore& store) {
        bool written = true;
        // Goes from the oldest slot down to the newest, because each slot takes the line of the
        // slot below it. Going upwards would copy slot 0 into every slot. The line in slot 9 drops
        // out, and slot 0 takes the new one.
        for (int i = 9; i >= 0; --i)
            written =
                written && store.SetString(HistoryKey(i), i == 0 ? p_strHistory : store.GetString(HistoryKey(i - 1)));
        return written;
    });
    Kept(kept, "the duel history");
    LoadDuelHistory();
}

// ---------------------------------------------------------------- scoring

LevelArray& GameController::ScoreCurrent() { return ScoresOfMode(intMode); }
LevelArray& GameController::Locked_Levels() { return LockedOfMode(intMode); }

namespace {
int Sum(const LevelArray& a) {
    // Ten scores can add up to more than an int holds, so the sum is made in 64 bits and capped at
    // INT_MAX.
    long long s = 0;
    for (int v : a) s += v;
    return s > INT_MAX ? INT_MAX : int(s);
}
} // namespace

int GameController::GetScores_Choice() { return Sum(arrScores_Choice); }
int GameController::GetScores_Input() { return Sum(arrScores_Input); }
int GameController::GetScores_TrueFalse() { return Sum(arrScores_TrueFalse); }
int GameController::GetScores_BiggerSmaller() { return Sum(arrScores_BiggerSmaller); }
int GameController::GetScores_Memorize() { return Sum(arrScores_Memorize); }

int GameController::GetScores_All() {
    // The cast on the first term makes the whole addition 64-bit; the mode totals may each be
    // INT_MAX already.
    long long s = (long long)GetScores_Choice() + GetScores_Input() + GetScores_TrueFalse() +
                  GetScores_BiggerSmaller() + GetScores_Memorize();
    return s > INT_MAX ? INT_MAX : int(s);
}

int GameController::GetScores_Current() { return Sum(ScoreCurrent()); }

// Keeps a best for the current mode and level; it does not add up. With 900 stored, a run of 700
// leaves 900, and a run of 950 replaces it. A level outside 0 to 9 is ignored.
void GameController::AddScores_Current(int p_intScore) {
    if (intLevel < 0 || intLevel > 9) return;
    const std::string key = Indexed("score", ModeKeyName(intMode), intLevel);
    // The best is compared with what the file holds, so a better one that
    // another copy of the game kept meanwhile is never replaced; memory takes
    // the store's best after the write, which holds it even while it waits.
    const bool kept = Store().Change(
        [&](PreferenceStore& store) { return store.GetInt(key) < p_intScore && store.SetInt(key, p_intScore); });
    Kept(kept, key);
    ScoreCurrent()[size_t(intLevel)] = Store().GetInt(key);
}

// Finds the rank from the score tables in memory. A total of 600000 passes 200000 and 500000 and
// stops at 1000000, index 2, "Advance". A total equal to a limit belongs to the next title: 200000
// is already "Intermediate".
void GameController::CalculateScoreAndTitle() {
    userScore = GetScores_All();
    for (int i = 0; i < 10; ++i)
        if (userScore < arrMaxScores[size_t(i)]) {
            intIndex = i;
            userMaxScore = arrMaxScores[size_t(i)];
            userTitle = arrRankTitles[size_t(i)];
            return;
        }
}

// Empty at the last title, which has none after it.
std::string GameController::GetNextTitle() { return intIndex + 1 < 10 ? arrRankTitles[size_t(intIndex + 1)] : ""; }
// The limit of the title at intIndex is also the score where the next one starts, so no 1 is added
// to the index here.
int GameController::GetNextScore() { return arrMaxScores[size_t(intIndex)]; }
// Steps the index that GetNextTitle and GetNextScore read, staying within 0 to 9. userTitle and
// userMaxScore keep their values until CalculateScoreAndTitle runs, which also sets the index
// again.
void GameController::SetPrevIndex() { intIndex = std::max(0, intIndex - 1); }
void GameController::SetNextIndex() { intIndex = std::min(9, intIndex + 1); }

// ---------------------------------------------------------------- sound and images

void GameController::PlaySoundFile(const std::string& p_strFilePath) {
    auto clip = LoadAudio(p_strFilePath);
    if (!clip) return;
    PlayAudioClip(clip);
}

std::shared_ptr<engine::AudioClip> GameController::LoadAudio(const std::string& p_strFilePath) {
    return engine::AudioDevice::Current().Load(p_strFilePath);
}

// Replaces the clip of this object's only audio source before playing it, so the source always
// plays the clip given last.
void GameController::PlayAudioClip(std::shared_ptr<engine::AudioClip> myAudioClip) {
    if (!audio_) return;
    audio_->clip = std::move(myAudioClip);
    audio_->Play();
}

bool GameController::IsPlayingSound() const { return audio_ && audio_->isPlaying(); }

void GameController::StopSound() {
    if (audio_) audio_->Stop();
}

// Loads no image: it checks that the path resolves to a sprite and returns the same path, or ""
// when it does not, so callers can test for an empty string.
std::string GameController::LoadSprite(const std::string& p_strFilePath) {
    return engine::Resources::Resolve(p_strFilePath, engine::ResourceKind::Sprite).empty() ? "" : p_strFilePath;
}

// Textures are looked up as sprites, with the same result for a path that does not resolve.
std::string GameController::LoadTexture(const std::string& p_strFilePath) { return LoadSprite(p_strFilePath); }

} // namespace kalova
