#include "engine/Dropdown.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EscapeAction.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/FocusNavigation.h"
#include "engine/TextScale.h"

namespace engine {

void Dropdown::ClearOptions() {
    options_.clear();
    // The index stays 0 even with no options, so code that reads options_[value_] must check for
    // an empty list first, as Draw does.
    value_ = 0;
    SceneManager::MarkDirty();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    SceneManager::MarkDirty();
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (index < 0 || size_t(index) >= options_.size()) return;
    value_ = index;
    SceneManager::MarkDirty();
}

void Dropdown::SetValue(int index) {
    // Choosing the current option again is silent, so listeners hear only real changes.
    if (index < 0 || size_t(index) >= options_.size() || index == value_) return;
    value_ = index;
    SceneManager::MarkDirty();
    // Running a copy lets a listener add another one without upsetting this loop.
    auto copy = listeners_;
    for (auto& l : copy) l.second(index);
}

int Dropdown::AddListener(std::function<void(int)> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Dropdown::OnPointerUp(int, Vec2, bool inside) {
    if (inside) Open();
}

void Dropdown::Open() {
    if (list_ || options_.empty()) return;
    // The list lives as a root object so it draws above the whole screen.
    GameObject& shade = SceneManager::CreateObject(gameObject().name() + " List");
    shade.SetRect({0, 0, kLogicalWidth, kLogicalHeight});
    shade.AddComponent<Image>(Color{0, 0, 0, 60});
    auto& outside = shade.AddComponent<Button>();
    outside.takesFocus = false; // the list's items take the ring; Escape or a tap beside closes
    outside.AddListener([this] { Close(); });
    shade.AddComponent<EscapeAction>([this] { Close(); });
    Rect at = gameObject().WorldRect();
    float height = itemHeight * float(options_.size()) + 12;
    float top = at.y + at.h + 4;
    // No room below, so the list goes above the field. With a field at y = 800, 60 high, and five
    // options of 56, the height is 292; 864 + 292 passes 960, so top becomes 504.
    if (top + height > kLogicalHeight) top = at.y - height - 4;
    GameObject& panel = shade.AddChild("Options");
    panel.SetRect({at.x, top, at.w, height});
    auto& back = panel.AddComponent<Image>(listColor, 14);
    back.shadow = 6;
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = panel.AddChild("Item " + std::to_string(i));
        item.SetRect({6, 6 + itemHeight * float(i), at.w - 12, itemHeight});
        item.AddComponent<Image>(int(i) == value_ ? highlightColor : listColor, 10);
        int index = int(i);
        item.AddComponent<Button>().AddListener([this, index] {
            // Closing first means the listeners already find isOpen() false.
            Close();
            SetValue(index);
        });
        GameObject& label = item.AddChild("Label");
        // 44 is the item's inset of 12 plus a margin of 16 on both sides.
        label.SetRect({16, 0, at.w - 44, itemHeight});
        auto& text = label.AddComponent<Text>(options_[i]);
        text.fontSize = fontSize;
        text.minSize = fontSize * 0.6f;
        text.wrap = false;
        text.color = textColor;
        text.align = HAlign::Left;
    }
    list_ = &shade;
}

void Dropdown::Close() {
    if (!list_) return;
    // A keyboard player picked from the list: the ring comes back to the drop-down, not to the top of the screen.
    FocusNavigation::HandOver(*list_, gameObject());
    SceneManager::Destroy(*list_);
    list_ = nullptr;
}

void Dropdown::Draw(Canvas& canvas, const Rect& frame, bool turned) {
    if (options_.empty()) return;
    TextStyle style{fontSize * TextScale::Get(), false};
    const std::string& caption = options_[size_t(value_)];
    Vec2 size = canvas.MeasureText(caption, style);
    // One choice on one line: a long one shrinks to stay clear of the chevron, so a layout gives the field
    // the width of its longest option at the text size in use (ui::Grown).
    float room = frame.w - 16 - 44;
    if (size.x > room && size.x > 0) {
        // A caption 320 wide in a room of 240 gets 0.75 of its size. It is measured again because
        // the centring below needs the new height.
        style.size *= room / size.x;
        size = canvas.MeasureText(caption, style);
    }
    Rect box{frame.x + 16, frame.y + (frame.h - size.y) / 2, size.x, size.y};
    canvas.DrawText(caption, box, style, textColor, turned);
    // A small chevron tells that the field opens.
    float cx = frame.x + frame.w - 26, cy = frame.y + frame.h / 2;
    // Seven bars, 14 down to 2 wide, one unit apart; at 1.5 high they overlap and leave no gaps.
    for (int i = 0; i < 7; ++i) {
        float w = 14 - 2 * float(i);
        canvas.FillRect({cx - w / 2, cy - 3 + float(i), w, 1.5f}, textColor, 0);
    }
}

} // namespace engine
