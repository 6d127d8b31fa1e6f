#pragma once
// Navigation and outside-link buttons that any screen can carry.
#include <string>
#include "engine/GameObject.h"

namespace kalova {

class LauncherScript : public engine::ComponentOf<LauncherScript> {
public:
    void GoHome();
    void ReloadScene();
    // Unlike the game controller's, records no parent screen.
    void LoadScene(const std::string& sceneName);
    void OpenURL(const std::string& launchURL);
    void QuitApplication();
    void Button_Store_Click();
    void Button_Social_Click();
    void Button_Privacy_Click();
    void Button_Website_Click();
};

} // namespace kalova
