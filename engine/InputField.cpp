/*
 * Edits one line of UTF-8 text and draws it with its caret, selection and placeholder. Which field
 * is being edited is held by Input, not here: Focus claims that slot, EndEdit frees it and tells
 * the listeners, and OnKey and OnText get what Input passes to its focused field. Typing and
 * Backspace both store their result through SetText, which applies the length limit and marks the
 * picture dirty.
 */
#include "engine/InputField.h"
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/TextScale.h"

namespace engine {
namespace {

// The usual desktop highlight behind selected text.
const Color kSelection = Color::Hex(0xB4D5FE);

} // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Stops at the lead byte of the first letter too many, so a multi-byte letter is never split: for
// "é1" and one letter it returns both bytes of "é". A shorter string comes back whole.
std::string Utf8Prefix(const std::string& s, size_t letters) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == letters) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

void InputField::SetText(const std::string& value) {
    std::string cut = characterLimit > 0 ? Utf8Prefix(value, size_t(characterLimit)) : value;
    if (cut == text_) return;
    text_ = cut;
    SceneManager::MarkDirty();
}

int InputField::AddEndEditListener(std::function<void(const std::string&)> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void InputField::Focus() {
    if (Input::Focus() == this) return;
    allSelected_ = false;
    // The other field's listeners run here, before this field takes the focus.
    if (Input::Focus()) Input::Focus()->EndEdit();
    Input::SetFocus(this);
    SceneManager::MarkDirty();
}

void InputField::EndEdit() {
    if (Input::Focus() != this) return;
    allSelected_ = false;
    Input::SetFocus(nullptr);
    SceneManager::MarkDirty();
    // Iterates over a copy, so a listener may add another without upsetting the loop.
    auto copy = listeners_;
    for (auto& l : copy) l.second(text_);
}

bool InputField::focused() const { return Input::Focus() == this; }

void InputField::OnKey(const std::string& key) {
    if (key == "Backspace") {
        size_t n = Utf8Length(text_);
        if (allSelected_)
            SetText("");
        else if (n > 0)
            SetText(Utf8Prefix(text_, n - 1));
        allSelected_ = false;
    } else if (key == "Ctrl+A") {
        allSelected_ = !text_.empty();
        SceneManager::MarkDirty();
    } else if (key == "Return") {
        auto submit = onSubmit; // a submit may hide or destroy this field
        EndEdit();
        if (submit) submit();
    } else if (key == "Escape") {
        EndEdit();
    }
}

void InputField::OnText(const std::string& utf8) {
    std::string clean;
    // Drops control characters but keeps bytes from 0x80 up, which make up multi-byte letters;
    // unsigned char keeps those from comparing as negative.
    for (unsigned char c : utf8)
        if (c >= 0x20 && c != 0x7F) clean += char(c);
    if (clean.empty()) return;
    SetText(allSelected_ ? clean : text_ + clean);
    allSelected_ = false;
}

void InputField::OnPointerUp(int, Vec2, bool inside) {
    if (inside) Focus();
}

void InputField::OnDisable() {
    // Unlike EndEdit, this gives up the focus without calling the listeners.
    if (Input::Focus() == this) Input::SetFocus(nullptr);
}

void InputField::OnDestroy() { OnDisable(); }

void InputField::Draw(Canvas& canvas, const Rect& frame, bool turned) {
    bool showPlaceholder = text_.empty() && !focused();
    const std::string& shown = showPlaceholder ? placeholder : text_;
    TextStyle style{fontSize * TextScale::Get(), false};
    Rect inner = frame.Inset(12);
    canvas.PushClip(frame.Inset(4));
    // An empty text is measured as a space, so the caret still gets a line height.
    Vec2 size = canvas.MeasureText(shown.empty() ? " " : shown, style);
    const float floor = minSize * TextScale::Get();
    // Only an unfocused field shrinks its text, in steps of 2 down to the floor: 21 goes to 19,
    // then 18 if the floor is 18.
    while (floor > 0 && !focused() && size.x > inner.w && style.size > floor) {
        style.size = std::max(floor, style.size - 2);
        size = canvas.MeasureText(shown, style);
    }
    // Keep the end of a long entry (and its caret) in view.
    float x = size.x > inner.w ? inner.x + inner.w - size.x : inner.x;
    Rect box{x, inner.y + (inner.h - size.y) / 2, size.x, size.y};
    if (allSelected_ && focused()) canvas.FillRect(box, kSelection, 3);
    if (!shown.empty()) canvas.DrawText(shown, box, style, showPlaceholder ? placeholderColor : color, turned);
    if (focused()) {
        float caretX = shown.empty() ? inner.x : box.x + size.x + 1;
        canvas.FillRect({caretX, box.y + size.y * 0.1f, 2, size.y * 0.8f}, color, 0);
    }
    canvas.PopClip();
}

} // namespace engine
