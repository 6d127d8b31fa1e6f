#include "menu/HowToPlayScene.h"
#include "decor/Decorations.h"
#include "engine/TextScale.h"
#include "menu/HowToPlayScript.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;
using engine::HAlign;

void BuildHowToPlayScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<HowToPlayScript>();

    screen.textTitle = &ui::BackAndTitle(root, [&screen] { screen.OnBackButtonClick(); });

    // The topics as tabs: two rows of two, each with room for its caption on two lines when the type is larger.
    const float tabHeight = engine::TextScale::Get() > 1 ? ui::Grown(60) : 54, tabStep = tabHeight + 8;
    const char* captions[] = {"textTopicPlay", "textTopicModes", "textTopicScore", "textTopicKeys"};
    for (int i = 0; i < HowToPlayScript::kTopicCount; ++i) {
        engine::Rect at{20 + float(i % 2) * 255, 98 + float(i / 2) * tabStep, 245, tabHeight};
        auto tab = ui::CaptionButton(
            root, captions[i], at, theme::kGrey, [&screen, i] { screen.OnTopicClick(i); }, theme::kBodySize);
        screen.buttonTopics[size_t(i)] = &tab.object;
        screen.textTopics[size_t(i)] = &tab.caption;
    }

    // The card takes what the tabs leave down to the screen's foot band; the page turner sits at its foot.
    const float cardTop = 98 + 2 * tabStep + 10, cardHeight = 940 - cardTop, turner = cardHeight - 74;
    GameObject& card = ui::Card(root, "panelHowTo", {20, cardTop, 500, cardHeight});
    card.GetComponent<engine::Image>()->raycastTarget = false;
    auto& body = ui::Label(card, "textHowToBody", {22, 18, 456, turner - 34}, "", 21, theme::kInk, HAlign::Left);
    body.valign = engine::VAlign::Top;
    body.minSize = 12;
    screen.textHowToBody = &body;

    // The pages of a long topic: back, where the reader is, and on.
    screen.buttonHowToPrev = &ui::IconButton(
                                  card, "buttonHowToPrev", {22, turner, 56, 56}, "Images/Icons/Back",
                                  [&screen] { screen.OnPageClick(-1); }, theme::kHeader)
                                  .gameObject();
    screen.textHowToPage =
        &ui::Label(card, "textHowToPage", {90, turner, 320, 56}, "", theme::kBodySize, theme::kInkSoft);
    screen.buttonHowToNext = &ui::IconButton(
                                  card, "buttonHowToNext", {422, turner, 56, 56}, "Images/Icons/Next",
                                  [&screen] { screen.OnPageClick(1); }, theme::kHeader)
                                  .gameObject();
}

} // namespace kalova
