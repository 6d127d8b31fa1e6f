/*
 * Places children one after another in their list order, skipping inactive and destroyed ones so
 * that they leave no gap.
 */
#include "engine/LayoutGroup.h"

namespace engine {

void VerticalLayout::Arrange() {
    GameObject& self = gameObject();
    float width = self.rect().w - padding.left - padding.right;
    float y = padding.top;
    for (auto& child : self.children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        Rect r = child->rect();
        r.x = stretchWidth ? padding.left : padding.left + (width - r.w) / 2;
        if (stretchWidth) r.w = width;
        r.y = y;
        child->SetRect(r);
        y += r.h + spacing;
    }
}

void GridLayout::Arrange() {
    GameObject& self = gameObject();
    int cols = columns > 0 ? columns : 1;
    // With the default cells, two columns take 2 * 200 + 12 = 412; in a 480 wide container without
    // padding, left becomes 34.
    float rowWidth = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
    float left = padding.left + (self.rect().w - padding.left - padding.right - rowWidth) / 2;
    int index = 0;
    for (auto& child : self.children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        // With 2 columns, index 3 lands in row 1, column 1.
        int row = index / cols, col = index % cols;
        child->SetRect({left + float(col) * (cellSize.x + spacing.x),
                        padding.top + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
        ++index;
    }
}

} // namespace engine
