#pragma once
// The match settings of the multiplayer screen, a networked object of the
// screen: question mode, level and win score as replicated fields. The host
// picks them (the change button and the win-score field are the host's
// alone) and every device takes them over into its game state, from which
// the match screen reads them.
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"
#include "questions/QuestionMode.h"
#include "state/SceneControllers.h"

namespace kalova {

class MultiOnlineScript : public engine::ComponentOf<MultiOnlineScript>, public net::NetBehaviour {
public:
    static constexpr uint32_t kSceneId = 1; // its id among the screen's networked objects
    static constexpr uint32_t kCmdMaxScoreChanged = 0x1427C74F;
    static constexpr uint32_t kCmdModeLevelChanged = 0xD2FC24EA;
    static constexpr int kUnlockPrice = 100;

    // Layout references.
    engine::Text *textUserName = nullptr, *textUserCoin = nullptr;
    engine::GameObject* buttonChange = nullptr;
    engine::Text *textMode = nullptr, *textLevel = nullptr;
    engine::InputField* inputMaxScore = nullptr;
    // The largest lobby, the host's alone: the field and its label are shown on the host only.
    engine::InputField* inputMaxPlayers = nullptr;
    engine::GameObject* rowMaxPlayers = nullptr;
    engine::GameObject *panelMode = nullptr, *panelLevels = nullptr, *panelContent = nullptr;
    engine::Text* textLevelsTitle = nullptr; // the mode the level list is for
    engine::GameObject* levelButtonTemplate = nullptr;
    engine::GameObject *panelLocked = nullptr, *buttonLockedUnlock = nullptr;

    net::Field<int32_t> v_intMode{this, 0};
    net::Field<int32_t> v_intLevel{this, 0};
    net::Field<int32_t> v_intMaxScore{this, 0};

    QuestionMode m_intMode = QuestionMode::Choice; // picked in the mode panel, waiting for a level
    int m_intLevel = 0;                            // the level the locked-level dialog is about
    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;

    // The settings as the network knows them.
    net::NetObject identity;

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    void Awake() override;
    void Update() override;
    // The object has started on this device: on the host once hosting has started, on a client once it joined.
    void OnStartClient() override;

    void OnModeButtonClick(QuestionMode p_mode);
    void OnLevelButtonClick(int p_intLevel);
    void OnMaxScoreEdited();
    void OnMaxPlayersEdited();
    void OnLevelLockedClick(int p_level);
    void OnLevelUnlockClick();
    void LoadLevels();

    // The wire carries the mode's number; the server refuses one that names no mode.
    void CmdModeLevelChanged(int p_intMode, int p_intLevel) {
        SendCommand(kCmdModeLevelChanged, int32_t(p_intMode), int32_t(p_intLevel));
    }
    void CmdMaxScoreChanged(int p_intValue) { SendCommand(kCmdMaxScoreChanged, int32_t(p_intValue)); }

private:
    void ModeLevelChangedBody(int32_t p_intMode, int32_t p_intLevel);
    void MaxScoreChangedBody(int32_t p_intValue);
    void OnHookModeChanged(int32_t value);
    void OnHookLevelChanged(int32_t value);
    void OnHookMaxScoreChanged(int32_t value);

    // The change button and the win-score field for the host, locked for everyone else.
    void ShowAsHost(bool host);
    void ShowProfile();
    bool shownAsHost_ = false;
};

} // namespace kalova
