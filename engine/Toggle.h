#pragma once
// An on/off switch: a tap flips it and tells the listeners the new state.
// The knob sits left when off and right when on, so the state shows by its
// place, not by the track's colour alone. Copies start without listeners.
#include <functional>
#include <utility>
#include <vector>
#include "engine/GameObject.h"

namespace engine {

class Toggle : public ComponentOf<Toggle> {
public:
    Toggle() = default;
    Toggle(const Toggle& o) : onColor(o.onColor), offColor(o.offColor), knobColor(o.knobColor), isOn_(o.isOn_) {}

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on); // tells the listeners when it changed
    void SetIsOnWithoutNotify(bool on);
    int AddListener(std::function<void(bool)> listener);

    Color onColor = Color::Hex(0x17A589);
    Color offColor = Color::Hex(0x9AA0B4);
    Color knobColor = Color::Hex(0xFFFFFF);

    bool BlocksPointer() const override { return true; }
    bool HandlesPointer() const override { return true; }
    bool TakesFocus() const override { return true; }
    void OnPointerUp(int pointerId, Vec2 local, bool inside) override;
    void Draw(Canvas& canvas, const Rect& frame, bool turned) override;

private:
    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
    int nextId_ = 1;
    bool isOn_ = false;
};

} // namespace engine
