#pragma once
// A one-line text entry. A tap focuses it; typed text goes in up to the
// character limit (counted in letters, not bytes); Return or a tap elsewhere
// ends editing and tells the end-edit listeners, and Return then submits
// (a dialog's confirm button). Ctrl+A selects the whole text, which the next
// letter typed or Backspace replaces. Markup typed by a player is shown as
// typed, never interpreted.
#include <functional>
#include <string>
#include <vector>
#include "engine/GameObject.h"

namespace engine {

class InputField : public ComponentOf<InputField> {
public:
    InputField() = default;
    InputField(const InputField& o)
        : characterLimit(o.characterLimit),
          placeholder(o.placeholder),
          fontSize(o.fontSize),
          minSize(o.minSize),
          color(o.color),
          placeholderColor(o.placeholderColor),
          text_(o.text_) {}

    const std::string& text() const { return text_; }
    void SetText(const std::string& value); // cut to the limit

    int characterLimit = 0; // 0: no limit
    std::string placeholder;
    float fontSize = 26;
    // 0: the text keeps its size and a long one shows its end; else, while nobody types in it, a text too long
    // for the field gives way down to minSize times the text size (a name typed elsewhere, shown in a row).
    float minSize = 0;
    Color color = Color::Hex(0x222222);
    Color placeholderColor = Color::Hex(0x999999);

    int AddEndEditListener(std::function<void(const std::string&)> listener);
    // Run after the end-edit listeners when Return ended the editing. Copies start without it.
    std::function<void()> onSubmit;
    void Focus();
    void EndEdit();
    bool focused() const;
    bool allSelected() const { return allSelected_; }

    // Fed by Input while focused.
    void OnKey(const std::string& key);
    void OnText(const std::string& utf8);

    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    bool TakesFocus() const override { return true; }
    void OnPointerUp(int pointerId, Vec2 local, bool inside) override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;

private:
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextId_ = 1;
    std::string text_;
    bool allSelected_ = false;
};

// Letters (code points) in a UTF-8 text, and the text cut to at most n letters.
size_t Utf8Length(const std::string& s);
std::string Utf8Prefix(const std::string& s, size_t letters);

} // namespace engine
