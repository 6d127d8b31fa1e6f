#include "engine/Button.h"
#include <algorithm>
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"

namespace engine {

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
}

void Button::ShowState() {
    if (!attached()) return;
    if (auto* image = gameObject().GetComponent<Image>()) {
        float b = !interactable_ ? 0.6f : pressed_ > 0 ? 0.82f : 1.f;
        if (image->brightness != b) {
            image->brightness = b;
            SceneManager::MarkDirty();
        }
    }
}

} // namespace engine
