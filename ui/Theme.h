#pragma once
// The one visual design of the game: colours, type sizes and shapes. The
// palette keeps apart colours that colour-blind players can tell (blue,
// orange, teal, purple), each dark enough that white text on it, even
// slightly faded, reads at 4.5:1 or better; answer feedback always carries
// words too.
#include "engine/Geometry.h"

namespace kalova::theme {

using engine::Color;

constexpr Color kBackground = Color::Hex(0xFFF4E0);
constexpr Color kBackgroundDeep = Color::Hex(0xFFE3B8);
constexpr Color kInk = Color::Hex(0x2B2D42);
constexpr Color kInkSoft = Color::Hex(0x5C5F77);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kCard = Color::Hex(0xFFFFFF);
constexpr Color kCardAlt = Color::Hex(0xFFF9EF);
constexpr Color kShade = Color{20, 22, 40, 140}; // behind dialogs

constexpr Color kBlue = Color::Hex(0x2365DA);
constexpr Color kOrange = Color::Hex(0xB84A00);
constexpr Color kTeal = Color::Hex(0x0F766E);
constexpr Color kPurple = Color::Hex(0x4A2585);
constexpr Color kPink = Color::Hex(0xC0265F);
constexpr Color kGold = Color::Hex(0xF2B705);
constexpr Color kGrey = Color::Hex(0x646C87);
constexpr Color kHeader = Color::Hex(0x2B2D6E);

constexpr float kTitleSize = 44;
constexpr float kHeadingSize = 30;
constexpr float kBodySize = 24;
constexpr float kSmallSize = 19;
constexpr float kButtonSize = 26;
constexpr float kRadius = 18;

} // namespace kalova::theme
