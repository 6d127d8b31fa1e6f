/*
 * Backs menu buttons that switch scenes, quit, or open something outside the game. Scene moves go
 * to the engine's scene manager, and links go through OpenURL to the platform's link opener. An
 * empty scene name or address is ignored.
 */
#include "menu/LauncherScript.h"
#include <filesystem>
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "menu/ServiceSettings.h"

namespace kalova {

void LauncherScript::GoHome() { engine::SceneManager::LoadScene(0); }
void LauncherScript::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneIndex()); }

void LauncherScript::LoadScene(const std::string& sceneName) {
    if (!sceneName.empty()) engine::SceneManager::LoadScene(sceneName);
}

void LauncherScript::OpenURL(const std::string& launchURL) {
    if (!launchURL.empty()) engine::LinkOpener::OpenLink(launchURL);
}

void LauncherScript::QuitApplication() { engine::Application::Quit(); }
void LauncherScript::Button_Store_Click() { OpenURL(settings::kStoreUrl); }
void LauncherScript::Button_Social_Click() { OpenURL(settings::kSocialUrl); }

void LauncherScript::Button_Privacy_Click() {
    std::error_code ec;
    // Resources::Root may be relative, while a file address needs a full path. The error_code
    // overload reports failure through ec instead of throwing.
    auto page =
        std::filesystem::absolute(std::filesystem::path(engine::Resources::Root()) / settings::kPrivacyPage, ec);
    OpenURL("file://" + page.string());
}

void LauncherScript::Button_Website_Click() { OpenURL(settings::kWebsiteUrl); }

} // namespace kalova
