#include "engine/Toggle.h"
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/SceneManager.h"

namespace engine {

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    SceneManager::MarkDirty();
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    auto copy = listeners_; // a listener may add another
    for (auto& l : copy) l.second(on);
}

int Toggle::AddListener(std::function<void(bool)> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Toggle::OnPointerUp(int, Vec2, bool inside) {
    if (inside) SetIsOn(!isOn_);
}

void Toggle::Draw(Canvas& canvas, const Rect& frame, bool turned) {
    // The track is twice as wide as high, centred in the frame; the knob fills its height less a rim.
    const float h = std::min(frame.h, frame.w / 2);
    const Rect track{frame.x + (frame.w - 2 * h) / 2, frame.y + (frame.h - h) / 2, 2 * h, h};
    canvas.FillRect(track, isOn_ ? onColor : offColor, h / 2);
    const float rim = std::max(2.f, h / 10);
    const bool right = isOn_ != turned; // a turned switch reads the same from the far side
    const Rect knob{right ? track.x + track.w - h + rim : track.x + rim, track.y + rim, h - 2 * rim, h - 2 * rim};
    canvas.FillRect(knob, knobColor, knob.h / 2);
}

} // namespace engine
