#include "ui/LevelButtons.h"
#include "engine/Button.h"
#include <cmath>
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/TextScale.h"
#include "ui/Widgets.h"

namespace kalova::ui {

LevelGrid::LevelGrid(engine::Vec2 cellAtOne, engine::Vec2 spacingAtOne, float width, float captionSize)
    : bars(engine::TextScale::Get() > 1),
      cell(bars ? engine::Vec2{width, Grown(captionSize * 1.25f)} : cellAtOne),
      spacing(bars ? engine::Vec2{0, std::round(8 - 4 * engine::TextScale::Get())} : spacingAtOne),
      columns(bars ? 1 : 2) {}

float LevelGrid::Height(int levels) const {
    const int rows = (levels + columns - 1) / columns;
    return float(rows) * cell.y + float(rows - 1) * spacing.y;
}

void LevelGrid::ArrangeIn(engine::GameObject& content) const {
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.columns = columns;
    grid.cellSize = cell;
    grid.spacing = spacing;
}

engine::GameObject& LockableLevelButtonTemplate(engine::GameObject& parent, engine::Vec2 cell, float captionSize) {
    engine::GameObject& button = parent.AddChild("Level Button");
    button.SetRect({0, 0, cell.x, cell.y});
    button.AddComponent<engine::Image>(theme::kOrange, theme::kRadius).shadow = 4;
    button.AddComponent<engine::Button>();
    // Clear of the lock badge: "Level 10" in any language stays on one line beside it, a little smaller.
    // A bar (larger type) is short: its badge takes most of its height, to stay easy to tap.
    float badge = cell.y * (cell.x > 3 * cell.y ? 0.8f : 0.42f);
    auto& caption = Label(button, "Text Level", {10, 0, cell.x - badge - 26, cell.y}, "", captionSize, theme::kWhite);
    caption.bold = true;
    // At 1x "Level 10" stays on one line; larger type may break before the number rather than shrink.
    caption.wrap = engine::TextScale::Get() > 1;
    engine::GameObject& lock = button.AddChild("buttonLocked");
    lock.SetRect({cell.x - badge - 8, (cell.y - badge) / 2, badge, badge});
    lock.AddComponent<engine::Image>(theme::kHeader, badge / 2).shadow = 2;
    lock.AddComponent<engine::Button>();
    engine::GameObject& picture = lock.AddChild("Lock");
    picture.SetRect(engine::Rect{0, 0, badge, badge}.Inset(badge * 0.22f));
    auto& image = picture.AddComponent<engine::Image>();
    image.SetSprite("Images/Icons/Lock");
    image.raycastTarget = false;
    button.MarkTemplate();
    button.SetActive(false);
    return button;
}

} // namespace kalova::ui
