#pragma once
// Tells the player, in the game's own dialog and language, when their
// progress cannot be kept: the profile could not be read and started afresh,
// no file can be used at all, or a write did not reach the disk (and, once
// every such write is kept after all, that it is). Each of these is told once; the dialog closes with its OK button or Escape and the
// game goes on. One holder is made with the first screen and lives through
// every scene change, drawn above whatever screen is shown.
#include <deque>
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"

namespace kalova::ui {

class ProfileNotice : public engine::ComponentOf<ProfileNotice> {
public:
    // Makes the holder unless one lives already.
    static void Keep();

    void Update() override;
    void OnDestroy() override;

private:
    static ProfileNotice* instance;
    void ShowNext();

    engine::GameObject* panelNotice = nullptr;
    engine::Text *textNoticeTitle = nullptr, *textNoticeMessage = nullptr, *textCloseNotice = nullptr;
    std::deque<engine::StoreProblem> waiting_;
    engine::StoreProblem shown_ = engine::StoreProblem::KeptAgain;
};

} // namespace kalova::ui
