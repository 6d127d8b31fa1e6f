/*
 * Lays out the rules screen: shared objects and backdrop, a back button with the title, four topic
 * tabs and a card for the text. The labels start empty; HowToPlayScript fills them through the
 * pointers stored here.
 */
#include "menu/HowToPlayScene.h"
#include "decor/Decorations.h"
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

    // The topics as tabs: two rows of two.
    const char* captions[] = {"textTopicPlay", "textTopicModes", "textTopicScore", "textTopicKeys"};
    // The captions must stand in the order of the script's topic keys, as the index i links the
    // two. Tab 3 lands at x 20 + 255 = 275 and y 98 + 62 = 160, ending at 214, above the card at
    // 232.
    for (int i = 0; i < HowToPlayScript::kTopicCount; ++i) {
        engine::Rect at{20 + float(i % 2) * 255, 98 + float(i / 2) * 62, 245, 54};
        auto tab = ui::CaptionButton(
            root, captions[i], at, theme::kGrey, [&screen, i] { screen.OnTopicClick(i); }, theme::kBodySize);
        tab.caption.minSize = 12;
        screen.buttonTopics[size_t(i)] = &tab.object;
        screen.textTopics[size_t(i)] = &tab.caption;
    }

    GameObject& card = ui::Card(root, "panelHowTo", {20, 232, 500, 708});
    card.GetComponent<engine::Image>()->raycastTarget = false;
    auto& body = ui::Label(card, "textHowToBody", {22, 18, 456, 672}, "", 21, theme::kInk, HAlign::Left);
    body.valign = engine::VAlign::Top;
    body.minSize = 12;
    screen.textHowToBody = &body;
}

} // namespace kalova
