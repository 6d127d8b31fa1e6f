#pragma once
// Turns SDL's keyboard, text, mouse, touch and window events into the
// engine's Input calls. The mouse is pointer 0 and every finger on a touch
// screen a pointer of its own from 1 up, so two players can tap at once.
#include <SDL.h>
#include <map>
#include <string>
#include "engine/sdl/FrameLayout.h"

namespace engine {

// "Escape", "Return", "Backspace", "P", "0" … "9" (keypad keys named as the main ones),
// otherwise SDL's own name; "" for a key without a name.
std::string KeyName(SDL_Keycode key);
// The name of a pressed key with what held keys add: the keypad's digits and Enter by
// their place, so they are digits with Num Lock off too, and a letter with Control
// held is a chord, "Ctrl+A".
std::string KeyName(const SDL_Keysym& key);
// The digit a keypad key types, or 0 for any other key.
char KeypadDigit(SDL_Scancode key);

// How SDL's coordinates reach the logical frame: mouse positions are in window
// units, which differ from pixels on high-density screens.
struct PointerSpace {
    FrameLayout layout;
    int pixelWidth = int(kLogicalWidth), pixelHeight = int(kLogicalHeight);
    int windowWidth = int(kLogicalWidth), windowHeight = int(kLogicalHeight);

    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float nx, float ny) const; // nx, ny in 0..1 across the window
};

class SdlEventFeed {
public:
    // Queues one event for Input (or marks the scene for redrawing); false when it is none of those.
    bool Handle(const SDL_Event& e, const PointerSpace& space);

private:
    int PointerFor(SDL_FingerID finger, bool claim);
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace engine
