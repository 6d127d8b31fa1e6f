/*
 * Runs the help screen: choosing a topic cuts its text into pages, and the page buttons step
 * through them. Both handlers settle m_page first and then call ShowPage, which relies on it being
 * a valid index whenever there are pages.
 */
#include "menu/HowToPlayScript.h"
#include <algorithm>
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/TextScale.h"
#include "menu/HowToPlayPages.h"
#include "state/GameController.h"
#include "ui/Texts.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

// Each topic's caption and text.
constexpr std::array<const char*, HowToPlayScript::kTopicCount> kTopicKeys{"how_topic_play", "how_topic_modes",
                                                                           "how_topic_score", "how_topic_keys"};
// Kept in the same order as kTopicKeys and the tabs of BuildHowToPlayScene, since one index picks
// caption, body and tab.
constexpr std::array<const char*, HowToPlayScript::kTopicCount> kBodyKeys{"how_play", "how_modes", "how_score",
                                                                          "how_keys"};

} // namespace

void HowToPlayScript::Start() {
    ui::SetText(textTitle, ui::T("how_title"));
    for (int i = 0; i < kTopicCount; ++i) ui::SetText(textTopics[size_t(i)], ui::T(kTopicKeys[size_t(i)]));
    OnTopicClick(m_topic);
}

void HowToPlayScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
}

void HowToPlayScript::OnTopicClick(int topic) {
    if (topic < 0 || topic >= kTopicCount) return;
    m_topic = topic;
    // Without a body label the height is 0, which leaves no room for letters, so each sentence
    // becomes a page of its own.
    const float bodyHeight = textHowToBody ? textHowToBody->gameObject().rect().h : 0;
    pages_ = HowToPlayPages(ui::T(kBodyKeys[size_t(topic)]), engine::TextScale::Get(), bodyHeight);
    m_page = 0;
    ShowPage();
    // The open topic's tab is dark, the others grey, as the progress screen's tabs are.
    for (int i = 0; i < kTopicCount; ++i)
        if (buttonTopics[size_t(i)])
            if (auto* plate = buttonTopics[size_t(i)]->GetComponent<engine::Image>())
                plate->SetColor(i == topic ? theme::kHeader : theme::kGrey);
}

void HowToPlayScript::OnPageClick(int step) {
    const int count = int(pages_.size());
    // Leaves early because std::clamp needs its lower bound not above the upper, and an empty list
    // would give 0 and -1.
    if (count == 0) return;
    m_page = std::clamp(m_page + step, 0, count - 1);
    ShowPage();
}

void HowToPlayScript::ShowPage() {
    const int count = int(pages_.size());
    ui::SetText(textHowToBody, count > 0 ? pages_[size_t(m_page)] : "");
    // On the second of three pages this reads "2 / 3" with both arrows shown; a single page shows
    // neither number nor arrows.
    ui::SetText(textHowToPage, count > 1 ? std::to_string(m_page + 1) + " / " + std::to_string(count) : "");
    ui::Show(buttonHowToPrev, count > 1 && m_page > 0);
    ui::Show(buttonHowToNext, count > 1 && m_page + 1 < count);
}

void HowToPlayScript::OnBackButtonClick() { GameController::LoadParentScene(); }

} // namespace kalova
