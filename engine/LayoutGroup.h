#pragma once
// Containers that place their active children: in a column, or in a grid of
// equal cells filled row by row and centred.
#include "engine/GameObject.h"

namespace engine {

struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class VerticalLayout : public ComponentOf<VerticalLayout> {
public:
    float spacing = 8;
    Padding padding;
    bool stretchWidth = true; // children take the column's width
    void Arrange() override;
};

class GridLayout : public ComponentOf<GridLayout> {
public:
    Vec2 cellSize{200, 80};
    Vec2 spacing{12, 12};
    Padding padding;
    int columns = 2;
    void Arrange() override;
};

} // namespace engine
