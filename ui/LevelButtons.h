#pragma once
// The level button that level lists copy for each level: a caption "Text Level"
// and a lock badge "buttonLocked" in its corner, shown on a locked level, that
// opens the screen's locked-level dialog.
#include "engine/GameObject.h"

namespace kalova::ui {

// How a list of levels is laid out: at 1x a grid of two columns of `cell`; at larger text sizes one column of
// bars as wide as the grid, each a line of its caption tall, so that no level's name has to wrap.
struct LevelGrid {
    LevelGrid(engine::Vec2 cell, engine::Vec2 spacing, float width, float captionSize);
    float Height(int levels) const;
    void ArrangeIn(engine::GameObject& content) const; // a grid layout that places the copied buttons

    bool bars;
    engine::Vec2 cell, spacing;
    int columns;
};

// An inactive template of the given cell size, marked as a template.
engine::GameObject& LockableLevelButtonTemplate(engine::GameObject& parent, engine::Vec2 cell, float captionSize);

} // namespace kalova::ui
