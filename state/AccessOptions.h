#pragma once
// The player's ways of playing that make the game open to more children:
// calm play, questions read aloud, larger text and shapes beside colours.
// Each is one key of the preference store; its default is declared once here.
namespace kalova {

enum class TextSize : int { Normal = 0, Large = 1, Largest = 2 };

struct AccessOptions {
    static bool CalmMode();
    static void SetCalmMode(bool on);
    static bool ReadAloud();
    static void SetReadAloud(bool on);
    static TextSize Size();
    static void SetSize(TextSize size);
    // How much every text is scaled at the stored size: 1, 1.25 or 1.5.
    static float TextScale();
    static bool Shapes(); // on unless the player turned them off
    static void SetShapes(bool on);
};

} // namespace kalova
