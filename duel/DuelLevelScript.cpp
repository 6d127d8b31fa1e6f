/*
 * Lists ten levels as clones of one button and runs the dialog that sells a locked one.
 * BuildLevelList reads the lock states and gives each clone its own callbacks; a badge click
 * stores the level in m_intLevel and opens the dialog, and the unlock click acts on that stored
 * level. After a successful unlock the coin text is refreshed and the whole list is rebuilt, so
 * the badges follow the new state.
 */
#include "duel/DuelLevelScript.h"
#include "duel/DuelHeader.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
void DuelLevelScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void DuelLevelScript::Start() {
    ui::SetText(textSelect, ui::T("select_difficulties"));
    ui::SetText(textLockedTitle, ui::T("level") + " " + ui::T("locked"));
    ui::SetText(textLockedMessage, ui::T("locked_message2"));
    ui::SetText(textLockedUnlock, ui::T("unlock"));
    ShowDuelHeader(textTitle, textUserName, textUserCoin, textDuelPlayer);
    BuildLevelList();
}

void DuelLevelScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void DuelLevelScript::BuildLevelList() {
    if (!panelContent || !buttonTemplate) return;
    // Clears the previous copies first, since a successful unlock calls this again on a filled
    // panel.
    for (auto& child : panelContent->children()) engine::SceneManager::Destroy(*child);
    const LevelArray& locks = GameController::Locked_Levels();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& copy = engine::SceneManager::Instantiate(*buttonTemplate, panelContent);
        // Names count from 0 and labels from 1: the copy named "3" reads as level 4.
        copy.SetName(std::to_string(i));
        if (auto* label = copy.FindDescendant("Text Level"); label && label->GetComponent<engine::Text>())
            label->GetComponent<engine::Text>()->SetText(ui::T("level") + " " + std::to_string(i + 1));
        // Every level plays; the level is read back from the copy's name, as the list names them.
        int level = std::stoi(copy.name());
        if (auto* button = copy.GetComponent<engine::Button>())
            button->AddListener([this, level] { OnLevelButtonClick(level); });
        // A locked level carries a badge that offers the unlock.
        if (engine::GameObject* badge = copy.FindDescendant("buttonLocked")) {
            // 0 in the array means locked, so that value alone shows the badge.
            badge->SetActive(locks[size_t(i)] == 0);
            if (auto* button = badge->GetComponent<engine::Button>())
                button->AddListener([this, level] { OnLevelLockedClick(level); });
        }
        copy.SetActive(true);
    }
}

void DuelLevelScript::OnLevelButtonClick(int p_level) {
    GameController::SetLevel(p_level);
    GameController::LoadScene(nextScene);
}

void DuelLevelScript::OnLevelLockedClick(int p_level) {
    m_intLevel = p_level;
    // With 99 coins the dialog opens without its unlock button; 100 is enough to show it.
    ui::Show(buttonLockedUnlock, GameController::LoadUserCoin() >= kUnlockPrice);
    ui::Show(panelLocked, true);
}

void DuelLevelScript::OnLevelUnlockClick() {
    // When the unlock is refused, coins and list stay as shown and just the dialog closes.
    if (GameController::UnlockLevelFor(m_intLevel, kUnlockPrice)) {
        ShowDuelHeader(nullptr, textUserName, textUserCoin, nullptr);
        BuildLevelList();
    }
    ui::Show(panelLocked, false);
}

void DuelLevelScript::OnBackButtonClick() { GameController::LoadScene(prevScene); }

} // namespace kalova
