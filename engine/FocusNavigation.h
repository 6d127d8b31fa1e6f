#pragma once
// Playing with the keyboard alone. Tab (Shift+Tab back) and the arrow keys
// move a visible focus ring over the controls a tap could reach now, in
// reading order (rows top to bottom, each left to right); Return or Space
// presses the control under the ring as a tap at its centre would. A dialog
// shown over a screen covers its controls, so the ring stays inside the
// dialog, and a dialog that opens puts the ring on its default control. The
// ring is only ever on a control a tap could reach now: one that is hidden or
// covered has no ring and no Return. A pointer press hides the ring (the player
// went back to the mouse), and so does typing (the digits of an answer, then
// Return to give it).
#include <string>

namespace engine {

class Component;
class GameObject;

class FocusNavigation {
public:
    // The pointer id of the ring's presses, which no mouse or finger uses.
    static constexpr int kKeyboardPointer = -100;
    // A key that went down; true when navigation used it (the screen does not see it).
    static bool OnKey(const std::string& key);
    static void OnPointer();
    // The control under the ring, nullptr when the ring is hidden or its control has gone, is hidden or covered.
    static GameObject* Focused();
    // Shows the ring on `control` (a dialog's default as it opens).
    static void FocusOn(GameObject& control);
    // Shows the ring on the first control inside `area` in reading order, if it has one a tap reaches.
    static void FocusFirstWithin(const GameObject& area);
    // When the ring is on something inside `leaving` (a list about to close), it goes to `control`.
    static void HandOver(const GameObject& leaving, GameObject& control);
    static void Reset();
};

} // namespace engine
