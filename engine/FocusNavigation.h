#pragma once
// Playing with the keyboard alone. Tab (Shift+Tab back) and the arrow keys
// move a visible focus ring over the controls a tap could reach now, in
// reading order (rows top to bottom, each left to right); Return or Space
// presses the control under the ring as a tap at its centre would. A dialog
// shown over a screen covers its controls, so the ring stays inside the
// dialog. A pointer press hides the ring (the player went back to the mouse),
// and so does typing (the digits of an answer, then Return to give it).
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
    // The control under the ring, nullptr when the ring is hidden or its control has gone.
    static GameObject* Focused();
    static void Reset();
};

} // namespace engine
