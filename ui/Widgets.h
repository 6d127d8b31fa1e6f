#pragma once
// Builders for the pieces every screen is made of, in the game's look: cards,
// labels, captioned buttons, dialogs, input fields, drop-downs and keypads.
// Names follow the game's naming rules: a button captioned `textX` is `buttonX`.
#include <functional>
#include <string>
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "ui/Theme.h"

namespace kalova::ui {

using engine::Color;
using engine::GameObject;
using engine::Rect;

// The root of a screen: the full logical frame with the background.
GameObject& ScreenRoot(const std::string& name = "Canvas");
// A child of `parent` that covers the whole logical frame: a page, an overlay or a dialog's shade.
GameObject& FullFrame(GameObject& parent, const std::string& name);

GameObject& Card(GameObject& parent, const std::string& name, Rect rect, Color color = theme::kCard,
                 float radius = theme::kRadius);

engine::Text& Label(GameObject& parent, const std::string& name, Rect rect, const std::string& text = "",
                    float size = theme::kBodySize, Color color = theme::kInk,
                    engine::HAlign align = engine::HAlign::Center);

struct CaptionedButton {
    GameObject& object;
    engine::Button& button;
    engine::Text& caption;
};
// A coloured button named after its caption: CaptionButton(p, "textSingle", …) makes "buttonSingle".
CaptionedButton CaptionButton(GameObject& parent, const std::string& captionName, Rect rect, Color color,
                              std::function<void()> onClick, float size = theme::kButtonSize);
// A button with a picture and no caption (speaker, back arrow, chests).
engine::Button& IconButton(GameObject& parent, const std::string& name, Rect rect, const std::string& sprite,
                           std::function<void()> onClick, Color plate = Color{0, 0, 0, 0});

// The top of a screen of its own: "buttonBack" running `onBack`, and the title
// beside it ("textTitle"), returned for its text.
engine::Text& BackAndTitle(GameObject& root, std::function<void()> onBack);

// The button name for a caption name: "textPausedYes" → "buttonPausedYes".
std::string ButtonNameFor(const std::string& captionName);

// A dialog: a full-screen shade named `panelName` (hidden at first) that covers
// the screen, with a card in the middle returned for the dialog's content.
// Escape hides it (see EscapePresses for one that must do more).
struct Dialog {
    GameObject& panel;
    GameObject& card;
};
Dialog MakeDialog(GameObject& parent, const std::string& panelName, float cardHeight, float cardWidth = 460);
// A card laid out for 1x grown to its text at the text size in use: it and the rows in it get taller by the
// factor (as far as `room`, the height it is centred in, allows), pictures keeping their size. A dialog does this
// by itself the first time it opens.
void GrowWithText(GameObject& card, float room);
// Escape on the shown `panel` presses `button` (its close or "no" button); a
// dialog made by MakeDialog is otherwise hidden by Escape.
void EscapePresses(GameObject& panel, engine::Button& button);
void EscapePresses(GameObject& panel, const std::string& buttonName); // a button inside the panel
// The button the ring goes to when `panel` opens, so Return presses it: by default a dialog's confirm (see
// ReturnPresses), else the button Escape presses, else its first control.
void DefaultPress(GameObject& panel, const std::string& buttonName); // a button inside the panel
// The close button of a dialog: "buttonClose" + the panel's name without "panel".
engine::Button& CloseButton(Dialog& dialog, const std::string& caption = "OK");

engine::InputField& TextField(GameObject& parent, const std::string& name, Rect rect, int characterLimit);
// Return in `field` presses the button `buttonName` inside `panel` (a dialog's confirm button).
void ReturnPresses(engine::InputField& field, GameObject& panel, const std::string& buttonName);
engine::Dropdown& DropdownField(GameObject& parent, const std::string& name, Rect rect);

// The digits, delete and submit keys of the typed-answer modes; each key passes
// its value ("0"…"9", "-1", "10") to `onKey`. `suffix` marks the second set on a shared screen.
GameObject& Keypad(GameObject& parent, const std::string& panelName, Rect rect,
                   std::function<void(const std::string&)> onKey, const std::string& suffix = "");

// A picture that never takes a tap: the parts of a card that carry no control.
engine::Image& Picture(GameObject& parent, const std::string& name, Rect rect, const std::string& sprite);
// A round plate with a white picture ("Picture") on it; takes no taps.
GameObject& Badge(GameObject& parent, const std::string& name, Rect rect, Color plate, const std::string& sprite);

// A length laid out for text, grown by the text size in use: the room a layout gives a text to grow into.
float Grown(float length);
// The height of the band that holds the game's title at `size` under a screen's top bar: its letters at the
// text size in use, with less room around them as they grow.
float TitleBandHeight(float size);

// Shows or hides an object (a null reference is ignored, as a missing layout field is).
void Show(GameObject* object, bool on);

} // namespace kalova::ui
