#pragma once
// A drop-down list: shows the chosen option; a tap opens the list of options
// on top of the screen, a tap on one chooses it, a tap beside the list closes it.
#include <functional>
#include <string>
#include <vector>
#include "engine/GameObject.h"

namespace engine {

class Dropdown : public ComponentOf<Dropdown> {
public:
    Dropdown() = default;
    Dropdown(const Dropdown& o)
        : fontSize(o.fontSize),
          textColor(o.textColor),
          listColor(o.listColor),
          highlightColor(o.highlightColor),
          itemHeight(o.itemHeight),
          options_(o.options_),
          value_(o.value_) {}

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int value() const { return value_; }
    // Chooses an option and tells the listeners when it changed; out-of-range indexes are ignored.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    int AddListener(std::function<void(int)> listener);

    float fontSize = 24;
    Color textColor = Color::Hex(0x222222);
    Color listColor = Color::Hex(0xFFFFFF);
    Color highlightColor = Color::Hex(0xFFE7A8);
    float itemHeight = 56;

    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    bool TakesFocus() const override { return true; }
    void OnPointerUp(int pointerId, Vec2 local, bool inside) override;
    void OnDisable() override { Close(); }
    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;
    bool isOpen() const { return list_ != nullptr; }
    void Close();

private:
    void Open();
    std::vector<std::pair<int, std::function<void(int)>>> listeners_;
    int nextId_ = 1;
    std::vector<std::string> options_;
    int value_ = 0;
    GameObject* list_ = nullptr;
};

} // namespace engine
