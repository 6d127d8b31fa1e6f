#include <algorithm>
#include "decor/Decorations.h"
#include "engine/Platform.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
#include "menu/GPGManager.h"
#include "single/SingleMainScript.h"
#include "single/SingleScenes.h"
#include "single/SingleWidgets.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;
using engine::Rect;

// A badge with a short sign of what a mode asks for: round at 1x, a pill as wide as its sign at larger sizes.
void SignBadge(GameObject& parent, Rect rect, const char* sign) {
    GameObject& badge = parent.AddChild("Badge");
    // A corner radius of half the height turns the square into a circle: 56 high gives 28.
    badge.SetRect(rect);
    // A darker plate, not a lighter one: the white sign keeps its contrast on every mode colour.
    badge.AddComponent<engine::Image>(theme::kInk.WithAlpha(60), rect.h / 2).raycastTarget = false;
    // Signs of one or two characters, such as the question mark, get the large size; three, as in
    // ABC, need the small one to fit the badge.
    float size = std::string(sign).size() <= 2 ? theme::kHeadingSize : theme::kSmallSize;
    ui::Label(badge, "Sign", {0, 0, rect.w, rect.h}, sign, size, theme::kWhite).bold = true;
}

// One row of the mode table. The strings name the widgets and give the badge sign; the member
// pointers say which field of SingleMainScript receives each label, so a single loop can serve all
// modes.
struct ModeEntry {
    const char* caption;
    const char* score;
    const char* sign;
    engine::Text* SingleMainScript::*captionRef;
    engine::Text* SingleMainScript::*scoreRef;
};

// The question modes in their numbering, each with its colour.
const ModeEntry kModes[] = {
    {"textModeChoice", "textModeChoiceScore", "ABC", &SingleMainScript::textModeChoice,
     &SingleMainScript::textModeChoiceScore},
    {"textModeInput", "textModeInputScore", "123", &SingleMainScript::textModeInput,
     &SingleMainScript::textModeInputScore},
    {"textModeTrueFalse", "textModeTrueFalseScore", "T/F", &SingleMainScript::textModeTrueFalse,
     &SingleMainScript::textModeTrueFalseScore},
    {"textModeBiggerSmaller", "textModeBiggerSmallerScore", "<>", &SingleMainScript::textModeBiggerSmaller,
     &SingleMainScript::textModeBiggerSmallerScore},
    {"textModeMemorize", "textModeMemorizeScore", "?", &SingleMainScript::textModeMemorize,
     &SingleMainScript::textModeMemorizeScore},
};

// The mode buttons from `top` down; returns where they end. At 1x the sign sits beside the caption and the best;
// larger type gives the caption the button's whole width and puts the sign beside the best under it.
float BuildModeButtons(GameObject& page, SingleMainScript& screen, float top) {
    const bool larger = engine::TextScale::Get() > 1;
    const float captionHeight = larger ? ui::Grown(36) : 42, lowerHeight = larger ? ui::Grown(38) : 30;
    const float height = larger ? 12 + captionHeight + lowerHeight : 86, gap = 12;
    const float signWidth = ui::Grown(56);
    for (size_t i = 0; i < kQuestionModes.size(); ++i) {
        const QuestionMode mode = kQuestionModes[i];
        const ModeEntry& m = kModes[i];
        auto made = ui::CaptionButton(
            page, m.caption, {20, top + float(i) * (height + gap), 500, height}, single::ModeColor(mode),
            [&screen, mode] { screen.OnModeButtonClick(mode); }, 28);
        made.caption.gameObject().SetRect(larger ? Rect{14, 6, 472, captionHeight} : Rect{90, 8, 396, 42});
        made.caption.align = HAlign::Left;
        screen.*m.captionRef = &made.caption;
        const Rect score = larger ? Rect{26 + signWidth, 6 + captionHeight, 460 - signWidth, lowerHeight}
                                  : Rect{90, 48, 396, 30};
        screen.*m.scoreRef = &ui::Label(made.object, m.score, score, "", theme::kSmallSize,
                                        theme::kWhite.WithAlpha(235), HAlign::Left);
        SignBadge(made.object, larger ? Rect{14, 6 + captionHeight, signWidth, lowerHeight} : Rect{18, 15, 56, 56},
                  m.sign);
    }
    return top + float(kQuestionModes.size()) * (height + gap) - gap;
}

// The title and total, as a card that opens the rank dialog; returns its height. Larger type puts the total
// under the title, each on a row of its own.
float BuildRankCard(GameObject& page, SingleMainScript& screen) {
    const bool larger = engine::TextScale::Get() > 1;
    const float pillHeight = larger ? ui::Grown(34) : 52, height = larger ? 10 + 60 + 6 + pillHeight + 12 : 92;
    GameObject& card = ui::Card(page, "buttonRankInfo", {20, 0, 500, height});
    card.AddComponent<engine::Button>().AddListener([&screen] { ui::Show(screen.panelRankInfo, true); });
    ui::Badge(card, "Badge", {16, larger ? 10.f : 16.f, 60, 60}, theme::kGold, "Images/Icons/Crown");
    screen.textUserTitle = &ui::Label(card, "textUserTitle", larger ? Rect{88, 10, 396, 60} : Rect{88, 10, 220, 72},
                                      "", 26, theme::kHeader, HAlign::Left);
    screen.textUserTitle->bold = true;
    GameObject& pill = card.AddChild("Total");
    pill.SetRect(larger ? Rect{88, 76, 396, pillHeight} : Rect{316, 20, 168, 52});
    pill.AddComponent<engine::Image>(theme::kBackgroundDeep, pillHeight / 2).raycastTarget = false;
    GameObject& star = pill.AddChild("Star");
    star.SetRect({12, (pillHeight - 28) / 2, 28, 28});
    auto& starImage = star.AddComponent<engine::Image>();
    starImage.SetSprite("Images/Icons/Star");
    starImage.color = theme::kOrange;
    starImage.raycastTarget = false;
    screen.textUserScore = &ui::Label(pill, "textUserScore", {44, 0, pill.rect().w - 54, pillHeight}, "",
                                      theme::kBodySize, theme::kHeader, HAlign::Right);
    screen.textUserScore->bold = true;
    return height;
}

void BuildRankDialog(GameObject& root, SingleMainScript& screen) {
    const float more = engine::TextScale::Get() > 1 ? 90 : 0;
    auto dialog = ui::MakeDialog(root, "panelRankInfo", 440 + more);
    screen.panelRankInfo = &dialog.panel;
    ui::Badge(dialog.card, "Badge", {200, 18, 60, 60}, theme::kGold, "Images/Icons/Crown");
    screen.textRankInfo_Title =
        &ui::Label(dialog.card, "textRankInfo_Title", {20, 84, 420, 46}, "", theme::kHeadingSize, theme::kHeader);
    screen.textRankInfo_Title->bold = true;
    // Seven lines, the last one empty; larger type wraps the long ones, so the card has room for three more.
    screen.textRankInfo_Message = &ui::Label(dialog.card, "textRankInfo_Message", {30, 134, 400, 214 + more}, "",
                                             theme::kBodySize, theme::kInk);
    ui::CloseButton(dialog);
}

// The leaderboard and progress buttons under the modes, at `top`. Larger type gives "Papan Peringkat" a row of its
// own, the progress button under it.
void BuildBottomButtons(GameObject& page, SingleMainScript& screen, GPGManager& leaderboard, float top) {
    const bool larger = engine::TextScale::Get() > 1;
    auto made = ui::CaptionButton(page, "textLeaderboard", larger ? Rect{20, top, 500, 64} : Rect{120, top, 300, 64},
                                  theme::kGold, [&leaderboard] { leaderboard.OpenLeaderboardX(); });
    made.caption.gameObject().SetRect({70, 0, made.object.rect().w - 86, 64});
    made.caption.color = theme::kHeader;
    screen.textLeaderboard = &made.caption;
    GameObject& trophy = made.object.AddChild("Trophy");
    trophy.SetRect({24, 14, 36, 36});
    auto& image = trophy.AddComponent<engine::Image>();
    image.SetSprite("Images/Icons/Trophy");
    image.color = theme::kHeader;
    image.raycastTarget = false;
    ui::IconButton(
        page, "buttonProgress", larger ? Rect{238, top + 76, 64, 64} : Rect{440, top, 64, 64}, "Images/Icons/Chart",
        [] { GameController::LoadScene("ProgressScene"); }, theme::kBlue);
}

} // namespace

void BuildSingleScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<SingleMainScript>();
    auto& leaderboard = root.AddComponent<GPGManager>();

    single::HeaderTexts header = single::BuildHeader(
        root, [&screen] { screen.OnBackButtonClick(); }, "textUserName", "textUserCoin",
        [&screen] { ui::Show(screen.panelPlayerInfo, true); });
    screen.textTitle = header.textTitle;
    screen.textUserName = header.textUserName;
    screen.textUserCoin = header.textUserCoin;

    // Under the header, a page that scrolls where larger type makes it taller than the screen.
    const float top = single::ContentTop();
    GameObject& window = root.AddChild("scrollModes");
    window.SetRect({0, top, engine::kLogicalWidth, engine::kLogicalHeight - top});
    window.AddComponent<engine::ScrollArea>();
    GameObject& page = window.AddChild("pageModes");
    page.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight - top});

    const float rankHeight = BuildRankCard(page, screen);
    const float selectHeight = engine::TextScale::Get() >= 1.5f ? 2 * ui::Grown(37.5f) : std::max(44.f, ui::Grown(37.5f) + 2);
    screen.textSelectGameMode = &ui::Label(page, "textSelectGameMode", {20, rankHeight + 12, 500, selectHeight}, "",
                                           theme::kHeadingSize, theme::kHeader);
    screen.textSelectGameMode->bold = true;
    const float modesEnd = BuildModeButtons(page, screen, rankHeight + 12 + selectHeight + 8);
    BuildBottomButtons(page, screen, leaderboard, engine::TextScale::Get() > 1 ? modesEnd + 16 : 844 - top);

    BuildRankDialog(root, screen);
    ui::PlayerInfoDialog names = ui::BuildPlayerInfoDialog(root, [&screen] { screen.OnChangeNameClick(); });
    screen.panelPlayerInfo = names.panelPlayerInfo;
    screen.inputUserName = names.inputUserName;
    screen.textPlayerInfo_Title = names.textPlayerInfo_Title;
    screen.textPlayerInfo_Name = names.textPlayerInfo_Name;
    screen.textChangeName = names.textChangeName;
}

} // namespace kalova
