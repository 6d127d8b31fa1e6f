#include "engine/Button.h"
#include <algorithm>
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine {
namespace {
constexpr float kPressedScale = 0.95f;
constexpr float kEaseSeconds = 0.08f; // from resting to pressed size or back
} // namespace

int Button::AddListener(std::function<void()> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                     listeners_.end());
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
    // A listener may change the list (or load a scene); run a copy.
    auto copy = listeners_;
    for (auto& l : copy) l.second();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    ShowState();
}

void Button::OnPointerDown(int, Vec2) {
    if (!interactable_) return;
    ++pressed_;
    ShowState();
}

void Button::OnPointerUp(int, Vec2, bool inside) {
    if (pressed_ == 0) return;
    --pressed_;
    ShowState();
    if (inside && interactable_) Click();
}

void Button::OnDisable() {
    pressed_ = 0;
    ShowState();
    ShowScale(1);
}

void Button::Update() {
    // On the clock that never stops, so buttons of a paused screen's dialog move too.
    float target = pressed_ > 0 ? kPressedScale : 1.f;
    if (scale_ == target) return;
    float step = (1 - kPressedScale) * float(Time::unscaledDeltaTime) / kEaseSeconds;
    ShowScale(scale_ < target ? std::min(target, scale_ + step) : std::max(target, scale_ - step));
}

void Button::ShowScale(float scale) {
    scale_ = scale;
    auto* image = attached() ? gameObject().GetComponent<Image>() : nullptr;
    if (!image || image->scale == scale) return;
    image->scale = scale;
    SceneManager::MarkDirty();
}

void Button::ShowState() {
    if (!attached()) return;
    if (auto* image = gameObject().GetComponent<Image>()) {
        // Not interactable: washed out over the page, as dimmed controls usually are.
        float b = !interactable_ ? 0.85f : pressed_ > 0 ? 0.82f : 1.f;
        float o = !interactable_ ? 0.5f : 1.f;
        if (image->brightness != b || image->opacity != o) {
            image->brightness = b;
            image->opacity = o;
            SceneManager::MarkDirty();
        }
    }
}

} // namespace engine
