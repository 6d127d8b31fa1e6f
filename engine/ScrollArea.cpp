#include "engine/ScrollArea.h"
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

constexpr float kPageBottomMargin = 12; // below the last card, so it does not end at the window's edge

float Bottom(const Rect& r) { return r.y + r.h; }

// The lowest edge of what is shown under `o`, in world coordinates: objects with something to show, not the bare
// groups that hold them (a tab's page is as tall as the window).
void LowestEdgeUnder(const GameObject& o, float& lowest) {
    for (const auto& child : o.children()) {
        if (!child->activeSelf() || child->isTemplate()) continue;
        if (!child->components().empty()) lowest = std::max(lowest, Bottom(child->WorldRect()));
        LowestEdgeUnder(*child, lowest);
    }
}

// The areas alive, so that an object following one finds it.
std::vector<ScrollArea*>& Areas() {
    static std::vector<ScrollArea*> areas;
    return areas;
}

} // namespace

GameObject* ScrollArea::Page() const {
    const auto& children = gameObject().children();
    return children.empty() ? nullptr : children.front().get();
}

float ScrollArea::LowestEdge() const {
    float lowest = gameObject().WorldRect().y;
    if (const GameObject* page = Page()) LowestEdgeUnder(*page, lowest);
    for (const Follower& f : followers_)
        if (const GameObject* o = f.object.Get(); o && o->activeInHierarchy()) {
            lowest = std::max(lowest, Bottom(o->WorldRect()));
            LowestEdgeUnder(*o, lowest);
        }
    return lowest;
}

float ScrollArea::Overflow() const {
    return std::max(0.f, LowestEdge() + offset_ + kPageBottomMargin - Bottom(gameObject().WorldRect()));
}

void ScrollArea::ScrollTo(float offset) {
    GameObject* page = Page();
    if (page && !placed_) {
        placed_ = true;
        pageTop_ = page->rect().y;
    }
    offset_ = std::clamp(offset, 0.f, Overflow());
    if (page) {
        const Rect r = page->rect();
        page->SetRect({r.x, pageTop_ - offset_, r.w, r.h});
    }
    for (const Follower& f : followers_)
        if (GameObject* o = f.object.Get()) {
            const Rect r = o->rect();
            o->SetRect({r.x, f.top - offset_, r.w, r.h});
        }
}

void ScrollArea::Follow(GameObject& object, float top) {
    followers_.push_back({ObjectRef(object), top, object.rect().y});
    if (std::find(Areas().begin(), Areas().end(), this) == Areas().end()) Areas().push_back(this);
    ScrollTo(offset_);
}

void ScrollArea::OnDestroy() {
    for (const Follower& f : followers_)
        if (GameObject* o = f.object.Get()) {
            const Rect r = o->rect();
            o->SetRect({r.x, f.restingY, r.w, r.h});
        }
    followers_.clear();
    Areas().erase(std::remove(Areas().begin(), Areas().end(), this), Areas().end());
}

// A page whose content changed (a tab shown, type grown) keeps its offset only as far as it still reaches.
void ScrollArea::Arrange() { ScrollTo(offset_); }

bool ScrollArea::ReachedAt(Vec2 world) const {
    const GameObject* hit = SceneManager::HitTest(world);
    if (!hit || hit->IsDescendantOf(gameObject()) || gameObject().IsDescendantOf(*hit)) return true;
    for (const Follower& f : followers_)
        if (const GameObject* o = f.object.Get(); o && hit->IsDescendantOf(*o)) return true;
    return false;
}

void ScrollArea::Update() {
    const float window = gameObject().rect().h, step = std::max(kWheelStep, window - kWheelStep);
    float to = offset_;
    if (Input::GetKeyDown("PageDown")) to += step;
    if (Input::GetKeyDown("PageUp")) to -= step;
    if (Input::GetKeyDown("Home")) to = 0;
    if (Input::GetKeyDown("End")) to = Overflow();
    if (to != offset_ && Uncovered()) ScrollTo(to);
}

// A thin bar at the window's right edge: where the player is on the page, and that there is more.
void ScrollArea::Draw(Canvas& canvas, const Rect& frame, bool) {
    const float overflow = Overflow();
    if (overflow <= 0) return;
    const float page = frame.h + overflow, thumb = std::max(40.f, frame.h * frame.h / page);
    const float y = frame.y + (frame.h - thumb) * (offset_ / overflow);
    canvas.FillRect({frame.x + frame.w - 12, frame.y + 4, 6, frame.h - 8}, Color::Hex(0x14162B).WithAlpha(30), 3);
    canvas.FillRect({frame.x + frame.w - 12, y + 4, 6, thumb - 8}, Color::Hex(0x14162B).WithAlpha(140), 3);
}

ScrollArea* ScrollArea::Around(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        if (auto* area = o->GetComponent<ScrollArea>(); area && area->enabled()) return area;
        for (ScrollArea* area : Areas())
            for (const Follower& f : area->followers_)
                if (f.object.Get() == o) return area;
    }
    return nullptr;
}

void ScrollArea::Reveal(const GameObject& object) {
    SceneManager::UpdateLayouts();
    for (ScrollArea* area = Around(object); area; area = Around(area->gameObject())) {
        const Rect r = object.WorldRect(), window = area->gameObject().WorldRect();
        const float top = window.y + kRevealMargin, bottom = Bottom(window) - kRevealMargin;
        if (r.y < top)
            area->ScrollTo(area->offset_ - (top - r.y));
        else if (Bottom(r) > bottom)
            area->ScrollTo(area->offset_ + std::min(Bottom(r) - bottom, r.y - top));
    }
}

bool ScrollArea::ScrolledAway(const GameObject& object, Vec2 world) {
    for (const ScrollArea* area = Around(object); area; area = Around(area->gameObject()))
        if (!area->gameObject().WorldRect().Contains(world)) return true;
    return false;
}

bool ScrollArea::Wheel(Vec2 world, float notches) {
    ScrollArea* found = nullptr;
    SceneManager::ForEachObject([&](GameObject& o) {
        auto* area = o.GetComponent<ScrollArea>();
        // The innermost area under the point whose page is not covered there.
        if (area && area->IsActiveAndEnabled() && o.WorldRect().Contains(world) && area->Overflow() > 0 &&
            area->ReachedAt(world))
            found = area;
    });
    if (!found) return false;
    found->ScrollTo(found->offset_ - notches * kWheelStep);
    return true;
}

} // namespace engine
