/*
 * Fills the rules screen with text and switches between its topics. Start sets the title and tab
 * captions, then opens the current topic through OnTopicClick, the same path a tab press takes.
 */
#include "menu/HowToPlayScript.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "state/GameController.h"
#include "ui/Texts.h"
#include "ui/Theme.h"

namespace kalova {
namespace {

// Each topic's caption and text.
constexpr std::array<const char*, HowToPlayScript::kTopicCount> kTopicKeys{"how_topic_play", "how_topic_modes",
                                                                           "how_topic_score", "how_topic_keys"};
// Must keep the order of kTopicKeys, since one topic number picks from both arrays.
constexpr std::array<const char*, HowToPlayScript::kTopicCount> kBodyKeys{"how_play", "how_modes", "how_score",
                                                                          "how_keys"};

} // namespace

void HowToPlayScript::Start() {
    ui::SetText(textTitle, ui::T("how_title"));
    for (int i = 0; i < kTopicCount; ++i) ui::SetText(textTopics[size_t(i)], ui::T(kTopicKeys[size_t(i)]));
    // Opens topic 0 unless m_topic was set before Start.
    OnTopicClick(m_topic);
}

void HowToPlayScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void HowToPlayScript::OnTopicClick(int topic) {
    // An index outside 0 to 3 is ignored and leaves the open topic as it is, since it would read
    // past the key array.
    if (topic < 0 || topic >= kTopicCount) return;
    m_topic = topic;
    ui::SetText(textHowToBody, ui::T(kBodyKeys[size_t(topic)]));
    // The open topic's tab is dark, the others grey, as the progress screen's tabs are.
    for (int i = 0; i < kTopicCount; ++i)
        if (buttonTopics[size_t(i)])
            if (auto* plate = buttonTopics[size_t(i)]->GetComponent<engine::Image>())
                plate->SetColor(i == topic ? theme::kHeader : theme::kGrey);
}

void HowToPlayScript::OnBackButtonClick() { GameController::LoadParentScene(); }

} // namespace kalova
