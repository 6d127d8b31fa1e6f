#pragma once
// The decorations a scene builder puts on a screen, one function per kind.
// They live in the screen's "Decorations" layer, made by the first call as a
// child of the screen's root: call these right after ui::ScreenRoot() and
// before the screen's widgets, so the layer draws over the background and
// under everything else. Decorations mark the frame for drawing only when
// they move.
#include <string>
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace kalova::decor {

// The layer of decorations on this screen root (made on first use).
engine::GameObject& Layer(engine::GameObject& screenRoot);

// Digit and operator bubbles ("bubble") that rise and sink across the screen
// and clouds ("cloud") that drift across it; a tapped bubble or cloud pops
// ("pop"). Entering the screen reseeds the shared random generator (see
// SeedFromGameTime).
void AddDriftingProps(engine::GameObject& screenRoot);

// The sum "_ + _ = 3" across the top of `area` (logical frame, at least 260
// wide) with the pieces "piece1" and "piece2" under it: a piece dropped on a
// slot ("dropSlot1", "dropSlot2") fills it, one that misses goes back.
void AddDragEquation(engine::GameObject& screenRoot, engine::Rect area);

// Lets a finger lift `widget` (a picture or a label, not a control) and pull
// it about; let go, it springs back to its place, as no drop target takes it.
void AddLiftablePiece(engine::GameObject& widget);

// The P key pauses and resumes the game clock on this screen.
void AddPauseKey(engine::GameObject& screenRoot);

// Escape goes back to the screen this one was opened from.
void AddBackKey(engine::GameObject& screenRoot);

// `button` hides `window` and lets the game clock run again.
void AddWindowCloser(engine::GameObject& window, engine::Button& button);

// Tapping `picture` (a picture, not a button) plays the sound at `clipPath`.
void AddTapSound(engine::GameObject& picture, const std::string& clipPath);

} // namespace kalova::decor
