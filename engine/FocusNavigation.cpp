#include "engine/FocusNavigation.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"

namespace engine {
namespace {

// Drawn last of all (it lives beside the scenes), around the focused control.
class FocusRingView : public ComponentOf<FocusRingView> {
public:
    void Draw(Canvas& canvas, const Rect&, bool) override;
};

struct FocusState {
    bool shown = false;
    GameObject* target = nullptr; // compared, never followed, until found among the live objects
    GameObject* ring = nullptr;
};

FocusState& F() {
    static FocusState state;
    return state;
}

bool Alive(const GameObject* object) {
    bool found = false;
    if (object) SceneManager::ForEachObject([&](GameObject& o) { found = found || &o == object; });
    return found;
}

bool Within(const GameObject* object, const GameObject& area) {
    for (; object; object = object->parent())
        if (object == &area) return true;
    return false;
}

// The control a tap at this point would reach, as Input finds it.
Component* ControlAt(Vec2 point) {
    for (GameObject* o = SceneManager::HitTest(point); o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled() && c->HandlesPointer()) return c.get();
    return nullptr;
}

// The object's control that takes the ring, when a tap at its centre reaches it now: not hidden, not covered.
// A control scrolled out of its page's window counts when the page is not covered: the ring brings it into view.
Component* ReachableControl(GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    for (auto& c : o.components()) {
        if (!c->enabled() || !c->TakesFocus()) continue;
        const Vec2 centre = o.WorldRect().Center();
        if (ScrollArea::ScrolledAway(o, centre)) return ScrollArea::Around(o)->Uncovered() ? c.get() : nullptr;
        return ControlAt(centre) == c.get() ? c.get() : nullptr;
    }
    return nullptr;
}

// Where the object is on its page, as if no page were scrolled: the reading order does not change as one scrolls.
Rect PagePlace(const GameObject& o) {
    Rect r = o.WorldRect();
    for (const ScrollArea* area = ScrollArea::Around(o); area; area = ScrollArea::Around(area->gameObject()))
        r.y += area->Offset();
    return r;
}

// Every control that takes the ring and that a tap at its centre reaches, in reading order.
std::vector<GameObject*> Reachable() {
    SceneManager::UpdateLayouts();
    struct Entry {
        GameObject* object;
        Rect rect;
    };
    std::vector<Entry> found;
    SceneManager::ForEachObject([&](GameObject& o) {
        if (&o != F().ring && ReachableControl(o)) found.push_back({&o, PagePlace(o)});
    });
    // Rows first: controls whose centres lie within half the shorter one's height share a row.
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        const float dy = a.rect.Center().y - b.rect.Center().y;
        if (std::fabs(dy) > std::min(a.rect.h, b.rect.h) / 2) return dy < 0;
        return a.rect.Center().x < b.rect.Center().x;
    });
    std::vector<GameObject*> order;
    for (const Entry& e : found) order.push_back(e.object);
    return order;
}

void ShowRing() {
    FocusState& f = F();
    if (!Alive(f.ring)) {
        f.ring = &SceneManager::CreateObject("Focus Ring");
        f.ring->AddComponent<FocusRingView>();
        SceneManager::KeepOnTop(*f.ring);
    }
    SceneManager::MarkDirty();
}

void Move(int step) {
    FocusState& f = F();
    const std::vector<GameObject*> order = Reachable();
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), f.target);
    const int n = int(order.size());
    int next = step > 0 ? 0 : n - 1; // from nowhere: the first, or going back the last
    if (at != order.end() && f.shown)
        next = ((int(at - order.begin()) + step) % n + n) % n;
    else if (at != order.end())
        next = int(at - order.begin()); // the ring comes back where it was
    f.target = order[size_t(next)];
    f.shown = true;
    ScrollArea::Reveal(*f.target);
    ShowRing();
}

void Press(GameObject& target) {
    const Vec2 centre = target.WorldRect().Center();
    Input::PointerDown(FocusNavigation::kKeyboardPointer, centre);
    Input::PointerUp(FocusNavigation::kKeyboardPointer, centre);
}

void FocusRingView::Draw(Canvas& canvas, const Rect&, bool) {
    GameObject* target = FocusNavigation::Focused();
    if (!target) return;
    const Rect r = target->WorldRect();
    // Dark outside, white inside: the ring shows on light and on dark colours alike.
    canvas.StrokeRect({r.x - 6, r.y - 6, r.w + 12, r.h + 12}, Color::Hex(0x14162B), 14, 4);
    canvas.StrokeRect({r.x - 3, r.y - 3, r.w + 6, r.h + 6}, Color::Hex(0xFFFFFF), 12, 2);
}

} // namespace

bool FocusNavigation::OnKey(const std::string& key) {
    const bool back = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    if (key == "Tab" || key == "Shift+Tab") { // the driver's way to say Tab with Shift held
        Move(back || key == "Shift+Tab" ? -1 : 1);
        return true;
    }
    if (key == "Right" || key == "Down") {
        Move(1);
        return true;
    }
    if (key == "Left" || key == "Up") {
        Move(-1);
        return true;
    }
    if (key == "Return" || key == "Space") {
        GameObject* target = Focused();
        if (!target) return false;
        Press(*target);
        return true;
    }
    // Typing (an answer's digits) is not moving about: the ring goes, so the Return
    // that ends the answer submits it rather than pressing whatever the ring was on.
    const bool typing = key != "Escape" && key.find("Shift") == std::string::npos &&
                        key.find("Ctrl") == std::string::npos && key.find("Alt") == std::string::npos;
    if (typing) OnPointer();
    return false;
}

void FocusNavigation::OnPointer() {
    if (!F().shown) return;
    F().shown = false;
    SceneManager::MarkDirty();
}

GameObject* FocusNavigation::Focused() {
    const FocusState& f = F();
    if (!f.shown || !Alive(f.target)) return nullptr;
    return ReachableControl(*f.target) ? f.target : nullptr;
}

void FocusNavigation::FocusOn(GameObject& control) {
    F().target = &control;
    F().shown = true;
    ScrollArea::Reveal(control);
    ShowRing();
}

void FocusNavigation::FocusFirstWithin(const GameObject& area) {
    for (GameObject* control : Reachable())
        if (Within(control, area)) return FocusOn(*control);
}

void FocusNavigation::HandOver(const GameObject& leaving, GameObject& control) {
    if (Alive(F().target) && Within(F().target, leaving)) F().target = &control;
}

void FocusNavigation::Reset() { F() = FocusState{}; }

} // namespace engine
