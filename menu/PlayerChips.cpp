#include "menu/PlayerChips.h"

#include <algorithm>
#include <array>
#include "engine/Image.h"
#include "engine/RichText.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;

// Each player keeps one colour wherever a chip of theirs is drawn.
constexpr std::array<engine::Color, PlayerRoster::kMostPlayers> kPlayerColors{
    theme::kBlue, theme::kOrange, theme::kTeal, theme::kPink, theme::kPurple, theme::kBlue};
constexpr float kGap = 8;
constexpr float kWidest = 170;
constexpr float kBadge = 32;
constexpr float kBadgeLetter = 16; // a line of it fits the badge at the largest text size

// The first letter of a name (a whole UTF-8 character), capital for a Latin one.
std::string Initial(const std::string& name) {
    if (name.empty()) return "";
    size_t length = 1;
    while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
    std::string initial = name.substr(0, length);
    if (length == 1 && initial[0] >= 'a' && initial[0] <= 'z') initial[0] = char(initial[0] - 'a' + 'A');
    return initial;
}

void BuildChip(GameObject& row, PlayerChooser& chooser, int index, const std::string& name, engine::Rect place) {
    const engine::Color color = kPlayerColors[size_t(index) % kPlayerColors.size()];
    auto chip = ui::CaptionButton(row, "textSwitchPlayer" + std::to_string(index), place, color,
                                  [&chooser, index] { chooser.OnPlayerClick(index); }, theme::kSmallSize);
    chip.object.GetComponent<engine::Image>()->cornerRadius = place.h / 2;
    // The badge: the player's initial in their colour, as a face on the chip.
    GameObject& badge = chip.object.AddChild("Badge");
    const float inset = (place.h - kBadge) / 2;
    badge.SetRect({inset, inset, kBadge, kBadge});
    auto& disc = badge.AddComponent<engine::Image>(theme::kWhite, kBadge / 2);
    disc.raycastTarget = false;
    engine::Text& letter = ui::Label(badge, "textSwitchInitial", {0, 0, kBadge, kBadge},
                                     engine::EscapeRichText(Initial(name)), kBadgeLetter, color);
    letter.bold = true;
    letter.wrap = false;
    chip.caption.SetText(engine::EscapeRichText(name));
    chip.caption.gameObject().SetRect({inset + kBadge + 4, 0, place.w - kBadge - inset - 12, place.h});
    chip.caption.wrap = false;
    chip.caption.minSize = 11; // a long name fits its chip
}

} // namespace

bool BuildPlayerChips(GameObject& root, PlayerChooser& chooser, engine::Rect row) {
    const std::vector<PlayerRoster::Player> players = PlayerRoster::List();
    const int others = int(players.size()) - 1;
    if (others < 1) return false;
    GameObject& strip = root.AddChild("Player Chips");
    strip.SetRect(row);
    const float width = std::min(kWidest, (row.w - kGap * float(others - 1)) / float(others));
    // Centred under the profile bar, in the order of "Who is playing?".
    float x = (row.w - (width * float(others) + kGap * float(others - 1))) / 2;
    for (int i = 0; i < int(players.size()); ++i) {
        if (i == PlayerRoster::Current()) continue;
        BuildChip(strip, chooser, i, players[size_t(i)].name, {x, 0, width, row.h});
        x += width + kGap;
    }
    return true;
}

} // namespace kalova
