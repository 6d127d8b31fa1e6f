/*
 * Builds the header the single-player screens share, and supplies the start of their content and
 * their mode colours. BuildHeader and ContentTop measure the title the same way, so content begins
 * 8 units below it at whatever height it gets.
 */
#include "single/SingleWidgets.h"
#include "engine/Image.h"
#include "locale/NumberFormat.h"
#include "state/GameController.h"
#include "ui/Profile.h"
#include "ui/Widgets.h"

namespace kalova::single {

using engine::GameObject;
using engine::HAlign;

namespace {
constexpr float kTitleTop = 94, kTitleSize = 48;
} // namespace

float ContentTop() { return kTitleTop + ui::TitleBandHeight(kTitleSize) + 8; }

HeaderTexts BuildHeader(GameObject& parent, std::function<void()> onBack, const std::string& nameId,
                        const std::string& coinId, std::function<void()> onProfile) {
    HeaderTexts made;
    ui::IconButton(parent, "buttonBack", {20, 20, 64, 64}, "Images/Icons/Back", std::move(onBack), theme::kHeader);

    // The row runs from 20 to 520, with gaps of 12 between back button and cards, matching the
    // title's width.
    ui::ProfileTexts profile =
        ui::BuildProfileBar(parent, {96, 20, 250, 64}, {358, 20, 162, 64}, std::move(onProfile), nameId, coinId);
    made.textUserName = profile.textUserName;
    made.textUserCoin = profile.textUserCoin;

    made.textTitle = &ui::Label(parent, "textTitle", {20, kTitleTop, 500, ui::TitleBandHeight(kTitleSize)}, "", kTitleSize, theme::kHeader);
    made.textTitle->bold = true;
    return made;
}

engine::Color ModeColor(QuestionMode mode) {
    // Indexed by the mode's number, so the order must follow QuestionMode, and a sixth mode needs
    // a sixth colour.
    const engine::Color colors[] = {theme::kBlue, theme::kOrange, theme::kTeal, theme::kPurple, theme::kPink};
    return colors[ToInt(mode)];
}

} // namespace kalova::single
