/*
 * Prepares the surroundings of a screen test and turns driver answers into values. SetUp puts the
 * store, assets, seed and clock in place before the scenes are registered; Load then opens a
 * scene, and commands go through Do, on which Value and RightOption build.
 */
#include "tests/support/ScreenTest.h"
#include <sstream>
#include <vector>
#include "app/BuildList.h"
#include "app/DriverProtocol.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "net/Field.h"

namespace kalova::testing {

void ScreenTest::SetUp() {
    // TearDown compares with this reading, so refusals counted before the test are not charged to
    // it.
    refusedWritesBefore = net::FieldBase::RefusedWrites();
    engine::PreferenceStore::SetCurrent(engine::MakeMemoryPreferenceStore());
    engine::Resources::SetRoot(KALOVA_ASSET_DIR);
    engine::Random::Seed(1);
    engine::LocalSeconds start;
    engine::WallClock::Parse("2026-12-23 10:00:00", start);
    engine::WallClock::SetNow(start);
    RegisterScenes();
}

void ScreenTest::TearDown() {
    // Comes before the check, so writes made while scenes shut down count too.
    engine::SceneManager::Shutdown();
    // Only the host writes what every device sees: a screen that writes its copy of a replicated value is wrong.
    EXPECT_EQ(net::FieldBase::RefusedWrites(), refusedWritesBefore) << "a client wrote a replicated value";
}

void ScreenTest::Load(const std::string& scene) { engine::SceneManager::LoadSceneNow(scene); }

std::string ScreenTest::Do(const std::string& command) { return driver.Execute(command); }

std::string ScreenTest::Value(const std::string& command) {
    std::string answer = Do(command);
    EXPECT_EQ(answer.rfind("ok ", 0), 0u) << command << " answered: " << answer;
    if (answer.rfind("ok ", 0) != 0) return "";
    std::vector<std::string> words;
    std::string rest = answer.substr(3);
    // Only a single word comes back unquoted; "ok 3 4" yields "3 4" as it stands.
    if (!SplitDriverLine(rest, words) || words.size() != 1) return rest;
    return words[0];
}

int ScreenTest::RightOption() {
    std::istringstream words(Value("answer"));
    std::string typed;
    // Stays -1 when the answer has fewer than two words, as the second read then fails without
    // touching it.
    int option = -1;
    words >> typed >> option;
    return option;
}

} // namespace kalova::testing
