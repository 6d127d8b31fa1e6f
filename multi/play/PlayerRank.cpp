/*
 * Keeps one ranking row in step with its player's replicated fields. Start finds the text and
 * paints the chip; after that each fixed step rebuilds the line through Refresh, so changed
 * points, place or marks appear without anyone telling the row. A row whose playerInfo is cleared
 * keeps its last text.
 */
#include "multi/play/PlayerRank.h"
#include <algorithm>
#include <cmath>
#include "engine/Image.h"
#include "engine/RichText.h"
#include "multi/link/MatchLink.h"
#include "multi/link/PlayerMark.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"
#include "state/AccessOptions.h"
#include "ui/AnswerShapes.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {

void PlayerRank::Start() {
    textName = gameObject().GetComponentInChildren<engine::Text>();
    if (!textName || !playerInfo) return;
    ShowColour(playerInfo->playerColor.Get());
    textName->SetText(RowText(*playerInfo, place, MultiPlayScript::sGamePlayer.size()));
}

void PlayerRank::ShowColour(const net::Color& c) {
    // Clamped first, since a channel outside 0 to 1 would not fit the byte: 0.5 becomes 127.5,
    // rounded to 128, and 1.2 becomes 255.
    const engine::Color colour{uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * 255)),
                               uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * 255)),
                               uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * 255)), 255};
    engine::GameObject* chip = gameObject().FindDescendant("rankMark");
    if (!chip) return;
    if (auto* plate = chip->GetComponent<engine::Image>()) plate->SetColor(colour);
    engine::GameObject* shape = chip->FindDescendant("Shape");
    const int index = PlayerColorIndex(c);
    // An index below 0 is a colour without a shape, so the chip then shows its colour alone.
    ui::Show(shape, AccessOptions::Shapes() && index >= 0);
    if (shape && index >= 0) {
        auto* picture = shape->GetComponent<engine::Image>();
        picture->SetSprite(ui::ShapeSprite(index));
        picture->SetColor(MarkInkOn(colour));
    }
}

void PlayerRank::FixedUpdate() { Refresh(); }

void PlayerRank::Refresh() {
    if (!textName) textName = gameObject().GetComponent<engine::Text>();
    if (textName && playerInfo) textName->SetText(RowText(*playerInfo, place, MultiPlayScript::sGamePlayer.size()));
}

std::string PlayerRank::RowText(const PlayerInfo& info, int place, size_t players) {
    // The name is escaped so that markup typed into it shows as plain characters. No space is
    // added after the mark, so it must bring its own.
    std::string text = std::to_string(place) + ") " + MatchLink::MarkOf(info.playerId, players) +
                       engine::EscapeRichText(info.playerName.Get()) + " [" + std::to_string(info.playerScore.Get()) +
                       "]";
    if (info.isAlreadyAnswer.Get()) text += " X";
    if (MatchLink::IsAway(info.playerId)) text += " " + ui::T("player_away");
    return text;
}

engine::Color PlayerRank::ReadableColor(float r, float g, float b) {
    auto channel = [](float v) { return std::clamp(v, 0.f, 1.f); };
    r = channel(r), g = channel(g), b = channel(b);
    // Yellow and green are the pale ones of the lobby's colours: bring them down to
    // the lightness at which they still read against white.
    const float kMaxLuma = 0.42f;
    float luma = 0.299f * r + 0.587f * g + 0.114f * b;
    // One factor for all three channels keeps the hue. Yellow (1, 1, 0) has luma 0.886, so the
    // factor is about 0.474 and the result 121, 121, 0; blue (0, 0, 1) at 0.114 stays as it is.
    float scale = luma > kMaxLuma ? kMaxLuma / luma : 1.f;
    auto byte = [scale](float v) { return uint8_t(std::lround(v * scale * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

} // namespace kalova
