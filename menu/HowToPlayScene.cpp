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

    ui::IconButton(
        root, "buttonBack", {20, 20, 64, 64}, "Images/Icons/Back", [&screen] { screen.OnBackButtonClick(); },
        theme::kHeader);
    screen.textTitle =
        &ui::Label(root, "textTitle", {96, 20, 424, 64}, "", theme::kTitleSize - 6, theme::kHeader, HAlign::Left);
    screen.textTitle->bold = true;
    screen.textTitle->minSize = 18;

    // The topics as tabs: two rows of two.
    const char* captions[] = {"textTopicPlay", "textTopicModes", "textTopicScore", "textTopicKeys"};
    for (int i = 0; i < HowToPlayScript::kTopicCount; ++i) {
        engine::Rect at{20 + float(i % 2) * 255, 98 + float(i / 2) * 62, 245, 54};
        auto tab = ui::CaptionButton(root, captions[i], at, theme::kGrey, [&screen, i] { screen.OnTopicClick(i); },
                                     theme::kBodySize);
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
