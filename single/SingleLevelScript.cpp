/*
 * Fills the level screen with text, makes one button per entry of the current mode's scores, and
 * passes the picked level on to the play screen. Start does the whole fill once; after that a
 * profile change refreshes only the name and the coins. Levels are counted from 0 in the code and
 * from 1 on the buttons. The layout pointers must be set before Start runs.
 */
#include "single/SingleLevelScript.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "locale/NumberFormat.h"
#include "single/SingleWidgets.h"
#include "state/AccessOptions.h"
#include "state/CalmBests.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"
#include "ui/Profile.h"
#include "ui/ProfileWatch.h"

namespace kalova {

namespace {

// A child that is not found is skipped silently, so a renamed template text simply stays blank.
void SetChildText(engine::GameObject& parent, const std::string& child, const std::string& value) {
    if (engine::GameObject* o = parent.FindDescendant(child)) ui::SetText(o->GetComponent<engine::Text>(), value);
}

// The best under a level's name: the timed best, or while calm mode is on the
// calm best with its mark ("Calm: 7/10"), which is kept apart from the timed one.
std::string ScoreLine(int level, int timedBest) {
    if (!AccessOptions::CalmMode()) return ui::T("score") + ": " + FormatGroupedOrZero(timedBest);
    return ui::T("calm_mark") + ": " + std::to_string(CalmBests::Get(GameController::Mode(), level)) + "/" +
           std::to_string(GameController::MaxQuestion());
}

} // namespace

void SingleLevelScript::Awake() {
    // LoadLevels needs languageController for the mode's name, so it is looked up here, ahead of
    // Start.
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void SingleLevelScript::Start() {
    LoadLanguage();
    LoadUserData();
    LoadLevels();
    // Only LoadUserData is repeated on a profile change. LoadLevels adds buttons without removing
    // old ones, so running it again would show every level twice.
    ui::ProfileWatch::Add(gameObject(), [this] { LoadUserData(); });
}

void SingleLevelScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void SingleLevelScript::LoadLanguage() {
    ui::SetText(textTitle, ui::T("title"));
    ui::SetText(textSelect, ui::T("select_difficulties"));
    ui::SetText(textPlayerInfo_Title, ui::T("player_info"));
    ui::SetText(textPlayerInfo_Name, ui::T("name") + ":");
    ui::SetText(textChangeName, ui::T("change") + " " + ui::T("name"));
    ui::SetText(textLockedTitle, ui::T("level") + " " + ui::T("locked"));
    ui::SetText(textLockedMessage, ui::T("locked_message"));
}

void SingleLevelScript::LoadUserData() {
    // The label reads markup, so a name containing tags is escaped to appear as typed.
    ui::SetText(textUserName, engine::EscapeRichText(GameController::GetUserName()));
    ui::ShowNameToChange(inputUserName, panelPlayerInfo);
    ui::SetText(textUserCoin, ui::CoinText());
}

void SingleLevelScript::LoadLevels() {
    const LevelArray& scores = GameController::ScoreCurrent();
    // Wider than the int scores, so adding up several large bests cannot overflow.
    long long total = 0;
    if (panelContent && buttonTemplate) {
        for (size_t i = 0; i < scores.size(); ++i) {
            engine::GameObject& copy = engine::SceneManager::Instantiate(*buttonTemplate, nullptr);
            // The object's name carries the level index, and the click handler turns it back into
            // a number with std::stoi. Giving a copy another, non-numeric name would make that
            // call throw.
            copy.SetName(std::to_string(i));
            if (auto* button = copy.GetComponent<engine::Button>()) {
                engine::GameObject* self = &copy;
                button->AddListener([this, self] { OnLevelButtonClick(std::stoi(self->name())); });
            }
            // The first copy is named "0" and reads as level 1; a click on it passes 0 to
            // OnLevelButtonClick.
            SetChildText(copy, "Text Level", ui::T("level") + " " + std::to_string(i + 1));
            SetChildText(copy, "Text Score", ScoreLine(int(i), scores[i]));
            // The timed best is added even in calm mode, so the caption's total can differ from
            // the sum of the lines shown on the buttons.
            total += scores[i];
            copy.SetParent(panelContent);
            // Copies come from an inactive template and have to be switched on, here once the text
            // and parent are in place.
            copy.SetActive(true);
        }
    }
    // Without a language controller the mode's name is left empty and the rest of the caption
    // still appears.
    std::string mode = languageController ? languageController->ModeToString(ToInt(GameController::intMode)) : "";
    ui::SetText(textCaption,
                "Mode: " + mode + "<br>( Total " + ui::T("score") + ": " + FormatGroupedOrZero(total) + " )");
}

void SingleLevelScript::OnLevelButtonClick(int p_level) {
    // The level is stored before the scene changes, since GameController is what carries the
    // choice across.
    GameController::SetLevel(p_level);
    GameController::LoadScene(nextScene);
}

void SingleLevelScript::OnLevelLockedClick() { ui::Show(panelLocked, true); }

void SingleLevelScript::OnChangeNameClick() {
    ui::ApplyNameChange(inputUserName, textUserName);
    ui::Show(panelPlayerInfo, false);
}

void SingleLevelScript::OnBackButtonClick() { GameController::LoadScene(prevScene); }

} // namespace kalova
