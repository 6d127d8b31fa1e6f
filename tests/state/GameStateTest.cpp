// Game state, saved data, scoring and titles, against a real preference file.
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"
#include "engine/SqlitePreferenceStore.h"
#include "locale/LanguageController.h"
#include "state/GameController.h"

using namespace kalova;
using engine::PreferenceStore;
using engine::SceneManager;

namespace {

// Counts the writes that reach the file, to see that an operation writes exactly what it should.
class CountingStore : public PreferenceStore {
public:
    // Takes over the wrapped store, which then lives exactly as long as this counter.
    explicit CountingStore(std::unique_ptr<PreferenceStore> inner) : inner_(std::move(inner)) {}
    // Reads are passed on uncounted, so an empty count means that nothing was written, even if
    // much was read.
    int32_t GetInt(const std::string& k) override { return inner_->GetInt(k); }
    std::string GetString(const std::string& k) override { return inner_->GetString(k); }
    bool SetInt(const std::string& k, int32_t v) override {
        // Counted before the write is passed on, so a write that fails counts too, as do writes a
        // test makes directly through Store().
        ++writes[k];
        return inner_->SetInt(k, v);
    }
    bool SetString(const std::string& k, const std::string& v) override {
        ++writes[k];
        return inner_->SetString(k, v);
    }
    // Counts per key, with integer and text writes to the same key added together. Comparing the
    // whole map shows both that the expected key was written and that no other was.
    std::map<std::string, int> writes;

private:
    std::unique_ptr<PreferenceStore> inner_;
};

// Gives each test its own folder and preference file. The controller's static fields are not reset
// here, so a test that depends on one has to set or load it first.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/kalova-state-XXXXXX";
        folder_ = mkdtemp(pattern);
        Reopen();
    }
    void TearDown() override {
        // The scenes go first, while a store is still in place for them. The file store is then
        // replaced before its folder is deleted.
        SceneManager::Shutdown();
        PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
        std::filesystem::remove_all(folder_);
    }
    // A new process would open the same file again.
    CountingStore& Reopen() {
        // The memory store takes over for a moment, so that the current store no longer holds the
        // file when it is opened again.
        PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
        auto store = std::make_unique<CountingStore>(engine::OpenSqlitePreferenceStore(folder_ + "/prefs.db"));
        // Taken before the move, since the pointer is empty afterwards while the object itself
        // stays where it is. The reference is good only until the current store is replaced again.
        CountingStore& ref = *store;
        PreferenceStore::SetCurrent(std::move(store));
        return ref;
    }
    // The cast is unchecked, so this may be called only while a store installed by Reopen is
    // current.
    CountingStore& Store() { return static_cast<CountingStore&>(PreferenceStore::Current()); }
    std::string folder_;
};

// The static fields checked first have their starting values only if no earlier test in the same
// process has changed them. The values after them are read from a store with no entries, so they
// show the fallbacks.
TEST_F(GameStateTest, AFreshProcessAndAFreshInstallHaveTheDefaults) {
    using G = GameController;
    EXPECT_EQ(G::intGameMode, 0);
    EXPECT_EQ(G::intCountdown, 2);
    EXPECT_EQ(G::intExtendCoin, 100);
    EXPECT_EQ(G::intMaxScore, 100000);
    EXPECT_EQ(G::intMaxQuestion, 10);
    EXPECT_EQ(G::userTitle, "Beginner");
    EXPECT_EQ(G::m_ServerAddress, "127.0.0.1");
    EXPECT_EQ(G::GetUserName(), "Player");
    EXPECT_EQ(G::LoadUserCoin(), 0);
    EXPECT_EQ(G::GetHostAddress(), "127.0.0.1");
    EXPECT_EQ(G::GetPlayer1(), "Player1");
    EXPECT_EQ(G::GetPlayer2(), "Player2");
    EXPECT_EQ(G::GetTimeChest(), "");
    EXPECT_EQ(G::GetTimeChestGold(), "");
    G::LoadLockedArray();
    G::LoadDuelHistory();
    for (QuestionMode m : kQuestionModes)
        for (int n = 0; n < 10; ++n) EXPECT_EQ(G::LockedOfMode(m)[size_t(n)], n == 0 ? 1 : 0);
    for (auto& entry : G::arrDuelHistory) EXPECT_EQ(entry, "");
    EXPECT_TRUE(Store().writes.empty()) << "reading defaults writes nothing back";
}

// The fallback name is applied when reading, not when saving, so the file still holds the empty
// text.
TEST_F(GameStateTest, AnEmptyStoredNameReadsAsPlayerAndStaysEmpty) {
    GameController::SetUserName("");
    EXPECT_EQ(GameController::GetUserName(), "Player");
    EXPECT_EQ(Store().GetString("userName"), "");
}

// The key is made from the mode and the level. After 7000, neither the lower 5000 nor the equal
// 7000 causes a write, so the count stays at one.
TEST_F(GameStateTest, ABestScoreIsWrittenOnlyWhenItIsBeaten) {
    GameController::SetMode(QuestionMode::TrueFalse);
    GameController::SetLevel(4);
    GameController::AddScores_Current(7000);
    GameController::AddScores_Current(5000);
    GameController::AddScores_Current(7000);
    EXPECT_EQ(Store().writes, (std::map<std::string, int>{{"scoreTrueFalse_4", 1}}));
    GameController::AddScores_Current(9000);
    Reopen();
    GameController::LoadScoresArray();
    EXPECT_EQ(GameController::arrScores_TrueFalse[4], 9000);
}

TEST_F(GameStateTest, UnlockFlagsAreSavedAndLevelZeroIsAlwaysOpen) {
    // Puts a closed flag for level 0 into the file. Loading must still give 1 in memory, whatever
    // is stored.
    Store().SetInt("lockedChoice_0", 0);
    GameController::SetMode(QuestionMode::TrueFalse);
    GameController::UnlockLevel(3);
    Reopen();
    // Reopening changes only the store; the static arrays keep their old contents until this call
    // fills them from the file.
    GameController::LoadLockedArray();
    EXPECT_EQ(Store().GetInt("lockedTrueFalse_3"), 1);
    EXPECT_EQ(GameController::arrLocked_TrueFalse[3], 1);
    EXPECT_EQ(GameController::arrLocked_Choice[0], 1);
}

// Eleven duels go into ten places with the newest at 0, so "duel 10" is first, "duel 1" is last
// and "duel 0" drops out.
TEST_F(GameStateTest, DuelHistoryKeepsTheTenNewestAndShiftsWhatWasSaved) {
    for (int i = 0; i < 3; ++i) GameController::AddDuelHistory("duel " + std::to_string(i));
    // A later process that never opened the history screen still shifts the saved entries.
    Reopen();
    // Stands in for the empty memory of a new process. If the shift used this array instead of the
    // file, the three duels saved earlier would be lost.
    GameController::arrDuelHistory.fill("");
    for (int i = 3; i < 11; ++i) GameController::AddDuelHistory("duel " + std::to_string(i));
    EXPECT_EQ(Store().GetString("duelHistory_0"), "duel 10");
    EXPECT_EQ(Store().GetString("duelHistory_9"), "duel 1");
}

TEST_F(GameStateTest, TitlesFollowTheTotalOfAllBestScores) {
    struct Case {
        int total;
        const char* title;
        const char* next;
        int nextScore;
    };
    // Each threshold belongs to the higher title: 199999 is still Beginner and 200000 is
    // Intermediate. At the top title the next title is empty, though a next score is still given.
    const Case cases[] = {{0, "Beginner", "Intermediate", 200000},     {199999, "Beginner", "Intermediate", 200000},
                          {200000, "Intermediate", "Advance", 500000}, {999999, "Advance", "Master", 1000000},
                          {1000000, "Master", "Grandmaster", 1500000}, {4000000, "God", "", 10000000}};
    for (const Case& c : cases) {
        // Clears what earlier rows and earlier tests left in the static tables, since the total
        // covers every mode.
        for (QuestionMode m : kQuestionModes) GameController::ScoresOfMode(m).fill(0);
        // Spread the total over two modes, as real play would.
        GameController::arrScores_Choice[0] = c.total / 2;
        // Subtracting instead of halving again keeps the odd point: 199999 is split into 99999 and
        // 100000.
        GameController::arrScores_Memorize[9] = c.total - c.total / 2;
        GameController::CalculateScoreAndTitle();
        EXPECT_EQ(GameController::userScore, c.total);
        EXPECT_EQ(GameController::userTitle, c.title) << c.total;
        EXPECT_EQ(GameController::GetNextTitle(), c.next) << c.total;
        EXPECT_EQ(GameController::GetNextScore(), c.nextScore) << c.total;
    }
    // The index stays within 0 to 9: a step forward ends at 9 after the highest row, and a step
    // back from 0 stays at 0.
    GameController::SetNextIndex();
    EXPECT_EQ(GameController::CurrentIndex(), 9);
    GameController::SetCurrentIndex(0);
    GameController::SetPrevIndex();
    EXPECT_EQ(GameController::CurrentIndex(), 0);
}

TEST_F(GameStateTest, TheMemorizeModeUsesItsOwnTablesAndTotal) {
    for (QuestionMode m : kQuestionModes) GameController::ScoresOfMode(m).fill(0);
    // A score in another mode that must not leak into the current one: the last check expects 500,
    // not 600.
    GameController::arrScores_Choice[1] = 100;
    GameController::SetMode(QuestionMode::Memorize);
    GameController::SetLevel(2);
    GameController::AddScores_Current(500);
    GameController::UnlockLevel(5);
    EXPECT_EQ(GameController::arrScores_Memorize[2], 500);
    // Compares addresses, because callers must get the mode's own table and not a copy of it.
    EXPECT_EQ(&GameController::ScoreCurrent(), &GameController::arrScores_Memorize);
    EXPECT_EQ(GameController::Locked_Levels()[5], 1);
    EXPECT_EQ(Store().GetInt("lockedMemorize_5"), 1);
    EXPECT_EQ(GameController::GetScores_Current(), 500);
}

// Adding 100 to INT_MAX - 5 would overflow, so the sum is held at INT_MAX. A negative amount is
// subtracted as usual: 150 becomes 50.
TEST_F(GameStateTest, CoinsNeverWrapPastTheLargestCount) {
    GameController::SaveUserCoin(INT_MAX - 5);
    GameController::AddUserCoin(100);
    EXPECT_EQ(GameController::LoadUserCoin(), INT_MAX);
    GameController::SaveUserCoin(150);
    GameController::AddUserCoin(-100);
    EXPECT_EQ(Store().GetInt("userCoin"), 50);
}

TEST_F(GameStateTest, NavigationRemembersOneParentScene) {
    std::vector<engine::SceneEntry> scenes;
    // The builders do nothing, because only names and positions matter here; position 0 is the
    // home scene.
    for (const char* name : {"MenuScene", "SingleScene", "DuelScene", "MultiScene", "SingleLevelScene"})
        scenes.push_back({name, [] {}});
    SceneManager::SetBuildList(scenes);
    SceneManager::LoadSceneNow("SingleScene");
    // The parent is static and may be left over from an earlier test, so it is cleared to reach
    // the case without one.
    GameController::parentScene = "";
    GameController::LoadParentScene();
    SceneManager::EndOfFrame();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0) << "no parent yet: home";

    GameController::LoadScene("SingleLevelScene");
    SceneManager::EndOfFrame();
    // An empty name is ignored: the scene stays, and so does the parent recorded by the load
    // before it.
    GameController::LoadScene("");
    SceneManager::EndOfFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SingleLevelScene");
    EXPECT_EQ(GameController::parentScene, "MenuScene");
    // Going back also records the scene being left as the new parent, which is why a second call
    // returns to it.
    GameController::LoadParentScene();
    SceneManager::EndOfFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    GameController::LoadParentScene();
    SceneManager::EndOfFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SingleLevelScene") << "two calls alternate";

    // Mode 7 has no scene of its own and falls back to the single-player one.
    const std::pair<int, const char*> modes[] = {
        {0, "SingleScene"}, {1, "DuelScene"}, {2, "MultiScene"}, {7, "SingleScene"}};
    for (auto [mode, scene] : modes) {
        GameController::SetGameMode(mode);
        GameController::GoMainScene();
        SceneManager::EndOfFrame();
        EXPECT_EQ(SceneManager::ActiveSceneName(), scene) << mode;
    }
}

TEST_F(GameStateTest, TheLanguageIsReadFromTheStoreAndIdIsMatchedExactly) {
    LanguageController language;
    EXPECT_EQ(LanguageController::Language(), "en");
    EXPECT_EQ(language.GetLanguageIndex(), 0);
    language.SetLanguageIndex(1);
    EXPECT_EQ(Store().GetString("Language"), "id");
    EXPECT_EQ(LanguageController::GetString("score"), "Nilai");
    EXPECT_EQ(language.ModeToString(ToInt(QuestionMode::TrueFalse)), "Benar/Salah");
    // The code is matched with its case, so "ID" is not Indonesian and gets the English text.
    EXPECT_EQ(LanguageController::GetString("ID", "score"), "Score");

    // Written to the store without telling the controller. The next lookup must already see it,
    // and an unknown language falls back to English.
    Store().SetString("Language", "fr");
    EXPECT_EQ(LanguageController::GetString("score"), "Score");
    EXPECT_EQ(language.GetLanguageIndex(), 0);
    EXPECT_EQ(LanguageController::LanguageToString(), "English");
    EXPECT_EQ(language.ModeToString(ToInt(QuestionMode::TrueFalse)), "True/False");
    EXPECT_EQ(LanguageController::GetString("Title"), "");
}

} // namespace
