/*
 * Handle takes one SDL event at a time and turns it into queued Input calls. Keys are named by
 * their place on the keyboard first and by their symbol after that; mouse and touch positions go
 * through PointerSpace to reach logical coordinates. What it remembers between events is which
 * finger holds which pointer number: claimed when the finger lands, looked up while it moves,
 * given back when it lifts. Window events that call for a fresh picture mark the scene dirty
 * instead of queuing input.
 */
#include "engine/sdl/SdlEventFeed.h"
#include <set>
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace engine {

std::string KeyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "Escape"; // a phone's back button
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_KP_0: return "0";
    default: break;
    }
    // SDL numbers the keypad keys 1 to 9 in a row with 0 after the 9, hence the separate case for
    // 0 above. SDLK_KP_4 gives '1' + 3, "4".
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char(key));
    // SDL's letter key codes are the lowercase ASCII letters, so 'p' becomes "P".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char(key - 'a' + 'A'));
    return SDL_GetKeyName(key);
}

char KeypadDigit(SDL_Scancode key) {
    if (key == SDL_SCANCODE_KP_0) return '0';
    if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9) return char('1' + (key - SDL_SCANCODE_KP_1));
    return 0;
}

std::string KeyName(const SDL_Keysym& key) {
    if (char digit = KeypadDigit(key.scancode)) return std::string(1, digit);
    if (key.scancode == SDL_SCANCODE_KP_ENTER) return "Return";
    std::string name = KeyName(key.sym);
    bool letter = name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z';
    // Control together with Alt stays a plain letter: some keyboards report AltGr as that pair,
    // and it is used to type characters.
    if (letter && (key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT)) return "Ctrl+" + name;
    return name;
}

// Window units become pixels first: with a window 800 wide and 1600 pixels across, x = 100 becomes
// 200 before ToLogical. A window size of zero scales by 1 rather than dividing by zero.
Vec2 PointerSpace::FromWindow(int x, int y) const {
    float sx = windowWidth > 0 ? float(pixelWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? float(pixelHeight) / windowHeight : 1;
    return layout.ToLogical({x * sx, y * sy});
}

Vec2 PointerSpace::FromTouch(float nx, float ny) const { return layout.ToLogical({nx * pixelWidth, ny * pixelHeight}); }

// Gives -1 for an unknown finger that may not claim a number, so Handle drops a move or lift whose
// landing it did not see.
int SdlEventFeed::PointerFor(SDL_FingerID finger, bool claim) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!claim) return -1;
    // The smallest number no finger holds, so ids stay small however long the game runs.
    std::set<int> taken;
    for (auto& [id, pointer] : fingers_) taken.insert(pointer);
    // Counting starts at 1 because 0 is the mouse. While 1 and 3 are held, a new finger gets 2.
    int pointer = 1;
    while (taken.count(pointer)) ++pointer;
    fingers_[finger] = pointer;
    return pointer;
}

// True means the event's type belongs here, even when nothing is queued for it, as for a right
// click or a nameless key.
bool SdlEventFeed::Handle(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::string name = KeyName(e.key.keysym);
        if (name.empty()) return true;
        if (e.type == SDL_KEYDOWN) {
            Input::QueueKeyDown(name); // repeats too: a held Backspace keeps deleting
            // With Num Lock off the keypad types nothing, yet a player means the digit.
            char digit = KeypadDigit(e.key.keysym.scancode);
            // With Num Lock on the digit arrives as SDL_TEXTINPUT, so queuing it here as well
            // would type it twice.
            if (digit && !(e.key.keysym.mod & KMOD_NUM)) Input::QueueText(std::string(1, digit));
        } else {
            Input::QueueKeyUp(name);
            // Control let go first: the letter's chord is released with the letter.
            if (name.rfind("Ctrl+", 0) != 0 && name.size() == 1) Input::QueueKeyUp("Ctrl+" + name);
        }
        return true;
    }
    case SDL_TEXTINPUT: Input::QueueText(e.text.text); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A finger also arrives as a mouse click; it is already its own pointer.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::QueuePointerDown(0, space.FromWindow(e.button.x, e.button.y));
        else
            Input::QueuePointerUp(0, space.FromWindow(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        // Movement counts only while the left button is held; plain hovering queues nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return true;
        Input::QueuePointerMove(0, space.FromWindow(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
        // A flipped wheel reports the opposite sign, so it is negated to keep one meaning for
        // Input.
        const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        if (notches != 0) Input::QueueWheel(space.FromWindow(e.wheel.mouseX, e.wheel.mouseY), notches);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true; // a mouse dressed as a finger
        Vec2 at = space.FromTouch(e.tfinger.x, e.tfinger.y);
        int pointer = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (pointer < 0) return true;
        if (e.type == SDL_FINGERDOWN)
            Input::QueuePointerDown(pointer, at);
        else if (e.type == SDL_FINGERMOTION)
            Input::QueuePointerMove(pointer, at);
        else {
            // The local copy of the number still serves the release below, while the next finger
            // to land may take it again.
            fingers_.erase(e.tfinger.fingerId);
            Input::QueuePointerUp(pointer, at);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SceneManager::MarkDirty(); break;
        default: break;
        }
        return true;
    default: return false;
    }
}

} // namespace engine
