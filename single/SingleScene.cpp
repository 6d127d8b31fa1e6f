#include "decor/Decorations.h"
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

// A round badge with a short sign of what a mode asks for.
void SignBadge(GameObject& parent, Rect rect, const char* sign) {
    GameObject& badge = parent.AddChild("Badge");
    badge.SetRect(rect);
    // A darker plate, not a lighter one: the white sign keeps its contrast on every mode colour.
    badge.AddComponent<engine::Image>(theme::kInk.WithAlpha(60), rect.h / 2).raycastTarget = false;
    float size = std::string(sign).size() <= 2 ? theme::kHeadingSize : theme::kSmallSize;
    ui::Label(badge, "Sign", {0, 0, rect.w, rect.h}, sign, size, theme::kWhite).bold = true;
}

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

void BuildModeButtons(GameObject& root, SingleMainScript& screen, float top) {
    const float height = 86, gap = 12;
    for (size_t i = 0; i < kQuestionModes.size(); ++i) {
        const QuestionMode mode = kQuestionModes[i];
        const ModeEntry& m = kModes[i];
        auto made = ui::CaptionButton(
            root, m.caption, {20, top + float(i) * (height + gap), 500, height}, single::ModeColor(mode),
            [&screen, mode] { screen.OnModeButtonClick(mode); }, 28);
        made.caption.gameObject().SetRect({90, 8, 396, 42});
        made.caption.align = HAlign::Left;
        screen.*m.captionRef = &made.caption;
        screen.*m.scoreRef = &ui::Label(made.object, m.score, {90, 48, 396, 30}, "", theme::kSmallSize,
                                        theme::kWhite.WithAlpha(235), HAlign::Left);
        SignBadge(made.object, {18, 15, 56, 56}, m.sign);
    }
}

// The title and total, as a card that opens the rank dialog.
void BuildRankCard(GameObject& root, SingleMainScript& screen) {
    GameObject& card = ui::Card(root, "buttonRankInfo", {20, single::ContentTop(), 500, 92});
    card.AddComponent<engine::Button>().AddListener([&screen] { ui::Show(screen.panelRankInfo, true); });
    ui::Badge(card, "Badge", {16, 16, 60, 60}, theme::kGold, "Images/Icons/Crown");
    screen.textUserTitle = &ui::Label(card, "textUserTitle", {88, 10, 220, 72}, "", 26, theme::kHeader, HAlign::Left);
    screen.textUserTitle->bold = true;
    GameObject& pill = card.AddChild("Total");
    pill.SetRect({316, 20, 168, 52});
    pill.AddComponent<engine::Image>(theme::kBackgroundDeep, 26).raycastTarget = false;
    GameObject& star = pill.AddChild("Star");
    star.SetRect({12, 12, 28, 28});
    auto& starImage = star.AddComponent<engine::Image>();
    starImage.SetSprite("Images/Icons/Star");
    starImage.color = theme::kOrange;
    starImage.raycastTarget = false;
    screen.textUserScore =
        &ui::Label(pill, "textUserScore", {44, 0, 114, 52}, "", theme::kBodySize, theme::kHeader, HAlign::Right);
    screen.textUserScore->bold = true;
}

void BuildRankDialog(GameObject& root, SingleMainScript& screen) {
    auto dialog = ui::MakeDialog(root, "panelRankInfo", 420);
    screen.panelRankInfo = &dialog.panel;
    ui::Badge(dialog.card, "Badge", {200, 18, 60, 60}, theme::kGold, "Images/Icons/Crown");
    screen.textRankInfo_Title =
        &ui::Label(dialog.card, "textRankInfo_Title", {20, 84, 420, 46}, "", theme::kHeadingSize, theme::kHeader);
    screen.textRankInfo_Title->bold = true;
    screen.textRankInfo_Message =
        &ui::Label(dialog.card, "textRankInfo_Message", {30, 136, 400, 190}, "", theme::kBodySize, theme::kInk);
    ui::CloseButton(dialog);
}

void BuildLeaderboardButton(GameObject& root, SingleMainScript& screen, GPGManager& leaderboard, float top) {
    auto made = ui::CaptionButton(root, "textLeaderboard", {120, top, 300, 64}, theme::kGold,
                                  [&leaderboard] { leaderboard.OpenLeaderboardX(); });
    made.caption.gameObject().SetRect({70, 0, 214, 64});
    made.caption.color = theme::kHeader;
    screen.textLeaderboard = &made.caption;
    GameObject& trophy = made.object.AddChild("Trophy");
    trophy.SetRect({24, 14, 36, 36});
    auto& image = trophy.AddComponent<engine::Image>();
    image.SetSprite("Images/Icons/Trophy");
    image.color = theme::kHeader;
    image.raycastTarget = false;
}

} // namespace

void BuildSingleScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    root.AddComponent<engine::ShrinksBack>();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<SingleMainScript>();
    auto& leaderboard = root.AddComponent<GPGManager>();

    single::HeaderTexts header = single::BuildHeader(
        root, [&screen] { screen.OnBackButtonClick(); }, "textUserName", "textUserCoin",
        [&screen] { ui::Show(screen.panelPlayerInfo, true); });
    screen.textTitle = header.textTitle;
    screen.textUserName = header.textUserName;
    screen.textUserCoin = header.textUserCoin;

    BuildRankCard(root, screen);
    screen.textSelectGameMode = &ui::Label(root, "textSelectGameMode", {20, single::ContentTop() + 104, 500, 44}, "",
                                           theme::kHeadingSize, theme::kHeader);
    screen.textSelectGameMode->bold = true;
    BuildModeButtons(root, screen, single::ContentTop() + 156);
    BuildLeaderboardButton(root, screen, leaderboard, 844);
    ui::IconButton(
        root, "buttonProgress", {440, 844, 64, 64}, "Images/Icons/Chart",
        [] { GameController::LoadScene("ProgressScene"); }, theme::kBlue);

    BuildRankDialog(root, screen);
    ui::PlayerInfoDialog names = ui::BuildPlayerInfoDialog(root, [&screen] { screen.OnChangeNameClick(); });
    screen.panelPlayerInfo = names.panelPlayerInfo;
    screen.inputUserName = names.inputUserName;
    screen.textPlayerInfo_Title = names.textPlayerInfo_Title;
    screen.textPlayerInfo_Name = names.textPlayerInfo_Name;
    screen.textChangeName = names.textChangeName;
}

} // namespace kalova
