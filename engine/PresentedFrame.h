#pragma once
// What the last frame presented on screen showed, text by object name: what a
// player saw, as opposed to what the objects hold now (a message set and
// cleared between two frames was never seen). Recorded only when asked for,
// by the driver, at the moment the loop presents a frame.
#include <string>
#include <vector>

namespace engine {

class GameObject;

// "NAME" or "OUTER/INNER" (INNER somewhere inside OUTER), split at the slashes.
std::vector<std::string> SplitNamePath(const std::string& path);
// Names from an object up to its root, its own first.
std::vector<std::string> NameChain(const GameObject& object);
// Whether an object with that chain of names answers to the path.
bool MatchesNamePath(const std::vector<std::string>& path, const std::vector<std::string>& chain);

// The raw rich text an object shows: its text, its input field's text, its
// drop-down's choice or its button's caption. False when it shows none.
bool ShownText(const GameObject& object, std::string& text);

class PresentedFrame {
public:
    static void SetRecording(bool on);
    static bool Recording();
    // The loop calls it as a frame reaches the screen.
    static void Record();
    // The texts that objects answering to the path showed in that frame (none when not on screen).
    static std::vector<std::string> TextsOf(const std::string& path);
    static void Reset();
};

} // namespace engine
