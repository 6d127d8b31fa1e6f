#pragma once
// Keys and pointers. The platform feeds events in; game code asks whether a
// key went down or up this frame. Every finger of a touch screen is its own
// pointer, so two players can tap at once. A pointer press goes to the
// topmost object that blocks pointers; a release over the same control clicks it.
#include <functional>
#include <map>
#include <set>
#include <string>
#include "engine/Geometry.h"

namespace engine {

class GameObject;

class Input {
public:
    // Key names as people write them: "Escape", "Return", "Backspace", "P", "0" … "9".
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool GetKey(const std::string& key);

    // Events from the platform and the driver wait here until the frame's input
    // phase, so controls see them inside a frame and never halfway through one.
    static void QueueKeyDown(const std::string& key);
    static void QueueKeyUp(const std::string& key);
    static void QueueText(const std::string& utf8);
    // `took` hears the object that took the press when it is handled.
    static void QueuePointerDown(int pointerId, Vec2 position, std::function<void(GameObject*)> took = {});
    static void QueuePointerMove(int pointerId, Vec2 position);
    static void QueuePointerUp(int pointerId, Vec2 position);
    // A turn of the mouse wheel at a point, in notches (positive: away from the player, towards a page's top).
    static void QueueWheel(Vec2 position, float notches);
    static bool HasQueued();
    static void DispatchQueued();

    // The events handled at once (the input phase, and tests), in the logical frame.
    static void KeyDown(const std::string& key);
    static void KeyUp(const std::string& key);
    static void TextEntered(const std::string& utf8);
    // Returns the object that took the press (nullptr when nothing blocks there).
    static GameObject* PointerDown(int pointerId, Vec2 position);
    static void PointerMove(int pointerId, Vec2 position);
    static void PointerUp(int pointerId, Vec2 position);
    static bool AnyPointerDown();
    // The position of a pointer that is down (the mouse is pointer 0).
    static bool PointerPosition(int pointerId, Vec2& out);

    // Clears the went-down/went-up flags; the loop calls it after each frame's updates.
    static void EndFrame();

    // Text typed goes to the focused field; while one is focused, keys other than
    // Escape are not reported to game code.
    static void SetFocus(class InputField* field);
    static InputField* Focus();
    static void Reset();
};

} // namespace engine
