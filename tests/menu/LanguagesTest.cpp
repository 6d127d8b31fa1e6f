// Both languages everywhere the player looks: every screen is walked in
// English and in Bahasa Indonesia, dialogs and sheets included (shown or
// hidden), and a text that reads the same in both is English left untranslated
// unless it is a word both languages share.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "app/BuildList.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "locale/LanguageController.h"
#include "menu/ServiceScreens.h"
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Words that Indonesian writes as English does.
const std::set<std::string> kShared = {"KALOVA", "Kalova", "(PvP)", "Mode", "Mode:", "Host", "ABC"};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool HasWord(const std::string& text) {
    for (size_t i = 0, run = 0; i < text.size(); ++i) {
        run = std::isalpha(static_cast<unsigned char>(text[i])) ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

class Languages : public ScreenTest {
protected:
    // Every text of the scene as a reader sees it, by the object that holds it.
    std::map<std::string, std::string> Texts(const std::string& language, const std::string& scene,
                                             const std::function<void()>& open) {
        // A fresh world each time: objects that outlive a scene load (the lobby) are made anew.
        engine::SceneManager::Shutdown();
        RegisterScenes();
        LanguageController::SetLanguage(language);
        GameController::SetUserName("Al"); // names of two letters are no words to translate
        GameController::SetPlayer1("Bo");
        GameController::SetPlayer2("Cy");
        Load(scene);
        Ok("advance 1");
        if (open) open();
        std::map<std::string, std::string> texts;
        engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
            if (auto* t = o.GetComponent<engine::Text>()) texts[PathOf(o)] = engine::PlainText(t->text());
            if (auto* f = o.GetComponent<engine::InputField>()) texts[PathOf(o) + "#placeholder"] = f->placeholder;
        });
        return texts;
    }
};

TEST_F(Languages, EveryScreenDialogAndSheetHasItsIndonesianText) {
    struct Case {
        const char* scene;
        std::function<void()> open; // what is opened on it before the walk
    };
    auto sheets = [] {
        ShowLeaderboardScreen("total");
        ShowAchievementsScreen();
    };
    const Case cases[] = {{"MenuScene", sheets},
                          {"MenuScene",
                           [this] {
                               Ok("advance 3");
                               Ok("tap buttonChestGolden");
                               Ok("tap buttonOpenVideo");
                           }},
                          {"SingleScene", nullptr},
                          {"SingleLevelScene", nullptr},
                          {"SinglePlayScene", nullptr},
                          {"DuelScene", nullptr},
                          {"LevelScene", nullptr},
                          {"DuelPlayScene", nullptr},
                          {"DuelHistoryScene", nullptr},
                          {"MultiScene", nullptr},
                          {"ProgressScene", nullptr},
                          {"HowToPlayScene", nullptr},
                          {"MultiPlayScene", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::map<std::string, std::string> english = Texts("en", c.scene, c.open);
        std::map<std::string, std::string> indonesian = Texts("id", c.scene, c.open);
        for (const auto& [path, text] : indonesian) {
            auto same = english.find(path);
            if (same == english.end() || same->second != text || !HasWord(text) || kShared.count(text)) continue;
            ADD_FAILURE() << path << ": \"" << text << "\" is English in Indonesian";
        }
    }
}

} // namespace
} // namespace kalova::testing
