#include "engine/Input.h"
#include <algorithm>
#include <vector>
#include "engine/EscapeAction.h"
#include "engine/FocusNavigation.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"

namespace engine {
namespace {

struct Press {
    GameObject* target = nullptr; // the object that took the press
    Component* handler = nullptr; // the control that handles it (target or an ancestor)
    Vec2 position;
};

struct InputState {
    std::set<std::string> held, down, up;
    std::map<int, Press> presses;
    InputField* focus = nullptr;
    std::vector<std::function<void()>> queued;
};

InputState& S() {
    static InputState s;
    return s;
}

bool Reported(const std::string& key) { return !S().focus || key == "Escape"; }

// The nearest control at or above the object that took the press.
Component* HandlerFor(GameObject* target) {
    for (GameObject* o = target; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled() && c->HandlesPointer()) return c.get();
    return nullptr;
}

bool StillThere(const Press& p) {
    // The control may have been destroyed or hidden while the finger was down.
    if (!p.handler) return false;
    bool found = false;
    SceneManager::ForEachObject([&](GameObject& o) {
        if (found) return;
        for (auto& c : o.components())
            if (c.get() == p.handler) found = true;
    });
    return found && p.handler->IsActiveAndEnabled();
}

Vec2 Local(const Component& c, Vec2 world) { return c.gameObject().WorldPlacement().Inverse(world); }

} // namespace

bool Input::GetKeyDown(const std::string& key) { return S().down.count(key) && Reported(key); }
bool Input::GetKeyUp(const std::string& key) { return S().up.count(key) && Reported(key); }
bool Input::GetKey(const std::string& key) { return S().held.count(key) && Reported(key); }

void Input::QueueKeyDown(const std::string& key) {
    S().queued.push_back([key] { KeyDown(key); });
}
void Input::QueueKeyUp(const std::string& key) {
    S().queued.push_back([key] { KeyUp(key); });
}
void Input::QueueText(const std::string& utf8) {
    S().queued.push_back([utf8] { TextEntered(utf8); });
}
void Input::QueuePointerDown(int pointerId, Vec2 position, std::function<void(GameObject*)> took) {
    S().queued.push_back([=] {
        GameObject* target = PointerDown(pointerId, position);
        if (took) took(target);
    });
}
void Input::QueuePointerMove(int pointerId, Vec2 position) {
    S().queued.push_back([=] { PointerMove(pointerId, position); });
}
void Input::QueuePointerUp(int pointerId, Vec2 position) {
    S().queued.push_back([=] { PointerUp(pointerId, position); });
}

void Input::QueueWheel(Vec2 position, float notches) {
    S().queued.push_back([=] {
        SceneManager::UpdateLayouts();
        ScrollArea::Wheel(position, notches);
    });
}

bool Input::HasQueued() { return !S().queued.empty(); }

void Input::DispatchQueued() {
    // A handler may queue more (the driver does not, but a control might): those wait for the next frame.
    std::vector<std::function<void()>> events = std::move(S().queued);
    S().queued.clear();
    for (auto& e : events) e();
}

void Input::KeyDown(const std::string& key) {
    bool repeat = S().held.count(key) > 0;
    S().held.insert(key);
    // Whatever is open on top closes first (one layer a press, not one a repeat);
    // the screen never sees that press.
    if (key == "Escape" && (repeat || EscapeAction::RunTopmost())) return;
    // Tab leaves a field being typed in; the other keys of the focus ring are the field's own there.
    if (S().focus && key == "Tab") S().focus->EndEdit();
    const bool pressKey = key == "Return" || key == "Space";
    if (!S().focus && !(repeat && pressKey) && FocusNavigation::OnKey(key)) return;
    if (!repeat) S().down.insert(key);
    if (S().focus) S().focus->OnKey(key);
}

void Input::KeyUp(const std::string& key) {
    S().held.erase(key);
    S().up.insert(key);
}

void Input::TextEntered(const std::string& utf8) {
    if (S().focus) S().focus->OnText(utf8);
}

GameObject* Input::PointerDown(int pointerId, Vec2 position) {
    SceneManager::UpdateLayouts();
    if (pointerId != FocusNavigation::kKeyboardPointer) FocusNavigation::OnPointer();
    GameObject* target = SceneManager::HitTest(position);
    Press press{target, HandlerFor(target), position};
    // A press anywhere but on the focused field ends its editing.
    if (S().focus && (!press.handler || press.handler != static_cast<Component*>(S().focus))) S().focus->EndEdit();
    S().presses[pointerId] = press;
    if (press.handler) press.handler->OnPointerDown(pointerId, Local(*press.handler, position));
    return target;
}

void Input::PointerMove(int pointerId, Vec2 position) {
    auto it = S().presses.find(pointerId);
    if (it == S().presses.end()) return;
    it->second.position = position;
    if (StillThere(it->second)) it->second.handler->OnPointerDrag(pointerId, Local(*it->second.handler, position));
}

void Input::PointerUp(int pointerId, Vec2 position) {
    auto it = S().presses.find(pointerId);
    if (it == S().presses.end()) return;
    Press press = it->second;
    S().presses.erase(it);
    if (!StillThere(press)) return;
    bool inside = press.handler->gameObject().WorldRect().Contains(position);
    press.handler->OnPointerUp(pointerId, Local(*press.handler, position), inside);
}

bool Input::AnyPointerDown() { return !S().presses.empty(); }

bool Input::PointerPosition(int pointerId, Vec2& out) {
    auto it = S().presses.find(pointerId);
    if (it == S().presses.end()) return false;
    out = it->second.position;
    return true;
}

void Input::EndFrame() {
    S().down.clear();
    S().up.clear();
}

void Input::SetFocus(InputField* field) { S().focus = field; }
InputField* Input::Focus() { return S().focus; }

void Input::Reset() {
    S() = InputState{};
    FocusNavigation::Reset();
}

} // namespace engine
