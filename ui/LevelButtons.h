#pragma once
// The level button that level lists copy for each level: a caption "Text Level"
// and a lock badge "buttonLocked" in its corner, shown on a locked level, that
// opens the screen's locked-level dialog.
#include "engine/GameObject.h"

namespace kalova::ui {

// An inactive template of the given cell size, marked as a template.
engine::GameObject& LockableLevelButtonTemplate(engine::GameObject& parent, engine::Vec2 cell, float captionSize);

} // namespace kalova::ui
