/*
 * Turns names, rectangles and style values into game objects with their images, texts and controls
 * attached. Larger pieces are put together from smaller ones: CaptionButton holds a Label, and
 * CloseButton is a CaptionButton that also registers itself for Escape. A dialog is a panel with
 * helper components, and switching the panel on runs DialogFocus, which places the keyboard focus,
 * and DialogGrowth, which fits the card to the text size. Content therefore belongs in the card
 * before the first opening, and a call that wires a button by name needs that button to be built
 * already.
 */
#include "ui/Widgets.h"
#include <cassert>
#include <cmath>
#include "engine/EscapeAction.h"
#include "engine/FocusNavigation.h"
#include "engine/LayoutGroup.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/TextScale.h"

namespace kalova::ui {

using engine::HAlign;

GameObject& ScreenRoot(const std::string& name) {
    GameObject& root = engine::SceneManager::CreateObject(name);
    root.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    auto& back = root.AddComponent<engine::Image>(theme::kBackground);
    // The backdrop and the band below are scenery, so neither takes part in hit tests.
    back.raycastTarget = false;
    // A warm band at the foot of every screen gives the page some depth.
    GameObject& band = root.AddChild("Background Band");
    band.SetRect({0, engine::kLogicalHeight - 220, engine::kLogicalWidth, 220});
    band.AddComponent<engine::Image>(theme::kBackgroundDeep).raycastTarget = false;
    return root;
}

// Leaves the image's raycastTarget as it is; a caller whose card must not catch taps turns it off,
// as the coin purse does.
GameObject& Card(GameObject& parent, const std::string& name, Rect rect, Color color, float radius) {
    GameObject& card = parent.AddChild(name);
    card.SetRect(rect);
    auto& image = card.AddComponent<engine::Image>(color, radius);
    image.shadow = 5;
    return card;
}

engine::Text& Label(GameObject& parent, const std::string& name, Rect rect, const std::string& text, float size,
                    Color color, HAlign align) {
    GameObject& o = parent.AddChild(name);
    o.SetRect(rect);
    auto& label = o.AddComponent<engine::Text>(text);
    label.fontSize = size;
    label.color = color;
    label.align = align;
    label.spriteSet = "Images/Dots";
    return label;
}

engine::Text& BackAndTitle(GameObject& root, std::function<void()> onBack) {
    IconButton(root, "buttonBack", {20, 20, 64, 64}, "Images/Icons/Back", std::move(onBack), theme::kHeader);
    // The band grows with the title's letters, into the gap above the screen's tabs, and larger type takes the
    // margin at the right too ("Cara bermain" on one line at 1.5x).
    constexpr float size = theme::kTitleSize - 6;
    const bool larger = engine::TextScale::Get() > 1;
    // The size is 38, for which TitleBandHeight gives 64 at 1x, the height of the back button, and
    // 57 + 26 - 12 = 71 at 1.5x. The maximum keeps the band from getting lower than the button.
    // The right edge moves from 96 + 424 = 520 to 530 with larger type.
    auto& title = Label(root, "textTitle", {96, 20, larger ? 434.f : 424.f, std::max(64.f, TitleBandHeight(size))}, "",
                        size, theme::kHeader, HAlign::Left);
    title.bold = true;
    return title;
}

// Only a leading "text" is replaced; a name without it is kept whole, so "Go" becomes "buttonGo".
// Code that looks a button up by name depends on this rule.
std::string ButtonNameFor(const std::string& captionName) {
    if (captionName.rfind("text", 0) == 0) return "button" + captionName.substr(4);
    return "button" + captionName;
}

CaptionedButton CaptionButton(GameObject& parent, const std::string& captionName, Rect rect, Color color,
                              std::function<void()> onClick, float size) {
    GameObject& o = parent.AddChild(ButtonNameFor(captionName));
    o.SetRect(rect);
    // Half the height caps the corner radius: a button 66 high gets the full 18, one 30 high gets
    // 15.
    auto& image = o.AddComponent<engine::Image>(color, std::min(theme::kRadius, rect.h / 2));
    image.shadow = 4;
    auto& button = o.AddComponent<engine::Button>();
    // An empty callback adds no listener; the button is still made and returned.
    if (onClick) button.AddListener(std::move(onClick));
    auto& caption = Label(o, captionName, {8, 0, rect.w - 16, rect.h}, "", size, theme::kWhite);
    caption.bold = true;
    return {o, button, caption};
}

engine::Button& IconButton(GameObject& parent, const std::string& name, Rect rect, const std::string& sprite,
                           std::function<void()> onClick, Color plate) {
    GameObject& o = parent.AddChild(name);
    o.SetRect(rect);
    // With a visible plate, the plate is the button's own image and the sprite goes on a child,
    // inset by a fifth of the height (12.8 for a button 64 high). With a fully transparent plate
    // the sprite is the button's own image and no child is made.
    if (plate.a > 0) {
        auto& back = o.AddComponent<engine::Image>(plate, rect.h / 2);
        back.shadow = 3;
        GameObject& icon = o.AddChild(name + " Icon");
        icon.SetRect(Rect{0, 0, rect.w, rect.h}.Inset(rect.h * 0.2f));
        auto& picture = icon.AddComponent<engine::Image>();
        picture.SetSprite(sprite);
        // The plate behind is what takes the tap, as the button sits on its object.
        picture.raycastTarget = false;
    } else {
        o.AddComponent<engine::Image>().SetSprite(sprite);
    }
    auto& button = o.AddComponent<engine::Button>();
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

namespace {

// A dialog takes the keyboard when it opens: a field to type in gets the typing (confirmed with Return) and
// the ring; otherwise the ring goes to the dialog's default button (its confirm, else its close or "no"), so
// Return presses it without reaching for the mouse or Tabbing out of the screen behind.
class DialogFocus : public engine::ComponentOf<DialogFocus> {
public:
    engine::Button* confirm = nullptr;
    engine::Button* close = nullptr;

    // Runs each time the panel is switched on. A usable field wins even when `confirm` is set,
    // because Return in the field can reach that button through onSubmit; see ReturnPresses.
    void OnEnable() override {
        if (engine::InputField* field = FirstField(gameObject())) {
            field->Focus();
            engine::FocusNavigation::FocusOn(field->gameObject());
        } else if (engine::Button* button = confirm ? confirm : close) {
            engine::FocusNavigation::FocusOn(button->gameObject());
        } else {
            engine::FocusNavigation::FocusFirstWithin(gameObject());
        }
    }

private:
    // Searches depth first in child order. An inactive child is skipped with everything under it,
    // while a disabled field is passed over but its own children are still searched.
    static engine::InputField* FirstField(GameObject& o) {
        for (auto& child : o.children()) {
            if (!child->activeSelf()) continue;
            auto* field = child->GetComponent<engine::InputField>();
            if (field && field->enabled()) return field;
            if ((field = FirstField(*child))) return field;
        }
        return nullptr;
    }
};

// Adds the component on first use, so the wiring calls below also work on a panel that MakeDialog
// did not make.
DialogFocus& FocusOf(GameObject& panel) {
    auto* focus = panel.GetComponent<DialogFocus>();
    return focus ? *focus : panel.AddComponent<DialogFocus>();
}

// Input fields and drop-downs count as text because they show words themselves, even with no Text
// component on the same object.
bool HoldsText(const GameObject& o) {
    return o.GetComponent<engine::Text>() || o.GetComponent<engine::InputField>() || o.GetComponent<engine::Dropdown>();
}

bool HoldsTextWithin(const GameObject& o) {
    if (HoldsText(o)) return true;
    for (const auto& child : o.children())
        if (HoldsTextWithin(*child)) return true;
    return false;
}

// Stretches the rows of `o` down by `factor`: every child moves down with its row; one that holds text gets
// taller by the factor (and so, in turn, do its own), a picture or an icon keeps its size in the middle of its
// taller row.
void StretchDown(GameObject& o, float factor) {
    // At factor 1.5 a label at y 20, 50 high, goes to y 30 and 75 high. An icon at y 14, 46 high,
    // has a row of 69 from y 21; it stays 46 high and moves to 21 + 11.5, rounded to 33. Widths
    // and x positions are left alone.
    for (auto& child : o.children()) {
        Rect r = child->rect();
        const float tall = std::round(r.h * factor);
        if (HoldsTextWithin(*child)) {
            r.y = std::round(r.y * factor);
            r.h = tall;
            child->SetRect(r);
            // A child's rows are placed relative to the child, so the same factor applies again
            // inside it without adding up.
            StretchDown(*child, factor);
        } else {
            r.y = std::round(r.y * factor + (tall - r.h) / 2);
            child->SetRect(r);
        }
    }
}

} // namespace

void GrowWithText(GameObject& card, float room) {
    Rect r = card.rect();
    // Leaves at least 10 units free above and below, give or take rounding. For a card 600 high in
    // a room of 800 at text size 1.5, the limit is 780 / 600 = 1.3, so the card becomes 780 high
    // and sits at y 10.
    const float factor = std::min(engine::TextScale::Get(), (room - 20) / r.h);
    // A card is never shrunk: at 1x, or where it already fills the room, its rect stays as laid
    // out.
    if (factor <= 1) return;
    StretchDown(card, factor);
    r.h = std::round(r.h * factor);
    r.y = std::round((room - r.h) / 2);
    card.SetRect(r);
}

namespace {

// A dialog is laid out for 1x; at a larger text size it grows to its text the first time it opens, when
// what it shows is built: its card and the rows in it get taller by the factor (as far as the screen allows),
// so no text in it needs to shrink or leave its box.
class DialogGrowth : public engine::ComponentOf<DialogGrowth> {
public:
    GameObject* card = nullptr;

    void OnEnable() override {
        // The growth happens once, since a second pass would multiply rects that are already
        // grown. A call that finds no card yet returns before the mark is set, so it does not use
        // up that one growth.
        if (grown_ || !card) return;
        grown_ = true;
        GrowWithText(*card, engine::kLogicalHeight);
    }

private:
    bool grown_ = false;
};

} // namespace

GameObject& FullFrame(GameObject& parent, const std::string& name) {
    GameObject& layer = parent.AddChild(name);
    layer.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    return layer;
}

Dialog MakeDialog(GameObject& parent, const std::string& panelName, float cardHeight, float cardWidth) {
    GameObject& panel = FullFrame(parent, panelName);
    panel.AddComponent<engine::Image>(theme::kShade);
    GameObject& card = Card(
        panel, panelName + " Card",
        {(engine::kLogicalWidth - cardWidth) / 2, (engine::kLogicalHeight - cardHeight) / 2, cardWidth, cardHeight},
        theme::kCard, 24);
    // The Escape handler runs long after this function returns, so it holds a pointer to the panel
    // by value.
    GameObject* shown = &panel;
    panel.AddComponent<engine::EscapeAction>([shown] { shown->SetActive(false); });
    panel.AddComponent<DialogFocus>();
    panel.AddComponent<DialogGrowth>().card = &card;
    // Hidden after its components are in place; the caller then fills the card, and the later
    // SetActive(true) lets growth and focus work on the finished content.
    panel.SetActive(false);
    return {panel, card};
}

namespace {

engine::Button& ButtonIn(GameObject& panel, const std::string& buttonName) {
    GameObject* found = panel.FindDescendant(buttonName);
    engine::Button* button = found ? found->GetComponent<engine::Button>() : nullptr;
    assert(button && "no button of that name in the panel: build the button first");
    return *button;
}

} // namespace

void EscapePresses(GameObject& panel, const std::string& buttonName) {
    EscapePresses(panel, ButtonIn(panel, buttonName));
}

void ReturnPresses(engine::InputField& field, GameObject& panel, const std::string& buttonName) {
    engine::Button* pressed = &ButtonIn(panel, buttonName);
    // Goes through the button's Click, so Return and a tap run the same listeners and the action
    // is wired in one place.
    field.onSubmit = [pressed] { pressed->Click(); };
    // Used for the focus ring when the panel opens without a usable field.
    FocusOf(panel).confirm = pressed;
}

// Writes the same slot as ReturnPresses, so the later of the two calls decides; a field's onSubmit
// is not affected.
void DefaultPress(GameObject& panel, const std::string& buttonName) { FocusOf(panel).confirm = &ButtonIn(panel, buttonName); }

// Replaces the action that MakeDialog set, so the panel is no longer hidden by Escape itself but
// by whatever the button does. The button also becomes the one focused on opening if no field and
// no confirm button is found.
void EscapePresses(GameObject& panel, engine::Button& button) {
    engine::Button* pressed = &button;
    FocusOf(panel).close = pressed;
    auto* escape = panel.GetComponent<engine::EscapeAction>();
    if (!escape) escape = &panel.AddComponent<engine::EscapeAction>();
    escape->action = [pressed] { pressed->Click(); };
}

engine::Button& CloseButton(Dialog& dialog, const std::string& caption) {
    // "panelNotice" gives the caption "textCloseNotice" and so the button "buttonCloseNotice";
    // ProfileNotice looks its caption up by that name. A panel name without the prefix is used
    // whole.
    std::string base = dialog.panel.name();
    if (base.rfind("panel", 0) == 0) base = base.substr(5);
    Rect card = dialog.card.rect();
    GameObject* panel = &dialog.panel;
    // Centred near the foot of the card as it is now: in a card of 460 by 420 it stands at x 140,
    // y 336 and ends 22 above the edge. A card given another height afterwards would not take the
    // button along, except through the growth, which moves the rows too.
    auto made = CaptionButton(dialog.card, "textClose" + base, {card.w / 2 - 90, card.h - 84, 180, 62}, theme::kBlue,
                              [panel] { panel->SetActive(false); });
    made.caption.SetText(caption);
    EscapePresses(dialog.panel, made.button);
    return made.button;
}

engine::InputField& TextField(GameObject& parent, const std::string& name, Rect rect, int characterLimit) {
    GameObject& o = parent.AddChild(name);
    o.SetRect(rect);
    auto& back = o.AddComponent<engine::Image>(theme::kCardAlt, 14);
    back.borderColor = theme::kGrey;
    back.borderWidth = 2;
    auto& field = o.AddComponent<engine::InputField>();
    field.characterLimit = characterLimit;
    field.color = theme::kInk;
    field.placeholderColor = theme::kInkSoft; // a hint is text to read too: 4.5:1 or better
    return field;
}

engine::Dropdown& DropdownField(GameObject& parent, const std::string& name, Rect rect) {
    GameObject& o = parent.AddChild(name);
    o.SetRect(rect);
    auto& back = o.AddComponent<engine::Image>(theme::kCardAlt, 14);
    back.borderColor = theme::kGrey;
    back.borderWidth = 2;
    auto& dropdown = o.AddComponent<engine::Dropdown>();
    dropdown.textColor = theme::kInk;
    return dropdown;
}

GameObject& Keypad(GameObject& parent, const std::string& panelName, Rect rect,
                   std::function<void(const std::string&)> onKey, const std::string& suffix) {
    GameObject& pad = parent.AddChild(panelName);
    pad.SetRect(rect);
    // Phone order: 1 2 3 / 4 5 6 / 7 8 9 / delete 0 submit.
    const char* order[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-1", "0", "10"};
    float gap = 8;
    // Three columns share the width left by two gaps, and four rows the height left by three. A
    // pad of 316 by 264 gives keys of 100 by 60, and "0", at index 10, lands in column 1, row 3,
    // at x 108, y 204.
    float w = (rect.w - 2 * gap) / 3, h = (rect.h - 3 * gap) / 4;
    for (int i = 0; i < 12; ++i) {
        std::string value = order[i];
        // "-1" and "10" are the values passed on for delete and submit; they get names, colours
        // and captions of their own, while a digit serves as its own caption.
        std::string name = value == "-1" ? "keyDelete" : value == "10" ? "keySubmit" : "key" + value;
        GameObject& key = pad.AddChild(name + suffix);
        key.SetRect({float(i % 3) * (w + gap), float(i / 3) * (h + gap), w, h});
        Color color = value == "10" ? theme::kTeal : value == "-1" ? theme::kOrange : theme::kBlue;
        auto& image = key.AddComponent<engine::Image>(color, 14);
        image.shadow = 3;
        // Each key keeps its own copies of the callback and its value, as both originals are gone
        // once the pad is built.
        key.AddComponent<engine::Button>().AddListener([onKey, value] { onKey(value); });
        std::string caption = value == "-1" ? "⌫" : value == "10" ? "OK" : value;
        auto& label = Label(key, "Label", {0, 0, w, h}, caption, theme::kHeadingSize, theme::kWhite);
        label.bold = true;
    }
    return pad;
}

engine::Image& Picture(GameObject& parent, const std::string& name, Rect rect, const std::string& sprite) {
    GameObject& o = parent.AddChild(name);
    o.SetRect(rect);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.raycastTarget = false;
    return image;
}

GameObject& Badge(GameObject& parent, const std::string& name, Rect rect, Color plate, const std::string& sprite) {
    GameObject& badge = parent.AddChild(name);
    badge.SetRect(rect);
    // A radius of half the height makes a square rect a circle.
    badge.AddComponent<engine::Image>(plate, rect.h / 2).raycastTarget = false;
    Picture(badge, "Picture", Rect{0, 0, rect.w, rect.h}.Inset(rect.h * 0.22f), sprite);
    return badge;
}

float Grown(float length) { return std::round(length * engine::TextScale::Get()); }

float TitleBandHeight(float size) {
    const float scale = engine::TextScale::Get();
    // The letters grow in full while the 26 units around them shrink by 24 for each whole step of
    // scale. At size 44 the band is 70 high at 1x and 66 + 26 - 12 = 80 at 1.5x, where scaling all
    // of it would give 105.
    return std::round(size * scale) + 26 - std::round(24 * (scale - 1));
}

void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

} // namespace kalova::ui
