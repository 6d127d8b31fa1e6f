#include "ui/ProfileNotice.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova::ui {

ProfileNotice* ProfileNotice::instance = nullptr;

namespace {

const char* MessageKey(engine::StoreProblem problem) {
    switch (problem) {
    case engine::StoreProblem::MovedAside: return "profile_moved_aside";
    case engine::StoreProblem::NotKept: return "profile_not_kept";
    case engine::StoreProblem::WriteFailed: return "profile_write_failed";
    case engine::StoreProblem::DiskFull: return "profile_disk_full";
    case engine::StoreProblem::KeptAgain: return "profile_kept_again";
    }
    return "profile_write_failed";
}

bool IsRefusal(engine::StoreProblem problem) {
    return problem == engine::StoreProblem::WriteFailed || problem == engine::StoreProblem::DiskFull;
}

} // namespace

void ProfileNotice::Keep() {
    if (instance) return;
    GameObject& holder = engine::SceneManager::CreateObject("ProfileNotice");
    holder.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    engine::SceneManager::KeepOnTop(holder); // over every screen, the lobby's kept canvas included
    instance = &holder.AddComponent<ProfileNotice>();

    auto dialog = MakeDialog(holder, "panelNotice", 420);
    instance->panelNotice = &dialog.panel;
    instance->textNoticeTitle =
        &Label(dialog.card, "textNoticeTitle", {20, 24, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    instance->textNoticeTitle->bold = true;
    instance->textNoticeMessage = &Label(dialog.card, "textNoticeMessage", {30, 86, 400, 230}, "", theme::kBodySize);
    CloseButton(dialog);
    if (auto* caption = dialog.card.FindDescendant("textCloseNotice"))
        instance->textCloseNotice = caption->GetComponent<engine::Text>();
    // Problems of the opening are shown with the first screen, before its first frame.
    instance->Update();
}

void ProfileNotice::Update() {
    for (engine::StoreProblem problem : engine::TakeNewStoreProblems()) {
        if (problem == engine::StoreProblem::KeptAgain) {
            // The refusals not read yet are over: only the news that all is kept stays,
            // and it takes the place of a refusal on the screen now.
            std::erase_if(waiting_, IsRefusal);
            if (panelNotice->activeSelf() && IsRefusal(shown_)) panelNotice->SetActive(false);
        }
        waiting_.push_back(problem);
    }
    if (!waiting_.empty() && !panelNotice->activeSelf()) ShowNext();
}

void ProfileNotice::OnDestroy() {
    // Only the registered holder clears the pointer, after which Keep can make a new one.
    if (instance == this) instance = nullptr;
}

void ProfileNotice::ShowNext() {
    SetText(textNoticeTitle, T("profile_notice_title"));
    shown_ = waiting_.front();
    SetText(textNoticeMessage, T(MessageKey(shown_)));
    SetText(textCloseNotice, T("profile_notice_ok"));
    waiting_.pop_front();
    panelNotice->SetActive(true);
}

} // namespace kalova::ui
